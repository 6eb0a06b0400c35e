// KeyloomRKxx, the keypad definition editor.
#include "editor/dialogs/EditorWindows.h"
#include "editor/forms/TfrmMain.h"
#include "platform/LocateProgramFolders.h"
#include "platform/ProcessStats.h"
#include "platform/QtDocumentFolders.h"
#include "platform/QtFileDialogs.h"
#include "platform/QtLauncher.h"
#include "platform/QtMessageBoxes.h"
#include "platform/SingleInstanceLock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

using namespace keyloom;

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KeyloomRKxx"));

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    // For speed checks: report the time to a shown window and the memory then, and quit.
    const bool measureStartup = arguments.removeAll(QStringLiteral("--measure-startup")) > 0;

    platform::QtMessageBoxes boxes;
    platform::SingleInstanceLock lock(QStringLiteral("KeyloomRKxx"));
    if (!editor::AcquireSingleInstance(lock, boxes)) return 0;

    platform::QtFileDialogs dialogs;
    platform::QtLauncher launcher;
    platform::QtDocumentFolders documents;
    keyloom::editor::dialogs::EditorWindows windows;
    editor::forms::TfrmMain form({boxes, dialogs, launcher, documents}, platform::LocateProgramFolders(),
                                 &windows);
    boxes.SetParent(&form);
    dialogs.SetParent(&form);

    std::vector<std::string> commandLine;
    for (const QString& argument : arguments)
        commandLine.push_back(argument.toStdString());
    form.FormCreate(commandLine);
    windows.Attach(form.controller(), &form);
    form.show();

    if (measureStartup) {
        QTimer::singleShot(0, &app, [&] {
            std::printf("startup_ms=%lld main_ms=%lld rss_mb=%.1f\n",
                        platform::MillisecondsSinceProcessStart(),
                        static_cast<long long>(sinceStart.elapsed()),
                        static_cast<double>(platform::ResidentMemoryBytes()) / (1024.0 * 1024.0));
            std::fflush(stdout);
            QApplication::quit();
        });
    }
    return QApplication::exec();
}
