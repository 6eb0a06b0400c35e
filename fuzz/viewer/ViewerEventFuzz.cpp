// Any host event, however odd its codes, gives a well-formed line or none and never reads outside the
// tables.
#include "viewer/EventFormatter.h"
#include "viewer/HostKeyTranslation.h"
#include "viewer/TrackedKeyboard.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace keyloom::viewer;

namespace {

// Takes the next value off the input by moving the caller's pointer and size. When fewer bytes are
// left than T needs, the rest of the value stays zero, so the input may end anywhere.
template <typename T> T Take(const std::uint8_t*& data, std::size_t& size) {
    T value{};
    const std::size_t n = size < sizeof(T) ? size : sizeof(T);
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

// Lets through printable ASCII only. A byte above 0x7F fails whether char is signed (below the
// space) or unsigned (above the tilde).
void CheckLine(const std::string& line) {
    for (char c : line) {
        if (c < ' ' || c > '~') std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HostKeyTranslator translator;
    TrackedKeyboard keyboard;
    ViewerEvent event;
    while (size > 0) {
        // Taking the flags uses up at least one byte a round, which ends the loop. Bit 8 wins over
        // bit 16; 0x31, for example, is a raw event with an extended key going down.
        const auto flags = Take<std::uint8_t>(data, size);
        const bool down = flags & 1;
        const bool repeat = flags & 2;
        const bool decimal = flags & 4;
        if (flags & 8) {
            // The braces fix the order of the three Take calls from left to right, which function
            // arguments would not.
            const HostKeyInput input{Take<std::uint32_t>(data, size), Take<std::uint32_t>(data, size),
                                     Take<std::int32_t>(data, size)};
            const HostKey key = translator.Translate(input, down);
            // Observed before the key states are read, so altDown is taken from the state after
            // this event.
            keyboard.Observe(key, down, repeat);
            if (FillKeyEvent(event, key, down, repeat, keyboard.ReadKeyStates().altDown)) {
                const KeyEventText text = FormatKeyEvent(event, decimal, keyboard);
                if (text.line) CheckLine(*text.line);
            }
        } else if (flags & 16) {
            // Sets the fields directly, without the translator, so the formatter also meets codes
            // in arbitrary combinations.
            event.message = Take<std::uint32_t>(data, size);
            event.scanCode = Take<std::uint8_t>(data, size);
            event.virtualKey = Take<std::uint16_t>(data, size);
            event.extended = flags & 32;
            event.keyDown = down;
            const KeyEventText text = FormatKeyEvent(event, decimal, keyboard);
            if (text.line) CheckLine(*text.line);
        } else {
            // The remainder keeps the action within 0 to 3, while the button values stay
            // arbitrary.
            const auto action = static_cast<MouseAction>(Take<std::uint8_t>(data, size) % 4);
            const auto button = Take<std::uint8_t>(data, size);
            const auto buttons = Take<std::uint8_t>(data, size);
            const auto delta = Take<std::int32_t>(data, size);
            if (FillMouseEvent(event, action, button, buttons, delta)) CheckLine(FormatMouseEvent(event));
        }
    }
    return 0;
}
