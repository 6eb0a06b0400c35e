/*
 * Checks by round trip that arbitrary text survives quoting as a command argument and escaping as
 * a desktop entry value, with the test parser undoing what the writer did. Text the writer refuses
 * is skipped. The same bytes then drive a single shortcut box as a run of key events, and its hot
 * key is turned into text after each one.
 */
#include "editor/tools/DesktopEntryWriter.h"
#include "editor/tools/HotKey.h"
#include "tests/dialogs/DesktopEntryParser.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace keyloom::editor::tools;

namespace {

class BytesKeyboard : public KeyboardState {
public:
    explicit BytesKeyboard(std::uint8_t held) : held_(held) {}
    bool IsKeyDown(int vk) const override {
        // Bit 0 of held_ stands for kVkShift and the next bits for the codes up to kVkMenu; other
        // keys read as down.
        return vk >= kVkShift && vk <= kVkMenu ? (held_ >> (vk - kVkShift)) & 1 : true;
    }

private:
    std::uint8_t held_;
};

void Check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (const auto quoted = QuoteExecArgument(text)) {
        const auto value = EscapeDesktopValue("\"/bin/x\" " + *quoted);
        Check(value.has_value());
        Check(testkit::ParseExec(*value) == std::vector<std::string>{"/bin/x", text});
    }
    if (const auto escaped = EscapeDesktopValue(text)) {
        Check(escaped->find_first_of("\n\r\t") == std::string::npos);
        Check(testkit::UnescapeValue(*escaped) == text);
    }

    // Four bytes a key event: down or up, virtual key, character, held modifiers.
    ShortcutKeyBox box;
    // A rest of fewer than four bytes is left unused.
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        const BytesKeyboard keyboard(data[i + 3]);
        if (data[i] & 1)
            box.KeyDown(data[i] >> 1, data[i + 1], data[i + 2], keyboard);
        else if (const auto shown = box.KeyUp(data[i] >> 1, data[i + 1], data[i + 2], keyboard))
            Check(shown->size() < 40);
        HotKeyPortableText(HotKeyWord(box.hotKey()));
    }
    return 0;
}
