// Keyferry's main window over simulated keypads: start-up, the command buttons, the Options menu.
#include "downloader/app/CommandLine.h"
#include "platform/QtMessageBoxes.h"
#include "tests/keyferry/KeyferryRig.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <fstream>
#include <sstream>

using namespace keyloom;
using namespace keyloom::downloader;
using namespace keyloom::downloader::forms;
using namespace keyloom::downloader::forms::testkit;

// QTest keeps the values of a data column in a form that needs a registered type;
// commandLineOptions has columns of this one.
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

// Milliseconds. The QTRY macros return as soon as their condition holds, so the length costs time
// only when a test fails.
constexpr int kTimeout = 30000;

// Binary mode keeps "\r\n" as it is in the file. A file that cannot be opened gives an empty
// string, so a search in the result fails instead of throwing.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// The tests that open a window build a Rig of their own, so settings, files and stored definitions
// do not carry over from one to the next. Those about start-up leave its timer on and wait for the
// outcome; most others start without it and click Connect, which makes detection happen at a known
// point.
class KeyferryWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startupDownloadsAndClosesAfterSuccess() {
        Rig rig("rk48");
        const fs::path ckd = rig.WriteCkd("pad.ckd", 48);
        KeyferryWindow& form = rig.Start({ckd.string()});
        bool shownAtSuccess = false;
        // Visibility has to be sampled while the success line arrives, because the window hides
        // afterwards. The flag latches: once seen visible with that text, later changes cannot
        // clear it.
        connect(form.findChild<QPlainTextEdit*>(QStringLiteral("memoProgress")), &QPlainTextEdit::textChanged,
                this, [&] {
                    if (rig.Progress().contains(QStringLiteral("SUCCESS! Download Complete.")))
                        shownAtSuccess = shownAtSuccess || form.isVisible();
                });
        // The rig still owns the hidden window, so its boxes can be read after this wait.
        QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), kTimeout);

        QVERIFY(shownAtSuccess); // closed after the success, not instead of it
        QVERIFY(rig.Progress().contains(QStringLiteral("CKD File Type: RK48 (loading 48 keys)")));
        QCOMPARE(rig.Keypad(), QStringLiteral("KEYPAD found: Korvell Quorix RK48."));
        const auto stored = rig.bus.Device(0).StoredDefinition();
        // front() and back() are undefined on an empty container; a failed QVERIFY leaves the test
        // before they are reached.
        QVERIFY(!stored.empty());
        QCOMPARE(stored.front(), std::uint8_t{0xE4});
        QCOMPARE(stored.back(), std::uint8_t{0xE5});
        QVERIFY(rig.prompts.messages.empty());
    }

    void twoKindsAttachedStopTheAutomaticDownload() {
        Rig rig("rk24+rk48");
        KeyferryWindow& form = rig.Start({rig.WriteCkd("pad.ckd", 24).string()});
        QTRY_COMPARE_WITH_TIMEOUT(
            rig.Keypad(), QStringLiteral("***Please connect only ONE programmable device at a time!***"),
            kTimeout);
        // Waiting for a condition cannot show that something does not happen. This keeps the event
        // loop running for 200 ms after the conflict was reported, so that a download started by
        // mistake would leave traces for the checks below.
        QTest::qWait(200);
        QVERIFY(form.isVisible());
        QVERIFY(rig.prompts.messages.empty());
        QVERIFY(!rig.Progress().contains(QStringLiteral("Download")));
        // Both simulated keypads are looked at, since a wrong download could have gone to either.
        QVERIFY(rig.bus.Device(0).StoredDefinition().empty());
        QVERIFY(rig.bus.Device(1).StoredDefinition().empty());
    }

    void invalidFileTypeStillEndsTheStartup() {
        Rig rig("rk48");
        rig.Start({rig.WriteFile("notes.txt", "x").string()});
        // Checked without waiting: the file is refused inside start(), before detection has run.
        QVERIFY(rig.Progress().contains(Shown("\r\nERROR: INVALID FILE TYPE!\r\n")));
        QTRY_COMPARE_WITH_TIMEOUT(rig.Keypad(), QStringLiteral("KEYPAD found: Korvell Quorix RK48."),
                                  kTimeout);
        // The mode is changed after detection has ended, which shows that the refused file did not
        // leave the menu stuck.
        rig.Trigger("miPrgTMode");
        QVERIFY(rig.form->findChild<QAction*>(QStringLiteral("miPrgTMode"))->isChecked());
        QVERIFY(rig.bus.Device(0).StoredDefinition().empty());
    }

    void commandRows_data() {
        // commandRows fetches these columns by name and type, so a change here has to be made
        // there too.
        QTest::addColumn<QString>("devices");
        QTest::addColumn<QString>("file"); // ckd, missing.ckd (from the command line), bin, or none
        // The number stored as DownloadMode: 0 is standard, 1 PRG/TMode, 2 flash drive, in the
        // order of the check marks in optionsCheckMarksSurviveARestart.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text"); // a message, or a Progress line when title is empty
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");

        // The icon travels as an int, which QTest can store without registering the enum;
        // commandRows casts the shown icon the same way.
        const int warning = static_cast<int>(platform::BoxIcon::Warning);
        auto row = [&](const char* name, const char* devices, const char* file, int mode, const char* button,
                       const char* text, const char* title, int icon) {
            // The values are matched to the columns by position, so they must follow the order of
            // the addColumn calls.
            QTest::newRow(name) << QString::fromUtf8(devices) << QString::fromUtf8(file) << mode
                                << QString::fromUtf8(button) << QString::fromUtf8(text)
                                << QString::fromUtf8(title) << icon;
        };
        row("download conflict", "rk24+rk48", "ckd", 0, "btnDownload",
            "Download aborted! Please connect only one device.", "Download Conflict", warning);
        row("download 940", "minidex940", "ckd", 0, "btnDownload",
            "Download aborted! Minidex 940 keys are not programmable.\r\nManually launch the 940 bootloader "
            "for "
            "UPG upgrade.",
            "Download Unavailable", warning);
        // The window is given a path but can read no keys from it, which leads to other words than
        // "download no file", where no path was given at all.
        row("download no keys", "rk48", "missing.ckd", 0, "btnDownload",
            "Download aborted! There is no key data to send.", "Download Note", warning);
        // Mode 2 with a CKD file: the keypad is fine, but the file does not fit the chosen way of
        // copying.
        row("download mismatch", "rk48", "ckd", 2, "btnDownload",
            "You have opened a CKD file but your Download Option is Flash Drive.\r\nEither change your "
            "\"Option\" "
            "or open a BIN file for Flash Drive Copy.",
            "Download Mismatch", warning);
        row("download in bootloader", "bootloader", "ckd", 0, "btnDownload",
            "You are in Bootloader mode. Re-plug your\r keypad and click \"Connect\" to continue.",
            "Failure!", warning);
        // data() can serve as a C string here because the view covers a whole string literal,
        // which ends in a null character.
        row("download without keypad", kNoKeypad.data(), "ckd", 0, "btnDownload",
            "Plug in your keypad and click \"Connect\" to continue.", "Failure!", warning);
        // The empty title sends this row to the Progress check in commandRows; its icon 0 is not
        // compared.
        row("download bin standard", "rk48", "bin", 0, "btnDownload",
            "\r\nBIN file must use Flash Drive Copy method (click Options).", "", 0);
        row("download no file", "rk48", "none", 0, "btnDownload",
            "You must open a file before you can download!", "Download Note", warning);
        row("erase 91x", "91x-v5", "none", 0, "btnEraseCkd",
            "Quorix 91x does not support this erase method.\r\nUse the two-finger reboot method described in "
            "the "
            "manual.",
            "Erase Settings Note", warning);
        row("erase rk24", "rk24", "none", 0, "btnEraseCkd",
            "Success! Erase command sent.\r\nYour keypad should reboot momentarily.\r\nClick \"Connect\" to "
            "find it.",
            "Erase Settings Note", warning);
        row("reboot 91x v4", "91x-v4", "none", 0, "btnReboot",
            "Failure! 91x v4.1 through v5.0 do not support the Reboot command. Replug the keypad instead.",
            "Reboot Not Supported", warning);
        row("reboot without keypad", kNoKeypad.data(), "none", 0, "btnReboot",
            "No keypad/keyboard found!\r\nPlug your device in and/or click \"Connect\".", "Reboot Note",
            warning);
        // An "mi" name, so ConnectAndPress triggers a menu item here instead of clicking a button.
        row("bootloader active", "bootloader", "none", 0, "miLaunchBootloader", "Bootloader already active!",
            "Note", warning);
        row("bootloader 940", "minidex940", "none", 0, "miLaunchBootloader",
            "Minidex 940 bootloader must be activated manually.", "Action Unavailable", warning);
    }

    // Each command button and menu item reaches its row, and the user sees its words.
    void commandRows() {
        QFETCH(QString, devices);
        QFETCH(QString, file);
        QFETCH(int, mode);
        QFETCH(QString, button);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(int, icon);

        Rig rig(devices.toStdString());
        // Comes before Start, because the window takes its download mode from Keyferry.ini when it
        // starts.
        rig.StoreDownloadMode(mode);
        if (file == QStringLiteral("missing.ckd")) {
            // The file is never written; only its path is passed. The second argument turns the
            // start-up timer off, so the Connect click below is the first detection and no
            // automatic download adds messages.
            rig.Start({(rig.root / "missing.ckd").string()}, false);
        } else {
            rig.Start({}, false);
            if (file != QStringLiteral("none")) {
                // The choice must be set before the click, since the fake dialog answers at once
                // with whatever it holds.
                rig.prompts.choice = (file == QStringLiteral("bin") ? rig.WriteFile("pad.bin", "bin")
                                                                    : rig.WriteCkd("pad.ckd", 24))
                                         .string();
                rig.Press("btnOpenFile");
            }
        }
        rig.ConnectAndPress(button.toLatin1().constData());

        // Rows without a title expect no box at all, and their text as the last thing in Progress.
        // ShownText turns the row's "\r\n" into the line breaks the box shows.
        if (title.isEmpty()) {
            QVERIFY(rig.prompts.messages.empty());
            QVERIFY(rig.Progress().endsWith(platform::ShownText(text.toStdString())));
            return;
        }
        // The count comes first: it guards front() and also catches a second box that the row does
        // not expect. The text is then compared with its "\r\n" unchanged, because the fake keeps
        // the string as the window passed it.
        QCOMPARE(rig.prompts.messages.size(), std::size_t{1});
        const Message& shown = rig.prompts.messages.front();
        QCOMPARE(QString::fromStdString(shown.text), text);
        QCOMPARE(QString::fromStdString(shown.title), title);
        QCOMPARE(static_cast<int>(shown.icon), icon);
    }

    void keypadBoxShowsEveryLineWithoutScrolling_data() {
        QTest::addColumn<QString>("devices");
        QTest::addColumn<int>("lines");
        QTest::newRow("bootloader") << QStringLiteral("bootloader") << 4;
        QTest::newRow("PRG/TMode") << QStringLiteral("prg") << 4;
    }
    // blockCount counts the lines of the text, not the rows they wrap into. A line that wrapped,
    // or a box too low, would leave it at 4 but give the scroll bar a maximum above 0, so both are
    // checked.
    void keypadBoxShowsEveryLineWithoutScrolling() {
        QFETCH(QString, devices);
        QFETCH(int, lines);
        Rig rig(devices.toStdString());
        rig.Start({}, false);
        rig.Press("btnConnect");
        auto* memo = rig.form->findChild<QPlainTextEdit*>(QStringLiteral("memoKeypad"));
        QCOMPARE(memo->blockCount(), lines);
        QCOMPARE(memo->verticalScrollBar()->maximum(), 0);
    }

    // A keypad refused beside a usable one: the Keypad box names it after the device found, and the
    // Download says so in the Progress box before it sends anything.
    void keypadRefusedBesideAUsableOneIsNamed() {
        // The refused keypad is listed first and so has the path sim/0/0. The usable one is an
        // RK24, hence the definition of 24 keys below.
        Rig rig("rk48:refuse+rk24");
        rig.Start({}, false);
        rig.prompts.choice = rig.WriteCkd("pad.ckd", 24).string();
        rig.Press("btnOpenFile");
        rig.ConnectAndPress("btnDownload");
        // The expected text has plain "\n", which is what toPlainText gives between lines.
        QVERIFY2(
            rig.Keypad().startsWith(QStringLiteral(
                "KEYPAD found: Korvell Quorix RK24.\nKEYPAD found at sim/0/0 but access was refused.\n")),
            qPrintable(rig.Keypad()));
        const QString progress = rig.Progress();
        const qsizetype note =
            progress.indexOf(QStringLiteral("NOTE: access to the keypad at sim/0/0 was refused (the Keypad "
                                            "box says how to fix that); the device "
                                            "used is the other one: KEYPAD found: Korvell Quorix RK24."));
        // indexOf gives -1 for a text that is absent. Without the first condition a missing note
        // would pass, as -1 is less than the position of the start line; if the start line is
        // missing, a note at 0 or later is not less than -1 and the check fails.
        QVERIFY2(note >= 0 && note < progress.indexOf(QStringLiteral("...Download start")),
                 qPrintable(progress));
        QVERIFY(progress.contains(QStringLiteral("SUCCESS! Download Complete.")));
    }

    void rebootOnRksBootloaderDoesNothing() {
        Rig rig("rks-bootloader");
        rig.Start({}, false);
        rig.ConnectAndPress("btnReboot");
        // Neither a message nor a change: the box still shows what Connect found, unlike after an
        // erase, which empties it.
        QVERIFY(rig.prompts.messages.empty());
        QVERIFY(rig.Keypad().startsWith(QStringLiteral("BOOTLOADER found: Korvell Quorix RKSxx")));
    }

    // Connect is clicked once, before the first erase. The second erase goes through Press alone,
    // so it meets the state the first one left behind. The fake keeps messages in order and never
    // drops them, so the second answer is at index 1.
    void eraseInPrgTModeClearsTheKeypadBox() {
        Rig rig("prg");
        rig.Start({}, false);
        rig.ConnectAndPress("btnEraseCkd");
        QCOMPARE(rig.prompts.messages.size(), std::size_t{1});
        QVERIFY(rig.prompts.messages[0].text.starts_with("Success! Erase command sent."));
        QCOMPARE(rig.Keypad(), QString());

        rig.Press("btnEraseCkd"); // no new detection: the device is gone until Connect
        QCOMPARE(rig.prompts.messages.size(), std::size_t{2});
        QCOMPARE(rig.prompts.messages[1].text,
                 std::string("No keypad/keyboard found!\r\nPlug your device in and/or click \"Connect\"."));
    }

    void optionsCheckMarksSurviveARestart() {
        Rig rig(kNoKeypad);
        KeyferryWindow& first = rig.Start({}, false);
        // Reads the marks through rig.form at each call, because Restart destroys the window that
        // first refers to; after the first Restart that reference must not be used. The result has
        // one character for each item: "--x" means that only Flash Drive is checked.
        auto checked = [&] {
            QString marks;
            for (const char* name : {"miStandard", "miPrgTMode", "miFlashDrive"})
                marks += rig.form->findChild<QAction*>(QString::fromLatin1(name))->isChecked() ? 'x' : '-';
            return marks;
        };
        QCOMPARE(checked(), QStringLiteral("x--"));
        rig.Trigger("miFlashDrive");
        QCOMPARE(checked(), QStringLiteral("--x"));
        QCOMPARE(first.downloader().downloadMode(), 2);
        // Read while the window is still open, so the mode must be saved when the item is chosen
        // and not on closing.
        QVERIFY(ReadText(rig.SettingsFolder() / "Keyferry.ini").find("DownloadMode=2") != std::string::npos);
        rig.Trigger("miFlashDrive"); // clicking the checked item keeps its mark
        QCOMPARE(checked(), QStringLiteral("--x"));

        rig.Restart();
        QCOMPARE(checked(), QStringLiteral("--x"));
        // A second round with another mode shows that the restart brings back the last choice, not
        // just the first one stored.
        rig.Trigger("miPrgTMode");
        rig.Restart();
        QCOMPARE(checked(), QStringLiteral("-x-"));
        QCOMPARE(rig.form->downloader().downloadMode(), 1);
    }

    void openFileStartsInMacroFiles() {
        Rig rig(kNoKeypad);
        KeyferryWindow& form = rig.Start({}, false);
        rig.prompts.choice = rig.WriteCkd("pad.ckd", 48).string();
        rig.Press("btnOpenFile");
        QCOMPARE(rig.prompts.requests.size(), std::size_t{1});
        const platform::FileDialogState& request = rig.prompts.requests[0];
        QCOMPARE(request.title, std::string("Open CKD file (or other file type)"));
        // The request holds what the window asked for, since the fake records it before it
        // answers. The folder must exist by then too, as the next check on macroFiles demands.
        QCOMPARE(request.initialFolder, rig.SettingsFolder() / "Macro_Files");
        QVERIFY(fs::is_directory(form.folders().macroFiles));
        // Every button of the tool bar, the bar's own "more" button too, has a name for screen readers.
        for (const QAbstractButton* button :
             form.findChild<QToolBar*>(QStringLiteral("ToolBar"))->findChildren<QAbstractButton*>())
            QVERIFY2(!button->accessibleName().isEmpty(), qPrintable(button->objectName()));
        QCOMPARE(request.filterIndex, 1);
        QCOMPARE(form.findChild<QPlainTextEdit*>(QStringLiteral("memoFileName"))->toPlainText(),
                 QString::fromStdString(*rig.prompts.choice));
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("edFileType"))->text(),
                 QStringLiteral("Quorix Key Definitions (.CKD)"));
        QVERIFY(rig.Progress().endsWith(Shown("\r\nFile read SUCCESSFUL.\r\n")));

        // An empty choice is how the fake plays a cancelled dialog. The file opened before does
        // not matter for the check: endsWith looks at the newest line.
        rig.prompts.choice.reset();
        rig.Press("btnOpenFile");
        QVERIFY(rig.Progress().endsWith(Shown("\r\nFile read Canceled.\r\n")));
    }

    // While a download runs its commands are disabled, and closing the window waits for its end.
    void commandsWaitForTheRunningOne() {
        // The click on Download returns only when the download has ended, so the test can look at
        // the running state only from a timer. That timer fires because the rig gives DeviceSide a
        // callback that processes events while the device is at work.
        Rig rig("rk48");
        KeyferryWindow& form = rig.Start({}, false);
        rig.prompts.choice = rig.WriteCkd("pad.ckd", 48).string();
        rig.Press("btnOpenFile");
        auto* download = form.findChild<QToolButton*>(QStringLiteral("btnDownload"));
        auto* bootloader = form.findChild<QAction*>(QStringLiteral("miLaunchBootloader"));
        bool sawDisabled = false;
        bool closedEarly = false;
        QTimer watch;
        // Ticks outside a download are ignored. sawDisabled holds the finding of the latest busy
        // tick, while closedEarly latches, so a single early hide is remembered. If no tick fell
        // into the download, sawDisabled would stay false and the test would fail rather than pass
        // without having looked.
        connect(&watch, &QTimer::timeout, this, [&] {
            if (!form.busy()) return;
            sawDisabled = !download->isEnabled() && !bootloader->isEnabled();
            form.close();
            closedEarly = closedEarly || !form.isVisible();
        });
        watch.start(20);
        rig.ConnectAndPress("btnDownload");
        watch.stop();

        QVERIFY(sawDisabled);
        QVERIFY(!closedEarly);
        QVERIFY(rig.Progress().contains(QStringLiteral("SUCCESS! Download Complete.")));
        QVERIFY(download->isEnabled());
        // The postponed close needs the event loop, so it is waited for and not checked at once.
        QTRY_VERIFY(!form.isVisible()); // the close asked for meanwhile
    }

    void commandLineOptions_data() {
        // In rows where ok is false the other columns are not compared, because commandLineOptions
        // returns after checking ok. An empty simulate column means that the option is absent.
        QTest::addColumn<std::vector<std::string>>("arguments");
        QTest::addColumn<std::vector<std::string>>("files");
        QTest::addColumn<QString>("simulate");
        QTest::addColumn<bool>("fast");
        QTest::addColumn<bool>("ok");
        using Args = std::vector<std::string>;
        QTest::newRow("file only") << Args{"pad.ckd"} << Args{"pad.ckd"} << QString() << false << true;
        // "rk48" belongs to the option before it, so only "pad.ckd" is left as a file, wherever
        // the options stand.
        QTest::newRow("options around the file") << Args{"--simulate", "rk48", "pad.ckd", "--fast"}
                                                 << Args{"pad.ckd"} << QStringLiteral("rk48") << true << true;
        QTest::newRow("equals form") << Args{"--simulate=rk24+rk48"} << Args{} << QStringLiteral("rk24+rk48")
                                     << false << true;
        QTest::newRow("two files") << Args{"a.ckd", "--fast", "b.ckd", "--simulate", "prg"}
                                   << Args{"a.ckd", "b.ckd"} << QStringLiteral("prg") << true << true;
        // What follows "--" is taken as a file even if it looks like an option: "--fast" ends up
        // in the files and fast stays false.
        QTest::newRow("after --") << Args{"--", "--fast"} << Args{"--fast"} << QString() << false << true;
        QTest::newRow("fast needs simulate")
            << Args{"--fast", "pad.ckd"} << Args{"pad.ckd"} << QString() << true << false;
        QTest::newRow("simulate needs a kind")
            << Args{"pad.ckd", "--simulate"} << Args{"pad.ckd"} << QString() << false << false;
    }

    void commandLineOptions() {
        QFETCH(std::vector<std::string>, arguments);
        QFETCH(std::vector<std::string>, files);
        QFETCH(QString, simulate);
        QFETCH(bool, fast);
        QFETCH(bool, ok);
        const CommandLine line = ParseCommandLine(arguments);
        QCOMPARE(line.ok(), ok);
        if (!ok) return;
        QCOMPARE(line.arguments, files);
        // Compares presence first: the value may be read only when the option was given.
        QCOMPARE(line.device.simulate.has_value(), !simulate.isEmpty());
        if (line.device.simulate) QCOMPARE(QString::fromStdString(*line.device.simulate), simulate);
        QCOMPARE(line.device.fast, fast);
    }

    // The vendor IDs of Keyferry.ini reach the link, and a simulated keypad shows itself under them.
    void usbSettingsComeFromKeyferryIni() {
        QTemporaryDir temp;
        const fs::path ini = fs::path(temp.path().toStdString()) / "Keyferry.ini";
        // The temporary stream closes the file at the end of the statement, before ReadUsbSettings
        // opens it.
        std::ofstream(ini) << "[CONFIGURATION]\r\nDownloadMode=1\r\n[USB]\r\nKeypadVendorId=0x1234\r\n"
                              "LegacyVendorIdA=0x10000\r\n";
        const link::UsbSettings usb = ReadUsbSettings(ini);
        QCOMPARE(usb.KeypadVendorId, std::uint16_t{0x1234});
        // 0x10000 is 65536, one more than 16 bits can hold. The default is used instead of a
        // truncated value, which would be 0.
        QCOMPARE(usb.LegacyVendorIdA, link::kDefaultLegacyVendorIdA); // out of range
        // A file that does not exist gives the defaults as well, not an error.
        QCOMPARE(ReadUsbSettings(ini.parent_path() / "none.ini").KeypadVendorId,
                 link::kDefaultKeypadVendorId);

        CommandLine line = ParseCommandLine({"--simulate", "rk48", "--fast"});
        // The same settings go to the simulation and to the link. The RK48 is found below because
        // both use 0x1234; with the default on one side only, the IDs would not match.
        DeviceSide devices(line.device, usb, {});
        QVERIFY(devices.ok());
        QCOMPARE(devices.link().EnumerateDevices(false), link::DeviceKind::Rk48);
        // A setup that cannot be understood is reported through ok() and does not throw; Rig's
        // constructor relies on that to raise an exception with the error text.
        line.device.simulate = "rk48:nonsense";
        QVERIFY(!DeviceSide(line.device, usb, {}).ok());
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it for the test to link.
QTEST_MAIN(KeyferryWindowTest)
#include "KeyferryWindowTest.moc"
