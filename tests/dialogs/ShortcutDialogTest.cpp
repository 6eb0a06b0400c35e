/*
 * These tests run the shortcut wizard against a fake desktop and a writer that records links
 * instead of saving them. Key events sent to the shortcut box become a captured hot key, shown as
 * text and readable as a 16-bit word. The Create button combines that key with the target file and
 * the hint into a link for the writer, then reports the outcome through the fake's message list.
 * Before each test the fakes are reset and a new wizard is built on them, so the recorded links
 * and messages belong to that test alone.
 */
#include "editor/dialogs/ShortcutWizard.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/dialogs/FakeDesktop.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using keyloom::editor::dialogs::ShortcutWizard;
using keyloom::editor::dialogs::testkit::FakeDesktop;
using keyloom::editor::tools::ShortcutResult;
using keyloom::editor::tools::testkit::RecordingWriter;

class ShortcutDialogTest : public QObject {
    Q_OBJECT

private:
    template <typename T> T* Find(const char* name) { return FindControl<T>(dialog.get(), name); }
    void Open() { QVERIFY(ShowAndWait(dialog.get())); }
    // A key pressed and released in the shortcut box, as the window system delivers it.
    void Stroke(int key, Qt::KeyboardModifiers modifiers, const QString& text, bool releaseHasText = true) {
        auto* box = Find<QLineEdit>("edShortcut");
        // The events are built by hand because the table needs texts that do not match the key,
        // and releases without text. sendEvent() delivers at once, so events on the stack are
        // enough.
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, releaseHasText ? text : QString());
        QCoreApplication::sendEvent(box, &release);
    }
    // Demands exactly one message since the list was last emptied, so a test that expects a second
    // one has to clear the list first.
    void ExpectOnlyMessage(bool error, const char* text) {
        const auto& shown = platform.messages.shown;
        QCOMPARE(shown.size(), std::size_t{1});
        QCOMPARE(shown[0].error, error);
        QCOMPARE(QString::fromStdString(shown[0].text), QString(text));
    }

    // The fakes are declared before the wizard, which is built on them, so they are destroyed
    // after it.
    FakeDesktop platform;
    RecordingWriter writer;
    std::unique_ptr<ShortcutWizard> dialog;

private slots:
    void init() {
        platform = FakeDesktop();
        writer = RecordingWriter();
        // The fake desktop serves twice, through its message list and as the platform itself. The
        // places give the program folder, the program name and the folder for links; the last
        // argument is where the file chooser starts.
        dialog = std::make_unique<ShortcutWizard>(
            platform.messages, platform, writer,
            keyloom::editor::tools::ShortcutPlaces{"/opt/keyloom/bin", "Keyferry", "/home/ann/Desktop"},
            "/home/ann/Documents/Korvell/KeyloomRKxx/Macro_Files");
    }

    void opensEmpty() {
        Open();
        QCOMPARE(dialog->windowTitle(), QString("Shortcut Wizard"));
        // The texts show whole: the instructions without scrolling, each caption clear of its field.
        QCOMPARE(dialog->width(), 480);
        QVERIFY(dialog->height() >= 449);
        // A scroll bar maximum of 0 means there is nothing to scroll to, so the whole text fits.
        QCOMPARE(Find<QPlainTextEdit>("Memo1")->verticalScrollBar()->maximum(), 0);
        // Each caption must end more than 4 pixels before its field begins.
        for (const auto& [caption, field] :
             {std::pair{"lblCkdFile", "edCkdFile"}, {"lblHint", "edHint"}, {"lblShortcut", "edShortcut"}})
            QVERIFY2(Find<QWidget>(caption)->geometry().right() + 4 < Find<QWidget>(field)->geometry().left(),
                     caption);
        QVERIFY(Find<QLineEdit>("edCkdFile")->text().isEmpty());
        QVERIFY(Find<QLineEdit>("edShortcut")->text().isEmpty());
        QCOMPARE(Find<QLineEdit>("edHint")->text(), QString("My shortcut comment (hint)"));
        QVERIFY(Find<QPlainTextEdit>("Memo1")->isReadOnly());
    }

    // Each row gives a key stroke, the text the box must show and the hot key word. The low byte
    // of the word is the key, the high byte the modifiers: Shift 1, Ctrl 2, Alt 4. So Ctrl + Alt +
    // A is 0x0641, with 2 + 4 = 6 above the key code 0x41.
    void shortcutBox_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("releaseHasText");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("word");
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier,
                  alt = Qt::AltModifier, keypad = Qt::KeypadModifier;
        QTest::newRow("a") << int(Qt::Key_A) << none << "a" << true << "Ctrl + Alt + A" << 0x0641;
        // Shift is dropped for a character key: the result is the same as for a plain "a".
        QTest::newRow("Shift+a") << int(Qt::Key_A) << shift << "A" << true << "Ctrl + Alt + A" << 0x0641;
        // Qt reports the shifted character as the key, so "!" has to be traced back to the 1 key
        // that types it.
        QTest::newRow("Shift+1") << int(Qt::Key_Exclam) << shift << "!" << true << "Ctrl + Alt + 1" << 0x0631;
        QTest::newRow(":") << int(Qt::Key_Colon) << shift << ":" << true << "Ctrl + Alt + ;" << 0x06BA;
        // Only the keypad modifier separates this row from the next. The keypad digit stays
        // without modifiers, while the digit in the main row gets Ctrl + Alt.
        QTest::newRow("keypad 5") << int(Qt::Key_5) << keypad << "5" << true << "Num 5" << 0x0065;
        QTest::newRow("5") << int(Qt::Key_5) << none << "5" << true << "Ctrl + Alt + 5" << 0x0635;
        // Function keys keep the modifiers actually held: Ctrl 2 and Shift 1 make 0x03, and F12
        // alone below has 0x00.
        QTest::newRow("Ctrl+Shift+F5")
            << int(Qt::Key_F5) << (ctrl | shift) << "" << true << "Ctrl + Shift + F5" << 0x0374;
        QTest::newRow("F12") << int(Qt::Key_F12) << none << "" << true << "F12" << 0x007B;
        // Shift gives way to Ctrl + Alt here too. The high byte 0x0E is 0x06 plus 0x08, the mark
        // of an extended key.
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << shift << "" << true << "Ctrl + Alt + Page Up"
                                 << 0x0E21;
        // Pause cannot be a hot key: the box ends up empty and the word 0, even though
        // shortcutBox() strokes Q first.
        QTest::newRow("Pause") << int(Qt::Key_Pause) << none << "" << true << "" << 0;
        // With Ctrl held the text is the control character 0x02, so the letter has to come from
        // the key code.
        QTest::newRow("Ctrl+Alt+b types a control character")
            << int(Qt::Key_B) << (ctrl | alt) << "\x02" << true << "Ctrl + Alt + B" << 0x0642;
        QTest::newRow("release without text")
            << int(Qt::Key_Slash) << none << "/" << false << "Ctrl + Alt + /" << 0x06BF;
    }

    void shortcutBox() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(bool, releaseHasText);
        QFETCH(QString, shown);
        QFETCH(int, word);
        Open();
        Stroke(Qt::Key_Q, Qt::NoModifier, "q"); // replaced by what follows
        Stroke(key, Qt::KeyboardModifiers(modifiers), text, releaseHasText);
        QCOMPARE(Find<QLineEdit>("edShortcut")->text(), shown);
        // Checks the captured key as well as the text, since the word is what a link carries.
        QCOMPARE(int(keyloom::editor::tools::HotKeyWord(dialog->capturedHotKey())), word);
    }

    void releaseCountsAsTheSamePhysicalKey() {
        // Num Lock went off while keypad 5 was down: X11 releases it as Clear, without a character.
        Open();
        auto* box = Find<QLineEdit>("edShortcut");
        // Both events carry the native scan code 84, while key, native key and text differ. The
        // scan code is what ties the release to the press, so the captured key stays keypad 5.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_5, Qt::KeypadModifier, 84, 0xffb5, 0, "5");
        QCoreApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Clear, Qt::KeypadModifier, 84, 0xff9d, 0, "");
        QCoreApplication::sendEvent(box, &release);
        QCOMPARE(box->text(), QString("Num 5"));
        QCOMPARE(int(keyloom::editor::tools::HotKeyWord(dialog->capturedHotKey())), 0x0065);
    }

    void typingShowsOnlyWhatTheRulesWrite() {
        Open();
        auto* box = Find<QLineEdit>("edShortcut");
        box->setFocus();
        // An ordinary line edit would now hold "xyz"; here each stroke replaces the one before, so
        // the last letter remains.
        QTest::keyClicks(box, "xyz");
        QCOMPARE(box->text(), QString("Ctrl + Alt + Z"));
        // Letting go of a modifier on its own must not disturb the captured key.
        QTest::keyRelease(box, Qt::Key_Shift);
        QCOMPARE(box->text(), QString("Ctrl + Alt + Z"));
    }

    void createMakesADownloadShortcutAndCloses() {
        Open();
        QTest::keyClicks(Find<QLineEdit>("edCkdFile"), "/home/ann/My Files/Office.CKD");
        auto* hint = Find<QLineEdit>("edHint");
        // The box opens with a default hint, and typed text would be added to it.
        hint->clear();
        QTest::keyClicks(hint, "Download the office keys");
        Stroke(Qt::Key_A, Qt::NoModifier, "a");
        QTest::mouseClick(Find<QPushButton>("btnCreate"), Qt::LeftButton);
        QCOMPARE(writer.saved.size(), std::size_t{1});
        const auto& link = writer.saved[0];
        QCOMPARE(link.target.string(), std::string("/opt/keyloom/bin/Keyferry"));
        // The path contains a space, yet it is handed over as a single argument without quotes.
        QCOMPARE(link.arguments, std::vector<std::string>{"/home/ann/My Files/Office.CKD"});
        QCOMPARE(link.description, std::string("Download the office keys"));
        QCOMPARE(int(link.hotKey), 0x0641);
        // The link takes its name from the target file, with the extension replaced, and goes to
        // the desktop folder: Office.CKD becomes Office.lnk.
        QCOMPARE(link.linkFile.string(), std::string("/home/ann/Desktop/Office.lnk"));
        ExpectOnlyMessage(false, "Success!");
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }

    void failuresKeepTheWizardOpen() {
        Open();
        QTest::mouseClick(Find<QPushButton>("btnCreate"), Qt::LeftButton);
        ExpectOnlyMessage(true, "Choose a target file first: the Target File box is empty.");
        QVERIFY(writer.saved.empty());
        QVERIFY(dialog->isVisible());

        // Without this the first message would still be listed and the next check for a single
        // message would fail.
        platform.messages.shown.clear();
        writer.result = ShortcutResult::SaveFailed;
        // The name need not end in .ckd: notes.txt passes the target check and gets as far as the
        // writer, which then reports the failure.
        Find<QLineEdit>("edCkdFile")->setText("/home/ann/notes.txt");
        QTest::mouseClick(Find<QPushButton>("btnCreate"), Qt::LeftButton);
        ExpectOnlyMessage(
            true,
            "Could not make shortcut!\rThe shortcut file /home/ann/Desktop/notes.lnk could not be written.");
        QVERIFY(dialog->isVisible());
    }

    void chooseTargetFile() {
        Open();
        platform.chosenFile = "/home/ann/Macro_Files/MouseClicks.ckd";
        QTest::mouseClick(Find<QPushButton>("btnChooseShortcutCKD"), Qt::LeftButton);
        QCOMPARE(Find<QLineEdit>("edCkdFile")->text(), QString("/home/ann/Macro_Files/MouseClicks.ckd"));
        QCOMPARE(platform.chooserFolders,
                 std::vector<std::string>{"/home/ann/Documents/Korvell/KeyloomRKxx/Macro_Files"});
        QCOMPARE(platform.lastDialog.filter, std::string("CKD Files (*.CKD)|*.CKD|All Files (*.*)|*.*"));
        QCOMPARE(platform.lastDialog.filterIndex, 2);
        // An empty choice stands for a cancelled file dialog; the path chosen before must remain
        // in the box.
        platform.chosenFile.reset();
        QTest::mouseClick(Find<QPushButton>("btnChooseShortcutCKD"), Qt::LeftButton);
        QCOMPARE(Find<QLineEdit>("edCkdFile")->text(), QString("/home/ann/Macro_Files/MouseClicks.ckd"));
    }

    void reopeningStartsAfresh() {
        Open();
        Find<QLineEdit>("edCkdFile")->setText("/home/ann/Office.ckd");
        Find<QLineEdit>("edHint")->setText("changed");
        // Leaves a captured key behind as well as text, so the reopening below has both to clear.
        Stroke(Qt::Key_F5, Qt::ControlModifier, "");
        QTest::mouseClick(Find<QPushButton>("btnCancel"), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        Open();
        QVERIFY(Find<QLineEdit>("edCkdFile")->text().isEmpty());
        QVERIFY(Find<QLineEdit>("edShortcut")->text().isEmpty());
        QCOMPARE(Find<QLineEdit>("edHint")->text(), QString("My shortcut comment (hint)"));
        // An empty box is not enough: a key left over from the cancelled showing would end up in
        // the next link.
        QCOMPARE(int(keyloom::editor::tools::HotKeyWord(dialog->capturedHotKey())), 0);
    }
};

// Defines main(), so these tests form a program of their own, and creates the QApplication before
// any wizard is built.
QTEST_MAIN(ShortcutDialogTest)
#include "ShortcutDialogTest.moc"
