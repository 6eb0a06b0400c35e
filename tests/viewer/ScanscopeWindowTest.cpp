/*
 * Runs a real ScanscopeWindow and compares its list lines, status panels, text box and saved files
 * with what is expected. Most input is sent to the native window handle and not to single
 * controls, so it passes through the window's own handling first, which is what logs keys and
 * clicks. Before each test init builds a new window and a new RecordingDesktop, and cleanup
 * destroys the window again; the temporary documents folder is shared by all tests.
 */
#include "viewer/forms/ScanscopeWindow.h"
#include "platform/services/PlatformWords.h"
#include "tests/viewer/RecordingDesktop.h"
#include "viewer/forms/HelpWindow.h"
#include "viewer/forms/ViewerListModel.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <memory>

using namespace keyloom::viewer;
using namespace keyloom::viewer::forms;

namespace {

using keyloom::viewer::testkit::RecordingDesktop;
namespace fs = std::filesystem;

// A key as the X11 platform delivers it: key code (Linux input code + 8), keysym, Qt key, text.
struct NativeKey {
    quint32 code;
    quint32 keysym;
    int key;
    QString text;
};

// The first number is the native code, here 38 for Linux input code 30.
const NativeKey kA{38, 0x61, Qt::Key_A, "a"};
const NativeKey kKpEnter{104, 0xFF8D, Qt::Key_Enter, "\r"};
const NativeKey kLeftShift{50, 0xFFE1, Qt::Key_Shift, ""};
const NativeKey kCapsLock{66, 0xFFE5, Qt::Key_CapsLock, ""};
const NativeKey kTab{23, 0xFF09, Qt::Key_Tab, "\t"};

// Marker lines the window adds to the list when the key column changes its base.
const char* const kHex = "---------------- Hex -------------------------";
const char* const kDec = "---------------- Dec -------------------------";

} // namespace

class ScanscopeWindowTest : public QObject {
    Q_OBJECT

private:
    RecordingDesktop dialogs_;
    QTemporaryDir documents_;
    // Declared last, so it is destroyed before the dialogs and the folder it was given.
    std::unique_ptr<ScanscopeWindow> form_;

    // Finds a control by type and object name together, so a control of another type counts as
    // missing. It ends the whole program then, because QVERIFY's plain return does not fit a
    // function that returns a value.
    template <typename T> T* Find(const char* name) const {
        T* child = form_->findChild<T*>(name);
        if (!child) qFatal("no control %s", name);
        return child;
    }
    // Null until the native window exists, so it can be used only after init has shown the form.
    QWindow* Window() const { return form_->windowHandle(); }

    // Builds the event by hand to give it a native code and keysym, which the window needs to tell
    // keypad Enter from the main one. The modifiers are always empty, so a Shift state can only
    // come from an earlier press of Shift. The event is delivered before the call returns.
    void Send(QWindow* window, const NativeKey& k, bool down, bool repeat = false) {
        QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, k.key, Qt::NoModifier, k.code, k.keysym,
                        0, k.text, repeat);
        QCoreApplication::sendEvent(window, &event);
    }
    void Type(const NativeKey& k) {
        Send(Window(), k, true);
        Send(Window(), k, false);
    }
    // Events go to the top-level window, so the point has to be in the form's coordinates and not
    // the widget's.
    QPoint CentreOf(QWidget* widget) const { return widget->mapTo(form_.get(), widget->rect().center()); }
    void Click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(Window(), button, {}, CentreOf(widget));
    }

    QStringList Lines() const {
        // Lets pending events finish, so that the model is read in its final state.
        QCoreApplication::processEvents();
        QStringList lines;
        const ViewerListModel& model = form_->lines();
        for (int row = 0; row < model.rowCount(); ++row)
            lines << model.index(row).data().toString();
        return lines;
    }
    QStringList Status() const {
        QStringList texts;
        // The panels are named StatusPanel0 to StatusPanel6. The text behind qPrintable is a
        // temporary that lives until the end of the statement, long enough for Find.
        for (int i = 0; i < 7; ++i)
            texts << Find<QLabel>(qPrintable(QStringLiteral("StatusPanel%1").arg(i)))->text();
        return texts;
    }
    // Calls the slot directly, so no mouse event is involved in emptying the list.
    void Clear() {
        form_->onClearClicked();
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase() {
        // The offscreen platform cannot hint window sizes or raise windows, and says so every time.
        static QtMessageHandler previous = nullptr;
        // The earlier handler is kept in a static variable because a lambda with captures could
        // not be passed as a plain function pointer. Other messages still go to it, so Qt's
        // warnings stay in the test log.
        previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
                if (!text.startsWith("This plugin does not support")) previous(type, context, text);
            });
    }
    void init() {
        QVERIFY(documents_.isValid());
        // A new object drops the answer, the recorded dialog and the errors of the test before.
        dialogs_ = RecordingDesktop();
        dialogs_.documents = documents_.path().toStdString();
        // The one RecordingDesktop is passed three times because it implements the message boxes,
        // the file dialogs and the folders.
        form_ =
            std::make_unique<ScanscopeWindow>(dialogs_, dialogs_, dialogs_, TrackedKeyboard::LockReader{});
        form_->show();
        // Input and focus checks need a window that is really on screen, so a test starts only
        // once it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    void cleanup() { form_.reset(); }

    void startsLikeTheWindowItCopies() {
        QCOMPARE(form_->windowTitle(), QString("Korvell Scanscope  (US English)"));
        QVERIFY(Find<QRadioButton>("rbHexadecimal")->isChecked());
        QVERIFY(Find<QRadioButton>("rbAllCodes")->isChecked());
        QVERIFY(Find<QRadioButton>("rbMouseClicksOn")->isChecked());
        QVERIFY(Find<QListView>("ListBox1")->isVisible());
        QVERIFY(!Find<QPlainTextEdit>("Memo1")->isVisible());
        QVERIFY(Find<QListView>("ListBox1")->uniformItemSizes());
        QCOMPARE(Status(), QStringList(7, QString()));
        // The window creates this folder under the user's documents by itself; the save dialog
        // later starts in it.
        QVERIFY(QFileInfo(documents_.filePath("Korvell")).isDir());
        const char* const names[] = {"ToolBar1",
                                     "btnClear",
                                     "btnSave",
                                     "btnHelp",
                                     "btnExit",
                                     "HeaderControl1",
                                     "ListBox1",
                                     "Memo1",
                                     "Panel1",
                                     "Panel2",
                                     "Panel3",
                                     "lblShowKeyColumn",
                                     "rbHexadecimal",
                                     "rbDecimal",
                                     "rbAllCodes",
                                     "rbTextOnly",
                                     "rbMouseClicksOff",
                                     "rbMouseClicksOn",
                                     "StatusBar1",
                                     "StatusPanel6",
                                     "qt_toolbar_ext_button"};
        // Controls need an accessible name for screen readers. The last entry in the list is the
        // overflow button that Qt adds to a toolbar on its own.
        for (const char* name : names)
            QVERIFY2(!Find<QWidget>(name)->accessibleName().isEmpty(), name);
    }

    // Qt Test calls this first and then runs typedKeysShowTheirCodes once for each row, with init
    // and cleanup around each run.
    void typedKeysShowTheirCodes_data() {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<quint32>("keysym");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("lines");
        // The value types must match the columns exactly, which is why the codes have a u suffix
        // and the key is cast to int.
        QTest::newRow("a") << 38u << 0x61u << int(Qt::Key_A)
                           << QStringList{" 1c              41     a", "f0 1c            41"};
        QTest::newRow("keypad Enter")
            << 104u << 0xFF8Du << int(Qt::Key_Enter)
            << QStringList{" e0 5a           0d     Enter (kp)  VK_RETURN", "e0 f0 5a         0d"};
        QTest::newRow("Num Lock") << 77u << 0xFF7Fu << int(Qt::Key_NumLock)
                                  << QStringList{" 77              90     NumLock     VK_NUMLOCK",
                                                 "f0 77            90"};
        QTest::newRow("F7") << 73u << 0xFFC4u << int(Qt::Key_F7)
                            << QStringList{" 83              76     F7          VK_F7",
                                           "f0 83            76"};
        QTest::newRow("volume up") << 123u << 0x1008FF13u << int(Qt::Key_VolumeUp)
                                   << QStringList{" e0 32           af     Volume Up", "e0 f0 32         af"};
    }
    void typedKeysShowTheirCodes() {
        QFETCH(quint32, code);
        QFETCH(quint32, keysym);
        QFETCH(int, key);
        QFETCH(QStringList, lines);
        // The event has no text, so the "a" in the expected line has to come from the viewer's own
        // tables.
        Type({code, keysym, key, ""});
        QCOMPARE(Lines(), lines);
        auto* list = Find<QListView>("ListBox1");
        // The list moves its current row to the newest line.
        QCOMPARE(list->currentIndex().row(), lines.size() - 1);
    }

    void statusPanelsFollowTheKeys() {
        // The event itself says nothing of modifiers; the panel lights up because the window
        // tracks the press.
        Send(Window(), kLeftShift, true);
        QCOMPARE(Status(), (QStringList{"Shift", "", "", "", "", "", ""}));
        Send(Window(), kA, true);
        Send(Window(), kA, false);
        Send(Window(), kLeftShift, false);
        QCOMPARE(Status(), QStringList(7, QString()));
        // Pressed and released, yet Caps Lock stays on, so the A typed below is a capital without
        // Shift.
        Type(kCapsLock);
        // Left pressed on purpose: the "Ext" panel describes the latest key and goes out with the
        // next plain one.
        Send(Window(), kKpEnter, true);
        QCOMPARE(Status(), (QStringList{"", "", "", "Caps", "", "", "Ext"}));
        Type(kA);
        QCOMPARE(Lines(),
                 (QStringList{" 12              10     LShift      VK_SHIFT", " 1c              41     A",
                              "f0 1c            41", "f0 12            10",
                              " 58              14     CapsLock    VK_CAPITAL", "f0 58            14",
                              " e0 5a           0d     Enter (kp)  VK_RETURN", " 1c              41     A",
                              "f0 1c            41"}));
    }

    // A held key gives a make line for each repeat and a single break line at the end, as a PC
    // keyboard does. The release marked as a repeat must therefore be dropped: four events give
    // three lines.
    void heldKeyRepeatsItsMakeLine() {
        Send(Window(), kA, true);
        Send(Window(), kA, false, true); // the release Qt puts between repeats
        Send(Window(), kA, true, true);
        Send(Window(), kA, false);
        QCOMPARE(Lines(), (QStringList{" 1c              41     a", " 1c              41     a",
                                       "f0 1c            41"}));
    }

    void keysReachNoControl() {
        auto* list = Find<QListView>("ListBox1");
        list->setFocus();
        // Tab would move the focus if it reached the list, so an unchanged focus shows that the
        // window kept the key.
        Type(kTab);
        QCOMPARE(QApplication::focusWidget(), list);
        QCOMPARE(Lines(), (QStringList{" 0d              09     Tab         VK_TAB", "f0 0d            09"}));

        // Nor do shortcuts take them.
        auto* refresh = new QAction(form_.get());
        refresh->setShortcut(Qt::Key_F5);
        form_->addAction(refresh);
        QSignalSpy triggered(refresh, &QAction::triggered);
        Clear();
        // Unlike Send, this takes the path on which Qt looks for shortcuts. It gives no native
        // code, so the line comes from the toolkit key alone.
        QTest::keyClick(Window(), Qt::Key_F5);
        QCOMPARE(triggered.count(), 0);
        QCOMPARE(Lines(), (QStringList{" 03              74     F5          VK_F5", "f0 03            74"}));
        // The counterpart to the check above: in "Text Only" the same key does trigger the action,
        // which shows that the shortcut works and that the count of 0 meant something.
        Find<QRadioButton>("rbTextOnly")->setChecked(true);
        QTest::keyClick(Window(), Qt::Key_F5);
        QCOMPARE(triggered.count(), 1);
        Find<QRadioButton>("rbAllCodes")->setChecked(true);

        // With the help window in front, keys still go to the main list.
        form_->onHelpClicked();
        QVERIFY(QTest::qWaitForWindowExposed(&form_->help()));
        Clear();
        // Sent to the help window on purpose. The key must be logged in the main list, and Enter
        // must not close the help window. There is no release, hence one line.
        Send(form_->help().windowHandle(), kKpEnter, true);
        QVERIFY(form_->help().isVisible());
        QCOMPARE(Lines(), QStringList{" e0 5a           0d     Enter (kp)  VK_RETURN"});
        form_->help().onCloseClicked();
        QVERIFY(!form_->help().isVisible());
    }

    void keyColumnSwitchesBetweenHexAndDecimal() {
        // Without this the clicks on the radio buttons would add mouse lines between the expected
        // ones.
        Find<QRadioButton>("rbMouseClicksOff")->setChecked(true);
        Click(Find<QRadioButton>("rbDecimal"));
        Type(kA);
        Click(Find<QRadioButton>("rbDecimal")); // already selected: nothing new
        Click(Find<QRadioButton>("rbHexadecimal"));
        Type(kA);
        // A is 0x41, or 65 in decimal. The decimal break line ends in three blanks, which the
        // comparison includes.
        QCOMPARE(Lines(), (QStringList{kDec, " 1c              65     a", "f0 1c            65   ", kHex,
                                       " 1c              41     a", "f0 1c            41"}));
    }

    void mouseClicksAreLoggedAndStillAct() {
        Click(Find<QRadioButton>("rbDecimal"));
        // A radio button acts on release, so the press and the release are logged before the
        // marker of the new base.
        QCOMPARE(Lines(), (QStringList{" (e0 61)         --     L Button Down",
                                       " (e0 f0 61)      --     L Button Up", kDec}));
        QCOMPARE(Find<QListView>("ListBox1")->currentIndex().row(), 2);

        // Clear acts after its press and release were logged.
        Click(Find<QToolButton>("btnClear"));
        // If the release were logged after the button had acted, its line would still be here.
        QVERIFY(Lines().isEmpty());
    }

    void everyMouseButtonHasItsLine() {
        auto* list = Find<QListView>("ListBox1");
        const QPoint at = CentreOf(list);
        Click(list, Qt::RightButton);
        Click(list, Qt::MiddleButton);
        // The two presses overlap, so each release has to be told apart by the button that left
        // the mask and not by what is still held.
        QTest::mousePress(Window(), Qt::BackButton, {}, at);
        QTest::mousePress(Window(), Qt::ForwardButton, {}, at);
        QTest::mouseRelease(Window(), Qt::BackButton, {}, at);
        QTest::mouseRelease(Window(), Qt::ForwardButton, {}, at);
        // Qt counts 120 for one notch of a common wheel, so 240 forward reads as 02 and -120 as 01
        // back.
        QWheelEvent forward(at, Window()->mapToGlobal(at), {}, {0, 240}, Qt::NoButton, {}, Qt::NoScrollPhase,
                            false);
        QCoreApplication::sendEvent(Window(), &forward);
        QWheelEvent back(at, Window()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase,
                         false);
        QCoreApplication::sendEvent(Window(), &back);
        QCOMPARE(Lines(),
                 (QStringList{
                     " (e0 62)         --     R Button Down", " (e0 f0 62)      --     R Button Up",
                     " (e0 63)         --     Ctr Button Down", " (e0 f0 63)      --     Ctr Button Up",
                     " (e0 64)         --     Rev Button Down", " (e0 65)         --     Fwd Button Down",
                     " (e0 f0 64)      --     Rev Button Up", " (e0 f0 65)      --     Fwd Button Up",
                     " (94 02)         --     Wheel Move +Pos", " (95 01)         --     Wheel Move -Neg"}));
        Clear();
        // Qt Test sends a full click first and then the double-click, so four lines are expected,
        // with x2 in place of the second press.
        QTest::mouseDClick(Window(), Qt::LeftButton, {}, at);
        QCOMPARE(Lines(),
                 (QStringList{" (e0 61)         --     L Button Down", " (e0 f0 61)      --     L Button Up",
                              " (e0 61 x2)      --     L Button Dbl-click",
                              " (e0 f0 61)      --     L Button Up"}));
    }

    void mouseClicksOffLogsNothing() {
        Click(Find<QRadioButton>("rbMouseClicksOff"));
        // The click that turns logging off may itself be logged, so the list is emptied before the
        // real check.
        Clear();
        Click(Find<QListView>("ListBox1"));
        Click(Find<QRadioButton>("rbDecimal"));
        // The marker of the new base is no mouse line and still appears.
        QCOMPARE(Lines(), QStringList{kDec});
    }

    void textOnlyTypesIntoTheTextBox() {
        Find<QRadioButton>("rbMouseClicksOff")->setChecked(true);
        // Gives the list two lines to start with; the counts further down build on them.
        Type(kA);
        Click(Find<QRadioButton>("rbTextOnly"));
        auto* memo = Find<QPlainTextEdit>("Memo1");
        QVERIFY(memo->isVisible());
        QVERIFY(!Find<QListView>("ListBox1")->isVisible());
        QVERIFY(!Find<QHeaderView>("HeaderControl1")->isVisible());
        QVERIFY(!Find<QStatusBar>("StatusBar1")->isVisible());
        QVERIFY(!Find<QRadioButton>("rbDecimal")->isEnabled());
        QVERIFY(!Find<QLabel>("lblShowKeyColumn")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), memo);

        // Switched on so that the click on the text box below could be logged, which "Text Only"
        // has to prevent.
        Find<QRadioButton>("rbMouseClicksOn")->setChecked(true);
        Type(kA);
        Click(memo);
        Type({56, 0x62, Qt::Key_B, "b"});
        // The A typed before the switch is not in the text box; only keys from "Text Only" are.
        QCOMPARE(memo->toPlainText(), QString("ab"));
        QCOMPARE(Lines().size(), 2); // neither keys nor clicks reach the list

        Click(Find<QRadioButton>("rbAllCodes"));
        QVERIFY(Find<QListView>("ListBox1")->isVisible());
        QVERIFY(Find<QStatusBar>("StatusBar1")->isVisible());
        QVERIFY(Find<QRadioButton>("rbDecimal")->isEnabled());
        QCOMPARE(Status(), QStringList(7, QString()));
        QCOMPARE(Lines().size(), 2); // the click on "All Codes" came while still in "Text Only"
        // Logging works again after the return: a press and a release take the count from 2 to 4.
        Type(kA);
        QCOMPARE(Lines().size(), 4);
    }

    void savesTheListWithCrLf() {
        Type(kA);
        // Set before the save, since the dialog answers at once with this path.
        dialogs_.answer = fs::path(documents_.filePath("keys.txt").toStdString());
        form_->onSaveClicked();
        QVERIFY(dialogs_.asked);
        QCOMPARE(dialogs_.asked->title, std::string("Save Scanscope Data As"));
        QCOMPARE(dialogs_.asked->defaultExtension, std::string("txt"));
        QCOMPARE(dialogs_.asked->initialFolder, fs::path(documents_.filePath("Korvell").toStdString()));
        QCOMPARE(dialogs_.asked->filter,
                 std::string("Text files (*.txt)|*.txt|Log files (*.log)|*.log|All files (*.*)|*.*"));
        QFile saved(documents_.filePath("keys.txt"));
        // Opened without text mode, so Qt does not turn the CR LF pairs into plain line feeds on
        // reading.
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The last line ends in CR LF too.
        QCOMPARE(saved.readAll(), QByteArray(" 1c              41     a\r\nf0 1c            41\r\n"));
        QVERIFY(dialogs_.errors.empty());
    }

    void savesTheTextInTextOnlyMode() {
        Type(kA);
        Find<QRadioButton>("rbTextOnly")->setChecked(true);
        // Line feeds in the box become CR LF in the file, and the one already at the end gets no
        // second line break. The keys logged in the list must not appear in the file.
        Find<QPlainTextEdit>("Memo1")->setPlainText("one\ntwo\n");
        dialogs_.answer = fs::path(documents_.filePath("typed.txt").toStdString());
        form_->onSaveClicked();
        QFile saved(documents_.filePath("typed.txt"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("one\r\ntwo\r\n"));
    }

    void failedSaveIsReportedAndKeepsTheOldFile() {
        Type(kA);
        // The folder "missing" does not exist, so the file cannot be written.
        dialogs_.answer = fs::path(documents_.filePath("missing/keys.txt").toStdString());
        form_->onSaveClicked();
        QCOMPARE(dialogs_.errors.size(), std::size_t{1});
        // The message has to name the file that could not be saved.
        QVERIFY(dialogs_.errors.front().find("keys.txt") != std::string::npos);

        dialogs_.answer.reset(); // cancelled: nothing written, nothing said
        form_->onSaveClicked();
        QCOMPARE(dialogs_.errors.size(), std::size_t{1});
    }

    void widthStaysPut() {
        // Asks for a new width and height at once: the width, frame included, must stay at its
        // constant while the height is accepted.
        form_->resize(800, 600);
        QCoreApplication::processEvents();
        QCOMPARE(form_->frameGeometry().width(), ScanscopeWindow::kOuterWidth);
        QCOMPARE(form_->height(), 600);
        auto* list = Find<QListView>("ListBox1");
        const int listHeight = list->height();
        form_->resize(417, 700);
        QCoreApplication::processEvents();
        // From 600 to 700 the window grows by 100, and the list takes up the whole gain.
        QCOMPARE(list->height(), listHeight + 100);
    }

    void helpWindowShowsTheNotes() {
        form_->onHelpClicked();
        HelpWindow& help = form_->help();
        QVERIFY(help.isVisible());
        // The program's file as this platform names it: "Scanscope.exe" on Windows.
        const QString program = QString::fromStdString(keyloom::platform::ProgramFileName("Scanscope"));
        QCOMPARE(help.windowTitle(), "About Korvell " + program);
        const QString notes = help.findChild<QPlainTextEdit*>("Memo1")->toPlainText();
        for (const QString& heading :
             {program + " Notes:", QString("Mouse Notes:"), QString("Keyloom Notes:")}) {
            // A heading is followed by a row of dashes of its own length, 12 for "Mouse Notes:".
            // The program heading varies with the platform, so the dashes are worked out from its
            // size.
            QVERIFY2(notes.contains(heading + '\n' + QString(heading.size(), '-') + '\n'),
                     qPrintable(heading));
        }
        QVERIFY(notes.contains("LWin, RWin, PrintScreen, Alt-Tab, Pause"));
        // Clicked on the widget itself, since the button belongs to the help window and Click aims
        // at the main one.
        QTest::mouseClick(help.findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
        QVERIFY(!help.isVisible());
    }

    void exitClosesTheWindow() {
        Click(Find<QToolButton>("btnExit"));
        QVERIFY(!form_->isVisible());
    }
};

// Supplies main with a QApplication. The test class is defined in a source file and not in a
// header, so its generated moc code has to be included after it.
QTEST_MAIN(ScanscopeWindowTest)
#include "ScanscopeWindowTest.moc"
