#include "platform/QtFileDialogs.h"
#include "platform/QtMessageBoxes.h"
#include "viewer/forms/ScanscopeWindow.h"
#include "viewer/forms/WindowSystemLocks.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Scanscope");
    keyloom::viewer::forms::UseDetectableAutoRepeat();
    keyloom::platform::QtMessageBoxes boxes;
    keyloom::platform::QtFileDialogs dialogs;
    keyloom::viewer::forms::ScanscopeWindow frmMain(
        boxes, dialogs, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        keyloom::viewer::forms::ReadWindowSystemLocks);
    boxes.SetParent(&frmMain);
    dialogs.SetParent(&frmMain);
    frmMain.show();
    return app.exec();
}
