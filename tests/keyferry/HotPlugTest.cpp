// Keyferry's window over hidapi while a keypad of keypad-emulator comes and goes. ctest runs it as
//   keypad-emulator --plug-after 2000 --unplug-after 2000 rk48 -- keyferry_hotplug_tests
#include "tests/keyferry/KeyferryRig.h"

#include "downloader/forms/KeyferryWindow.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTest>

using namespace keyloom;
using namespace keyloom::downloader;
using namespace keyloom::downloader::forms;
using namespace keyloom::downloader::forms::testkit;

class HotPlugTest : public QObject {
    Q_OBJECT

private slots:
    void keypadComesAndGoesWithoutAClick() {
        // In a plain run nothing would plug and unplug a keypad, so the waits below would run out
        // and the test would fail.
        if (qEnvironmentVariableIsEmpty("UMOCKDEV_DIR")) QSKIP("runs under keypad-emulator");
        QTemporaryDir temp;
        const fs::path root = temp.path().toStdString();
        fs::create_directories(root / "program");
        // The default options name no simulated keypads, so the link looks at the devices hidapi
        // reports. The callback keeps timers and repaints going, yet leaves mouse and key events
        // queued.
        DeviceSide devices(DeviceOptions{}, {},
                           [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
        FakePrompts prompts;
        FakeDrives drives;
        FakeLauncher launcher;
        TempDocuments documents(root);
        const platform::ProgramFolders program{root / "program", root / "program", std::string()};
        // The services are declared before the window, so they are destroyed after it.
        KeyferryWindow form({devices.link(), drives, prompts, prompts, launcher},
                            PrepareKeyferryFolders(program, documents));
        form.start({});
        form.show();
        auto* box = form.findChild<QPlainTextEdit*>(QStringLiteral("memoKeypad"));
        const auto keypad = [box] { return box->toPlainText(); };
        QTRY_VERIFY_WITH_TIMEOUT(keypad().contains(QStringLiteral("No Quorix found!")), 5000);
        // From here on the box changes in place: it never shows empty.
        int blanks = 0;
        // Connected once the first text is there, so an empty box during start-up does not count.
        // A clear followed by a new text would add 1 here, though both waits would still pass.
        QObject::connect(box, &QPlainTextEdit::textChanged, [&] { blanks += keypad().isEmpty(); });
        QTRY_VERIFY_WITH_TIMEOUT(keypad().contains(QStringLiteral("KEYPAD found: Korvell Quorix RK48.")),
                                 5000);
        // The same words as at the start, but waited for after the RK48 line was seen, so they
        // show that the unplugging was noticed.
        QTRY_VERIFY_WITH_TIMEOUT(keypad().contains(QStringLiteral("No Quorix found!")), 5000);
        QVERIFY(prompts.messages.empty());
        QCOMPARE(blanks, 0);
    }
};

QTEST_MAIN(HotPlugTest)
#include "HotPlugTest.moc"
