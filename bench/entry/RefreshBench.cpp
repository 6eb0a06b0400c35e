// The refresh after an entry into a full level: decode, grid texts, labels and the modifier display.
#include "tests/entry/FakeMacroWindow.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace keyloom;

// 220 bytes of a typical macro: shifted letters, delays, extended keys.
std::vector<std::uint8_t> FullLevel() {
    const std::vector<std::uint8_t> pattern{0x12, 0x1C, 0xF0, 0x12, 0xE2, 0x01, 0x32, 0xE0, 0x75, 0x1B, 0x58};
    std::vector<std::uint8_t> level;
    while (level.size() + pattern.size() <= 220)
        level.insert(level.end(), pattern.begin(), pattern.end());
    while (level.size() < 220)
        level.push_back(0x23);
    return level;
}

void BM_RefreshFullLevel(benchmark::State& state) {
    editor::test::FakeDocument document;
    editor::test::FakeView view; // keeps the texts as a window would, without drawing them
    editor::MacroEditor editor(document, view, view);
    document.definition.keys[0].SetCodes(1, FullLevel());
    editor.grid.Refresh();
    editor.grid.SelectionToEnd();
    for (auto _ : state) {
        editor.grid.Refresh();
        editor.grid.ModifierDisplay();
    }
}
BENCHMARK(BM_RefreshFullLevel);

} // namespace
