// Start-up costs of the editor: the main window built, started and shown offscreen, and opening a
// 48-key definition (read, model switch, flash image written).
#include "editor/forms/TfrmMain.h"
#include "tests/editor/ScriptedPlatform.h"

#include "definition/CkdFile.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace keyloom;

QApplication& App() {
    static int argc = 1;
    static char name[] = "editor_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

struct Scratch {
    QTemporaryDir dir;
    std::filesystem::path root{dir.path().toStdString()};
    editor::test::ScriptedPlatform fake;
    Scratch() {
        fake.userDocuments = root / "docs";
        fake.sharedDocuments = root / "shared";
    }
    platform::ProgramFolders Folders() const { return {root, root, ""}; }
};

void MainWindowToShown(benchmark::State& state) {
    App();
    Scratch scratch;
    for (auto _ : state) {
        forms::TfrmMain form(scratch.fake.platform(), scratch.Folders(), &scratch.fake);
        form.FormCreate({});
        form.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(form.isVisible());
    }
}
BENCHMARK(MainWindowToShown)->Unit(benchmark::kMillisecond);

void OpenDefinition48(benchmark::State& state) {
    Scratch scratch;
    definition::KeypadDefinition made;
    made.SetModel(48);
    made.Clear();
    const std::vector<std::uint8_t> full(definition::kLevel1MaxBytes, 0x1C);
    for (auto& key : made.keys)
        key.SetCodes(1, full);
    const auto file = scratch.root / "big.ckd";
    definition::WriteDefinition(made, file);
    editor::EditorController controller(scratch.fake, scratch.fake.platform(), scratch.fake,
                                        scratch.Folders());
    controller.Start({});
    for (auto _ : state) {
        scratch.fake.files.push_back(file);
        controller.Open();
    }
}
BENCHMARK(OpenDefinition48)->Unit(benchmark::kMillisecond);

} // namespace
