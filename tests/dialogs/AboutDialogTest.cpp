/*
 * Takes one about dialog through showing, exploring, closing and showing again, with a fake
 * desktop that records folders instead of opening them. The folder reaches the dialog through a
 * callback, and the test changes the string behind it between the two showings to prove when the
 * dialog reads it.
 */
#include "editor/dialogs/AboutDialog.h"
#include "editor/tools/AboutTexts.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/dialogs/FakeDesktop.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using keyloom::editor::dialogs::AboutDialog;
using keyloom::editor::dialogs::testkit::FakeDesktop;

class AboutDialogTest : public QObject {
    Q_OBJECT

private slots:
    void showsTextsAndExploresTheDocumentsFolder() {
        FakeDesktop platform;
        std::string folder = "/home/ann/Documents/Korvell/KeyloomRKxx";
        // Captures the string by reference, so the later assignment to it changes what the dialog
        // is told.
        AboutDialog dialog(platform, [&] { return folder; });
        QVERIFY(ShowAndWait(&dialog));
        auto text = [&](const char* name) { return dialog.findChild<QLabel*>(name)->text(); };
        QCOMPARE(dialog.windowTitle(), QString("About KeyloomRKxx"));
        QCOMPARE(dialog.size(), QSize(389, 314));
        QCOMPARE(text("Label1"), QString("Korvell KeyloomRKxx"));
        QCOMPARE(text("Label2"), QString("Configuration program for RKxx-series Quorix keypads"));
        QCOMPARE(text("Label4"), QString("Version: 1.70"));
        // The build date changes with the build, so the label is compared with the function and
        // not with fixed text.
        QCOMPARE(text("Label5").toStdString(), std::string(keyloom::editor::tools::BuildDate()));
        QCOMPARE(dialog.findChild<QLabel*>("Label1")->font().pointSize(), 14);
        auto* memo = dialog.findChild<QPlainTextEdit*>("Memo1");
        QCOMPARE(memo->toPlainText(), QString("Documents Area:\n/home/ann/Documents/Korvell/KeyloomRKxx"));

        QTest::mouseClick(dialog.findChild<QPushButton*>("btnExplore"), Qt::LeftButton);
        QCOMPARE(platform.openedFolders, std::vector<std::string>{folder});

        QTest::mouseClick(dialog.findChild<QPushButton*>("Button1"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());

        // The folder is asked again at the next showing.
        folder = "/srv/shared/Korvell/KeyloomRKxx";
        // Closing has hidden the dialog without destroying it, so the same object and the memo
        // pointer still serve.
        dialog.show();
        QCOMPARE(memo->toPlainText(), QString("Documents Area:\n/srv/shared/Korvell/KeyloomRKxx"));
    }
};

QTEST_MAIN(AboutDialogTest)
#include "AboutDialogTest.moc"
