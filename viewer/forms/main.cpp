/*
 * Starts the viewer: it builds the application, sets up key repeat, wires the window to its
 * platform services and runs the event loop.
 */
#include "platform/PathText.h"
#include "platform/QtDocumentFolders.h"
#include "platform/QtFileDialogs.h"
#include "platform/QtMessageBoxes.h"
#include "platform/services/ProgramNames.h"
#include "viewer/forms/ScanscopeWindow.h"
#include "viewer/forms/WindowSystemLocks.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(keyloom::platform::QStringOf(keyloom::platform::kScanscopeName));
    // Comes after app, since without qGuiApp it does nothing.
    keyloom::viewer::forms::UseDetectableAutoRepeat();
    keyloom::platform::QtMessageBoxes boxes;
    keyloom::platform::QtFileDialogs dialogs;
    keyloom::platform::QtDocumentFolders documents;
    keyloom::viewer::forms::ScanscopeWindow window(boxes, dialogs, documents,
                                                   keyloom::viewer::forms::ReadWindowSystemLocks);
    // The window takes these services when it is built, so they learn their parent only now.
    boxes.SetParent(&window);
    dialogs.SetParent(&window);
    window.show();
    return app.exec();
}
