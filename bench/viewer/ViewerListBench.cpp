// Scanscope's list under a long session: 100,000 lines appended to the window's list, offscreen,
// including the layout, selection and painting that follow. Reports the memory each line costs beyond
// its text.
#include "bench/QtBenchmarks.h"
#include "viewer/forms/ScanscopeWindow.h"
#include "viewer/forms/ViewerListModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

using namespace keyloom::viewer;
using namespace keyloom::viewer::forms;

namespace {

constexpr int kLines = 100'000;

namespace platform = keyloom::platform;

// One object stands in for all three services the window asks for. Questions are answered with
// Cancel and file choices with nothing, so no dialog can block a run.
class NoDialogs : public platform::MessageBoxes,
                  public platform::FileDialogs,
                  public platform::DocumentFolders {
public:
    std::filesystem::path documents;
    std::filesystem::path UserDocuments() const override { return documents; }
    std::filesystem::path SharedDocuments() const override { return {}; }
    std::filesystem::path Desktop() const override { return {}; }
    void Show(const std::string&, const std::string&, platform::BoxIcon) override {}
    platform::Answer Ask(const std::string&, const std::string&, platform::ConfirmButtons) override {
        return platform::Answer::Cancel;
    }
    std::optional<std::filesystem::path> ChooseFileToOpen(const platform::FileDialogState&) override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> ChooseFileToSave(const platform::FileDialogState&) override {
        return std::nullopt;
    }
};

// The handler is process-wide and stays installed after the benchmark, so it drops every Qt
// message from then on, warnings included.
void StartApplication() {
    // The offscreen platform's notes about size hints are not what is measured here.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

// Members are destroyed in reverse order: form has to stay last so that the window goes before the
// dialogs it was given and before the temporary folder.
struct Session {
    NoDialogs dialogs;
    QTemporaryDir documents;
    std::unique_ptr<ScanscopeWindow> form;

    Session() {
        // Set before the window is built, so that the window never sees an empty documents path.
        dialogs.documents = documents.path().toStdString();
        form = std::make_unique<ScanscopeWindow>(dialogs, dialogs, dialogs, TrackedKeyboard::LockReader{});
        form->show();
        QCoreApplication::processEvents();
    }
};

// The figure covers the whole process, so only the difference between two calls says anything
// about the list.
std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

void BM_AppendLines(benchmark::State& state) {
    StartApplication();
    const std::string_view lines[] = {" 1c              41     a", "f0 1c            41",
                                      " e0 5a           0d     Enter (kp)  VK_RETURN", "e0 f0 5a         0d"};
    double bytesPerLine = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>();
        // Taken once the window is up, so its own memory is not charged to the lines.
        const std::size_t heapBefore = HeapInUse();
        std::size_t textBytes = 0;
        state.ResumeTiming();

        for (int i = 0; i < kLines; ++i) {
            const std::string_view line = lines[i % 4];
            session->form->AppendLine(line);
            textBytes += line.size();
        }
        // Kept inside the timed part, since appending alone would leave this deferred work
        // uncounted.
        QCoreApplication::processEvents(); // selection, layout and the repaint of the visible rows

        state.PauseTiming();
        if (session->form->lines().rowCount() != kLines) state.SkipWithError("lines missing");
        // Heap growth less the text itself, shared out over the lines: growth of 10,000,000 bytes
        // with 2,500,000 bytes of text gives 75 per line. Converting to double first lets the
        // result go below zero instead of wrapping. Each round overwrites it, so the counter shows
        // the last one.
        bytesPerLine = (static_cast<double>(HeapInUse()) - static_cast<double>(heapBefore) -
                        static_cast<double>(textBytes)) /
                       kLines;
        // Destroyed while the clock is stopped, so that freeing the rows is not timed.
        session.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_line_beyond_text"] = bytesPerLine;
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_AppendLines)->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole road of a key: the application filter, the translation, the formatter and the list.
void BM_TypeKeys(benchmark::State& state) {
    StartApplication();
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>();
        // The native window exists by now because Session has already shown the form. Events sent
        // to it enter ahead of the widgets, as real keys do.
        QWindow* window = session->form->windowHandle();
        state.ResumeTiming();

        for (int i = 0; i < kLines; ++i) {
            // Even rounds press and odd rounds release, giving 50,000 pairs. The row check below
            // expects one line for each event, releases included. sendEvent delivers before it
            // returns, so the event can live on the stack.
            QKeyEvent event(i % 2 == 0 ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, 38,
                            0x61, 0, "a");
            QCoreApplication::sendEvent(window, &event);
        }
        QCoreApplication::processEvents();

        state.PauseTiming();
        if (session->form->lines().rowCount() != kLines) state.SkipWithError("lines missing");
        session.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_TypeKeys)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv);
}
