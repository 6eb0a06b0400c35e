// Previews arbitrary bytes as a level on any layout, played in any way, and checks that the events
// replayed give the text, in time order.
#include "codes/HostTyping.h"
#include "codes/MacroPreview.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

namespace {

using namespace keyloom;

void Check(bool condition) {
    if (!condition) std::abort();
}

// Takes the last UTF-8 character off, as a text box's Backspace does.
void EraseLast(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    Check(!text.empty());
    text.pop_back();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const auto layouts = layouts::Layouts();
    const layouts::HostLayout& layout = layouts[data[0] % layouts.size()];
    codes::PreviewInput input;
    input.play = static_cast<codes::LevelPlay>(data[1] % 3);
    input.pacingMs = (data[1] >> 2) % 11 * 2;
    input.codes = std::span(data + 2, size - 2);

    const codes::MacroPreview preview = codes::PreviewMacro(input, layout);
    std::string replayed;
    int time = 0;
    for (const codes::PreviewEvent& event : preview.events) {
        Check(event.atMs >= time);
        time = event.atMs;
        Check(!codes::EventKindName(event.kind).empty());
        for (int i = 0; i < event.erases; ++i)
            EraseLast(replayed);
        replayed += event.typed;
    }
    Check(preview.totalMs >= time);
    Check(replayed == preview.text);
    for (const std::string& warning : preview.warnings)
        Check(!warning.empty());
    return 0;
}
