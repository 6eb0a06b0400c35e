// The refresh after an entry into a full 220-byte level in the real main window, offscreen: decode,
// grid fill, labels and the modifier display. Run with QT_QPA_PLATFORM=offscreen.
#include "bench/QtBenchmarks.h"
#include "editor/forms/EditorWindow.h"
#include "tests/editor/ScriptedPlatform.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace keyloom;
using namespace keyloom::editor;

// Two full levels whose every cell differs, so that each refresh rewrites the whole grid.
std::vector<std::uint8_t> FullLevel(std::uint8_t letter) {
    const std::vector<std::uint8_t> pattern{0x12, letter, 0xF0, 0x12,   0xE2, 0x01,
                                            0x32, 0xE0,   0x75, letter, 0x58};
    std::vector<std::uint8_t> level;
    while (level.size() + pattern.size() <= 220)
        level.insert(level.end(), pattern.begin(), pattern.end());
    while (level.size() < 220)
        level.push_back(letter);
    return level;
}

void Run(benchmark::State& state, bool paint) {
    QTemporaryDir dir;
    editor::test::ScriptedPlatform fake;
    fake.userDocuments = std::filesystem::path(dir.path().toStdString()) / "docs";
    forms::EditorWindow form(fake.platform(), {dir.path().toStdString(), dir.path().toStdString(), ""},
                             &fake);
    form.start({});
    form.show();
    QCoreApplication::processEvents();
    editor::EditorController& controller = form.controller();
    const std::vector<std::uint8_t> levels[] = {FullLevel(0x1C), FullLevel(0x1B)};
    int i = 0;
    for (auto _ : state) {
        controller.definition().keys[0].SetCodes(1, levels[i++ % 2]);
        controller.Refresh();
        controller.macro().grid.SelectionToEnd();
        controller.macro().grid.ModifierDisplay();
        // As the event loop does next: draw what the refresh changed.
        if (paint) QCoreApplication::processEvents();
    }
}

void BM_WindowRefreshFullLevel(benchmark::State& state) {
    Run(state, false);
}
void BM_WindowRefreshFullLevelAndDraw(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_WindowRefreshFullLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowRefreshFullLevelAndDraw)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv);
}
