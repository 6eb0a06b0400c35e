// Start-up costs of the editor: the whole program from process start to its shown window (with its
// memory then), the main window built and shown in a running process, and opening a 48-key definition
// (read, model switch, flash image written).
#include "bench/QtBenchmarks.h"
#include "editor/dialogs/EditorWindows.h"
#include "editor/forms/EditorWindow.h"
#include "platform/LocateProgramFolders.h"
#include "platform/ProcessStats.h"
#include "platform/QtDocumentFolders.h"
#include "platform/QtFileDialogs.h"
#include "platform/QtLauncher.h"
#include "platform/QtMessageBoxes.h"
#include "tests/editor/ScriptedPlatform.h"

#include "definition/CkdFile.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

using namespace keyloom;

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

constexpr const char* kStartupChild = "--startup-child";

// The child process of ProgramToShown: the editor's window put together as its main() does, with the
// desktop's own services, and the figures printed once it is shown.
int RunStartupChild(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::QtMessageBoxes boxes;
    platform::QtFileDialogs dialogs;
    platform::QtLauncher launcher;
    platform::QtDocumentFolders documents;
    editor::dialogs::EditorWindows windows;
    editor::forms::EditorWindow form({boxes, dialogs, launcher, documents}, platform::LocateProgramFolders(),
                                     &windows);
    form.start({});
    windows.Attach(form.controller(), &form);
    form.show();
    QTimer::singleShot(0, &app, [] {
        std::printf("%lld %lld\n", platform::MillisecondsSinceProcessStart(),
                    platform::ResidentMemoryBytes());
        std::fflush(stdout);
        QApplication::quit();
    });
    return QApplication::exec();
}

// Process start to shown window, as a user waits for it; the child's own clock gives the figure.
void ProgramToShown(benchmark::State& state) {
    QTemporaryDir home; // the child's documents folder gets the examples, not the user's
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    double startupMs = 0, residentMb = 0;
    for (auto _ : state) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kStartupChild)});
        if (!child.waitForFinished(30000) || child.exitCode() != 0) {
            state.SkipWithError("the start-up child failed");
            return;
        }
        long long ms = 0, rss = 0;
        if (std::sscanf(child.readAllStandardOutput().constData(), "%lld %lld", &ms, &rss) != 2) {
            state.SkipWithError("the start-up child printed no figures");
            return;
        }
        startupMs += static_cast<double>(ms);
        residentMb += static_cast<double>(rss) / (1024.0 * 1024.0);
    }
    state.counters["startup_ms"] = benchmark::Counter(startupMs, benchmark::Counter::kAvgIterations);
    state.counters["rss_mb"] = benchmark::Counter(residentMb, benchmark::Counter::kAvgIterations);
}
BENCHMARK(ProgramToShown)->Unit(benchmark::kMillisecond)->Iterations(5);

void MainWindowToShown(benchmark::State& state) {
    Scratch scratch;
    for (auto _ : state) {
        editor::forms::EditorWindow form(scratch.fake.platform(), scratch.Folders(), &scratch.fake);
        form.start({});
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

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kStartupChild) == 0) return RunStartupChild(argc, argv);
    return RunQtBenchmarks(argc, argv);
}
