#include "TfrmMain.h"
#include "ViewerDialogs.h"
#include "WindowSystemLocks.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Scanscope");
    keyloom::viewer::QtViewerDialogs dialogs;
    keyloom::viewer::TfrmMain frmMain(dialogs,
                                      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                      keyloom::viewer::ReadWindowSystemLocks);
    frmMain.show();
    return app.exec();
}
