#include "viewer/forms/TfrmMain.h"
#include "viewer/forms/ViewerDialogs.h"
#include "viewer/forms/WindowSystemLocks.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Scanscope");
    keyloom::viewer::forms::QtViewerDialogs dialogs;
    keyloom::viewer::forms::TfrmMain frmMain(
        dialogs, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        keyloom::viewer::forms::ReadWindowSystemLocks);
    frmMain.show();
    return app.exec();
}
