// KeyloomRKxx, the keypad definition editor.
#include "editor/dialogs/EditorWindows.h"
#include "editor/forms/EditorWindow.h"
#include "platform/LocateProgramFolders.h"
#include "platform/PathText.h"
#include "platform/QtDocumentFolders.h"
#include "platform/QtFileDialogs.h"
#include "platform/QtLauncher.h"
#include "platform/QtMessageBoxes.h"
#include "platform/SingleInstanceLock.h"
#include "platform/services/ProgramNames.h"

#include <QApplication>

using namespace keyloom;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(platform::QStringOf(platform::kEditorName));

    QStringList arguments = QApplication::arguments();
    // The first entry is the program itself, not something the user passed.
    arguments.removeFirst();

    // Made before the lock check, which needs it while there is no window yet to be its parent.
    platform::QtMessageBoxes boxes;
    platform::SingleInstanceLock lock(platform::QStringOf(platform::kEditorName));
    // When the lock is not obtained the program ends before any window is built, with exit code 0
    // as for a normal end.
    if (!editor::AcquireSingleInstance(lock, boxes)) return 0;

    platform::QtFileDialogs dialogs;
    platform::QtLauncher launcher;
    platform::QtDocumentFolders documents;
    // Declared before the form, which keeps a pointer to it: locals are destroyed in reverse
    // order, so the form goes first.
    keyloom::editor::dialogs::EditorWindows windows;
    editor::forms::EditorWindow form({boxes, dialogs, launcher, documents}, platform::LocateProgramFolders(),
                                     &windows);
    boxes.SetParent(&form);
    dialogs.SetParent(&form);

    std::vector<std::string> commandLine;
    // toStdString gives UTF-8, so file names outside ASCII keep their characters.
    for (const QString& argument : arguments)
        commandLine.push_back(argument.toStdString());
    form.start(commandLine);
    windows.Attach(form.controller(), &form);
    form.show();

    return QApplication::exec();
}
