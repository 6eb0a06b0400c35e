// The PRG/TMode, flash-drive and download-failed dialogs, opened by the main window's commands.
#include "downloader/app/DialogTexts.h"
#include "tests/keyferry/KeyferryRig.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <sstream>

using namespace keyloom;
using namespace keyloom::downloader::forms;
using namespace keyloom::downloader::forms::testkit;

namespace {

// In milliseconds. The wait below polls while the event loop runs and ends as soon as its
// condition holds, so the full 30 seconds pass only when the download never reports success.
constexpr int kTimeout = 30000;

// Finds a button by its object name at any depth below the dialog. findChild returns null if no
// child has both that name and that type, and callers use the result unchecked, so the name must
// exist in the dialog.
QPushButton* Button(QDialog& dialog, const char* name) {
    return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
}

QLabel* Label(QDialog& dialog, const char* name) {
    return dialog.findChild<QLabel*>(QString::fromLatin1(name));
}

// Binary mode keeps NUL bytes and CR LF pairs as they are on disk. A file that cannot be opened
// yields an empty string, the same as an empty file, so a comparison means something only when one
// side is known to have content.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A QUORIX drive at rig.root/QUORIX, with the flash-drive method chosen.
fs::path WithQuorixDrive(Rig& rig) {
    const fs::path drive = rig.root / "QUORIX";
    fs::create_directory(drive);
    rig.drives.root = drive;
    // Callers run this helper before rig.Start, so the mode is already stored when the form comes
    // up.
    rig.StoreDownloadMode(downloader::kFlashDriveMode);
    return drive;
}

// Searches all recorded messages, not just the latest, for an exact match of text, title and icon.
// Extra messages go unnoticed here, which is why tests that care about them also check the count.
bool Shows(const FakePrompts& prompts, const std::string& text, const std::string& title,
           platform::BoxIcon icon) {
    for (const Message& message : prompts.messages) {
        if (message.text == text && message.title == title && message.icon == icon) return true;
    }
    return false;
}

} // namespace

// Qt Test runs each private slot as a test, except a slot ending in _data, which supplies the rows
// for the slot of the same name. Each test builds its own Rig, so drives, prompts and settings are
// set up afresh.
class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void tmodeDialogFindsThePrgKeypadAndStartsTheDownload() {
        Rig rig("prg");
        rig.StoreDownloadMode(downloader::kPrgTModeMode);
        rig.Start({rig.WriteCkd("pad.ckd", 24).string()}, false);
        bool checked = false;
        // The callback is registered before the press because the dialog opens, is worked and
        // closes while rig.Press runs.
        WhenDialogShown("frmTMode", [&](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Download via PRG/TMode Method"));
            for (int i = 0; i < 5; ++i) {
                // The labels count from 1 and the step texts from 0: i = 0 compares lblStep1 with
                // kTModeSteps[0]. The temporary byte array lives until the end of the full
                // expression, so the pointer stays valid during the lookup.
                QCOMPARE(Label(dialog, QStringLiteral("lblStep%1").arg(i + 1).toLatin1().constData())->text(),
                         QString::fromStdString(downloader::kTModeSteps[i]));
            }
            QCOMPARE(Button(dialog, "btnConnect")->text(), QStringLiteral("Connect via PRG"));
            QVERIFY(!Button(dialog, "btnDownloadFile")->isEnabled());
            QVERIFY(Label(dialog, "lblNotFound")->isHidden());
            QTest::mouseClick(Button(dialog, "btnConnect"), Qt::LeftButton);
            QCOMPARE(Button(dialog, "btnConnect")->text(), QStringLiteral("Contacted!"));
            QVERIFY(Button(dialog, "btnDownloadFile")->isEnabled());
            QVERIFY(Label(dialog, "lblNotFound")->isHidden());
            // Set after the last check and before the click that starts the download. A failing
            // check returns from the lambda alone, so the flag stays false and stops the outer
            // test before its long wait.
            checked = true;
            QTest::mouseClick(Button(dialog, "btnDownloadFile"), Qt::LeftButton);
        });
        rig.Press("btnDownload"); // no keypad found yet: the dialog guides the user
        QVERIFY(checked);

        const std::string restore = downloader::kRestoreSwitch;
        // The download may still be running when rig.Press returns, so the success message is
        // polled for instead of checked once.
        QTRY_VERIFY_WITH_TIMEOUT(
            Shows(rig.prompts, restore, "SUCCESS! Download Complete.", platform::BoxIcon::None), kTimeout);
        // The success message alone would not prove that anything arrived, so the simulated
        // keypad's own stored definition is checked too.
        QVERIFY(!rig.bus.Device(0).StoredDefinition().empty());
        QCOMPARE(rig.Keypad(), QString());
    }

    void tmodeDialogSaysNotFoundAndStartsAfreshEachTime() {
        Rig rig("rk24");
        rig.StoreDownloadMode(downloader::kPrgTModeMode);
        rig.Start({rig.WriteCkd("pad.ckd", 24).string()}, false);
        WhenDialogShown("frmTMode", [&](QDialog& dialog) {
            QTest::mouseClick(Button(dialog, "btnConnect"), Qt::LeftButton);
            QVERIFY(!Label(dialog, "lblNotFound")->isHidden());
            QVERIFY(!Button(dialog, "btnDownloadFile")->isEnabled());
            QCOMPARE(Button(dialog, "btnConnect")->text(), QStringLiteral("Connect via PRG"));
            QTest::mouseClick(Button(dialog, "btnDone"), Qt::LeftButton);
        });
        rig.ConnectAndPress("btnDownload"); // an RK24 in keyboard mode, but the mode is PRG/TMode
        // Starts false, so the test also fails if the second press opens no dialog at all.
        bool reset = false;
        WhenDialogShown("frmTMode", [&](QDialog& dialog) {
            reset = Label(dialog, "lblNotFound")->isHidden();
            dialog.reject();
        });
        rig.Press("btnDownload");
        QVERIFY(reset);
        // Neither opening led to a download: leaving through Done or by rejecting the dialog
        // stores nothing on the keypad and raises no message.
        QVERIFY(rig.bus.Device(0).StoredDefinition().empty());
        QVERIFY(rig.prompts.messages.empty());
    }

    // The mode column is both the expected download mode and the index of the menu item that must
    // be checked. An empty text marks the row where no message and no settings file are expected.
    void downloadFailedDialogSetsTheMethod_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::newRow("PRG switch") << QStringLiteral("btnPrgSwitch") << 1
                                    << QStringLiteral(
                                           "The downloader will now use PRG/TMode method. You will "
                                           "be\r\nguided by this program when to change the switch "
                                           "position.\r\nTry download again.");
        QTest::newRow("flash-drive switch")
            << QStringLiteral("btnDriveSwitch") << 2
            << QStringLiteral(
                   "The downloader will now use the Flash Drive method. You will\r\nbe guided by this "
                   "program when to change the switch position.\r\nTry download again.");
        QTest::newRow("cancel") << QStringLiteral("btnCancel") << 0 << QString();
    }

    void downloadFailedDialogSetsTheMethod() {
        QFETCH(QString, button);
        QFETCH(int, mode);
        QFETCH(QString, text);
        Rig rig("rk24:silent=100");
        rig.Start({rig.WriteCkd("pad.ckd", 24).string()}, false);
        bool shown = false;
        WhenDialogShown("frmDownloadFail", [&](QDialog& dialog) {
            // The title is kept in a flag instead of being compared on the spot, so the button is
            // clicked even when the title is wrong.
            shown = dialog.windowTitle() == QStringLiteral("Download Failed! -- Problems Downloading?");
            QTest::mouseClick(Button(dialog, button.toLatin1().constData()), Qt::LeftButton);
        });
        rig.ConnectAndPress("btnDownload");
        QVERIFY(shown);

        QCOMPARE(rig.form->downloader().downloadMode(), mode);
        const char* items[] = {"miStandard", "miPrgTMode", "miFlashDrive"};
        // Mode 2, from the flash-drive row, picks items[2], miFlashDrive; the array order must
        // therefore follow the mode numbers.
        QVERIFY(rig.form->findChild<QAction*>(QString::fromLatin1(items[mode]))->isChecked());
        // Cancel keeps mode 0 and must not even create the settings file, so the checks on message
        // and stored mode do not apply.
        if (text.isEmpty()) {
            QVERIFY(!fs::exists(rig.SettingsFolder() / "Keyferry.ini"));
            return;
        }
        QVERIFY(
            Shows(rig.prompts, text.toStdString(), "Download Method Set", platform::BoxIcon::Information));
        QVERIFY(
            ReadText(rig.SettingsFolder() / "Keyferry.ini").find("DownloadMode=" + std::to_string(mode)) !=
            std::string::npos);
    }

    // With the .bin the editor wrote beside the .ckd, the flash-drive switch offers it, and the next
    // Download opens the flash-drive steps instead of "Download Mismatch".
    void driveSwitchOffersTheBinBesideTheCkd() {
        Rig rig("rk24:silent=100");
        const fs::path ckd = rig.WriteCkd("pad.ckd", 24);
        // The length is given because the fourth byte is NUL: built from the literal alone, the
        // string would end after three bytes instead of five.
        rig.WriteFile("pad.bin", std::string("\xE4\x01\x0C\x00\xE5", 5));
        rig.Start({ckd.string()}, false);
        WhenDialogShown("frmDownloadFail", [&](QDialog& dialog) {
            QTest::mouseClick(Button(dialog, "btnDriveSwitch"), Qt::LeftButton);
        });
        rig.ConnectAndPress("btnDownload");
        QCOMPARE(rig.prompts.messages.back().title, std::string("Flash Drive Copy"));
        QCOMPARE(rig.prompts.messages.back().icon, platform::BoxIcon::Question);
        QCOMPARE(rig.form->findChild<QLineEdit*>(QStringLiteral("edFileType"))->text(),
                 QStringLiteral("Key Definitions for flash drive copy (.BIN)"));

        bool flashSteps = false;
        WhenDialogShown("frmFlashDrive", [&](QDialog&) { flashSteps = true; });
        rig.Press("btnDownload");
        QVERIFY(flashSteps);
        // Covers the messages of both presses, since the list is not cleared between them.
        for (const Message& message : rig.prompts.messages)
            QVERIFY(message.title != "Download Mismatch");
    }

    // "Copy Bin for me" copies the file named on the command line; "Show Folders" removes that copy
    // before opening the folders, so that the user's own copy is the one the keypad takes.
    void flashDriveDialogCopiesAndShowsFolders() {
        Rig rig(kNoKeypad);
        const fs::path drive = WithQuorixDrive(rig);
        const fs::path bin = rig.WriteFile("pad.bin", std::string("\xE4\x01\x0C\x00\xE5", 5));
        rig.Start({bin.string()}, false);
        WhenDialogShown("frmFlashDrive", [&](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Download via Flash Drive Method"));
            QVERIFY(Label(dialog, "lblCopied")->isHidden());
            QTest::mouseClick(Button(dialog, "btnCopyBin"), Qt::LeftButton);
            // The source holds five bytes, so a missing copy would read as empty and fail here.
            QCOMPARE(ReadText(drive / "pad.bin"), ReadText(bin));
            QVERIFY(!Label(dialog, "lblCopied")->isHidden());

            QTest::mouseClick(Button(dialog, "btnShowFolders"), Qt::LeftButton);
            QVERIFY(!fs::exists(drive / "pad.bin"));
            // Comparing whole vectors fixes the order as well: the macro folder opens first, then
            // the drive.
            QCOMPARE(rig.launcher.opened, (std::vector<fs::path>{rig.form->folders().macroFiles, drive}));
            QCOMPARE(Button(dialog, "btnShowFolders")->text(), QStringLiteral("Show Folders"));
            QVERIFY(Button(dialog, "btnShowFolders")->isEnabled());
            QTest::mouseClick(Button(dialog, "btnDone"), Qt::LeftButton);
        });
        rig.Press("btnDownload");
        // A count of one shows that copying and showing folders raised no message of their own;
        // the note is the sole one.
        QVERIFY(rig.prompts.messages.size() == 1 && Shows(rig.prompts, downloader::kRestoreSwitch,
                                                          "Download/Copy Note", platform::BoxIcon::None));
    }

    // A copy that failed leaves the drive as it was, and Show Folders then removes nothing of the user's.
    void failedCopyLeavesTheUsersFileOnTheDrive() {
        Rig rig(kNoKeypad);
        // Runs first so that the QUORIX folder exists when the file is written into it.
        WithQuorixDrive(rig);
        // The chosen file already lies on the drive, so the copy's source and target are the same
        // file and the copy has to fail.
        const fs::path office = rig.WriteFile("QUORIX/Office.bin", "the user's own image");
        rig.Start({office.string()}, false);
        WhenDialogShown("frmFlashDrive", [&](QDialog& dialog) {
            QTest::mouseClick(Button(dialog, "btnCopyBin"), Qt::LeftButton);
            QVERIFY(rig.prompts.messages.back().text.starts_with("Copy failed!"));
            QVERIFY(rig.prompts.messages.back().text.find("it is the file on the drive itself") !=
                    std::string::npos);
            QTest::mouseClick(Button(dialog, "btnShowFolders"), Qt::LeftButton);
            QVERIFY(fs::exists(office));
            // Existence is not enough: a file opened for writing onto itself could survive but be
            // emptied.
            QCOMPARE(ReadText(office), std::string("the user's own image"));
            dialog.accept();
        });
        rig.Press("btnDownload");
    }

    // Counts messages through three stages: two clicks without a drive give two, a copy with a
    // drive but no source file gives the third, and closing without a drive adds none.
    void flashDriveDialogWarnsWhenItCannotCopy() {
        Rig rig(kNoKeypad);
        rig.StoreDownloadMode(downloader::kFlashDriveMode);
        rig.Start({(rig.root / "gone.bin").string()}, false); // a .bin that does not exist stays a BIN
        const std::string title = downloader::kFlashDriveTitle;
        WhenDialogShown("frmFlashDrive", [&](QDialog& dialog) {
            QTest::mouseClick(Button(dialog, "btnCopyBin"), Qt::LeftButton);
            QTest::mouseClick(Button(dialog, "btnShowFolders"), Qt::LeftButton);
            QVERIFY(Shows(rig.prompts, downloader::kQuorixNotFound, title, platform::BoxIcon::Warning));
            QCOMPARE(rig.prompts.messages.size(), std::size_t{2});
            // Without the drive, Show Folders opens nothing, not even the macro folder.
            QVERIFY(rig.launcher.opened.empty());

            const fs::path drive = rig.root / "QUORIX";
            fs::create_directory(drive);
            // The drive appears while the dialog is open, so the next click must look for it again
            // instead of relying on an earlier search.
            rig.drives.root = drive;
            QTest::mouseClick(Button(dialog, "btnCopyBin"), Qt::LeftButton);
            QCOMPARE(rig.prompts.messages.size(), std::size_t{3});
            QVERIFY(rig.prompts.messages.back().text.starts_with("Copy failed!"));
            QVERIFY(Label(dialog, "lblCopied")->isHidden());
            // Taken away before the dialog closes, so that the final count covers closing with no
            // drive present.
            rig.drives.root.reset();
            dialog.accept();
        });
        rig.Press("btnDownload");
        QCOMPARE(rig.prompts.messages.size(), std::size_t{3}); // no drive: no note about the switch
    }
};

// Supplies main with the application object that widgets need. The .moc include after it brings in
// the meta-object code for a Q_OBJECT class defined in a .cpp file; without it the program would
// not link.
QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
