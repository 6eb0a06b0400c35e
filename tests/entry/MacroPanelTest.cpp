// The macro editing in the real main window, offscreen: on-screen keys, typing into a grid, the code
// buttons and menus, the key menu, the erase buttons and the level tabs, read back from the window.
#include "editor/forms/EditorWindow.h"
#include "editor/forms/HostKeys.h"
#include "editor/forms/MacroGridWidget.h"
#include "tests/editor/MainWindowFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace keyloom;
using namespace keyloom::editor;
using editor::test::ScriptedPlatform;

// The tests find controls by object name, work them with mouse and key events or by triggering
// actions, and compare what the labels, grids and stored codes then hold. Messages the window
// would show land in fake->log, and answers for file dialogs are queued in fake->files beforehand.
// Renaming a control in the window therefore breaks the tests that look it up.
class MacroPanelTest : public editor::test::MainWindowFixture {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function and each data row, so no codes,
    // undo steps or log entries carry over between them.
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void keysCarryTheirTagCaptionAndShade_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("shaded");
        QTest::newRow("Esc") << "keyEsc" << 1 << "Esc" << false;
        // The doubled ampersand is Qt's escape: a single one would mark a shortcut letter, so
        // "7&&" is drawn as "7&".
        QTest::newRow("7") << "keyNum7" << 8 << "7&&" << false;
        QTest::newRow("backslash") << "keyBSlash" << 43 << "\\ |" << false;
        QTest::newRow("Caps") << "keyCaps" << 58 << "   Caps" << false;
        QTest::newRow("right Shift") << "keyRShift" << 54 << "Shift" << true;
        QTest::newRow("left Alt") << "keyLAlt" << 56 << "Alt" << true;
        QTest::newRow("Home") << "keyHome" << 91 << "Home" << true;
        QTest::newRow("Backspace") << "keyBackspace" << 14 << "Backspace" << true;
        QTest::newRow("keypad 7") << "kp7" << 71 << "7" << true;
        QTest::newRow("keypad Enter") << "kpEnter" << 86 << "Ent" << true;
        QTest::newRow("F24") << "keyF24" << 115 << "F24" << false;
        QTest::newRow("Menu") << "keyMenu" << 103 << "Menu" << false;
        QTest::newRow("Space") << "keySpace" << 57 << "" << false;
    }
    void keysCarryTheirTagCaptionAndShade() {
        QFETCH(QString, name);
        auto* key = form->findChild<QPushButton*>(name);
        // findChild gives null for a wrong name or type, so a missing key fails here with its name
        // instead of crashing below.
        QVERIFY2(key, qPrintable(name));
        QTEST(key->property("Tag").toInt(), "tag");
        QTEST(key->text(), "caption");
        QTEST(key->property("shaded").toBool(), "shaded");
    }

    // On another host layout the keys show what they type there and still enter the same codes; the
    // grid keeps the codes' names and its hint says what they type.
    void keysAndGridHintsFollowTheHostLayout() {
        // Writing to the definition directly tells the window nothing; the Refresh after it brings
        // captions, tips and hints up to date.
        form->controller().definition().Host_Keyboard_Layout = "de";
        form->controller().Refresh();
        QPushButton* y = Button("keyY");
        QCOMPARE(y->text(), QStringLiteral("Z"));
        QCOMPARE(y->accessibleName(), QStringLiteral("Z"));
        QVERIFY2(y->toolTip().startsWith(QStringLiteral("Enters y (35)\nTypes z, Shift Z")),
                 qPrintable(y->toolTip()));
        // The slash is no separator but what Shift+7 types on a German keyboard, with { on AltGr.
        // Thin spaces part the three characters in the caption, and plain spaces replace them in
        // the accessible name.
        QCOMPARE(Button("keyNum7")->text(), QStringLiteral("7\u2009/\u2009{"));
        QCOMPARE(Button("keyNum7")->accessibleName(), QStringLiteral("7 / {"));
        Click("keyY");
        QCOMPARE(Level(1), (std::vector<std::uint8_t>{0x35}));
        QTableWidgetItem* cell = Grid(1)->item(0, 0);
        QCOMPARE(cell->text(), QStringLiteral("y"));
        QVERIFY(cell->toolTip().startsWith(QStringLiteral("Types z, Shift Z")));
        QCOMPARE(cell->data(Qt::AccessibleDescriptionRole).toString(), cell->toolTip());

        form->controller().definition().Host_Keyboard_Layout = "";
        form->controller().Refresh();
        QCOMPARE(y->text(), QStringLiteral("Y"));
        QCOMPARE(Button("keyNum7")->text(), QStringLiteral("7&&"));
        // The cell pointer was fetched before the Refresh, so this relies on the grid updating its
        // items in place rather than replacing them.
        QVERIFY(cell->toolTip().startsWith(QStringLiteral("Types y, Shift Y")));
    }

    // The preview follows each edit and undo and warns of a macro that ends with Shift held; Play, from
    // its button or Alt+P, types the text into its box one step at a time.
    void previewFollowsTheMacroAndPlays() {
        auto* text = form->findChild<QPlainTextEdit*>(QStringLiteral("memoPreviewText"));
        auto* warnings = form->findChild<QPlainTextEdit*>(QStringLiteral("memoPreviewWarnings"));
        auto* timeline = form->findChild<QTreeWidget*>(QStringLiteral("listboxTimeline"));
        QPushButton* play = Button("btnPlay");
        QVERIFY(text && warnings && timeline && play);
        // An empty macro has nothing to play, so the button starts out disabled.
        QVERIFY(!play->isEnabled());
        QCOMPARE(warnings->toPlainText(), QStringLiteral("No warnings."));
        QCOMPARE(Text("lblPreviewHeader"), QStringLiteral("Key 1, Level 1 with the English (US) layout"));

        Click("keyLShift");
        Click("keyH");
        QCOMPARE(text->toPlainText(), QStringLiteral("H"));
        QVERIFY(warnings->toPlainText().startsWith(
            QStringLiteral("Still held down when the macro ends: L Shift.")));
        QCOMPARE(warnings->accessibleDescription(), warnings->toPlainText());
        // Each code has its own row, the Shift press included; column 1 names the event and column
        // 2 holds the text it types.
        QCOMPARE(timeline->topLevelItemCount(), 2);
        QCOMPARE(timeline->topLevelItem(0)->text(1), QStringLiteral("L Shift down"));
        QCOMPARE(timeline->topLevelItem(1)->text(2), QStringLiteral("H"));
        // The same on-screen key enters the release this time, because Shift is still down at the
        // end of the macro. That also ends the warning.
        Click("keyLShift");
        Click("keyI");
        QCOMPARE(text->toPlainText(), QStringLiteral("Hi"));
        QVERIFY(!warnings->toPlainText().contains(QStringLiteral("Still held")));
        QCOMPARE(Text("lblPreviewTime"), QStringLiteral("Total time: 8 ms"));
        form->controller().Undo();
        QCOMPARE(text->toPlainText(), QStringLiteral("H"));
        // Puts the last key back so that playback below has both letters to type.
        form->controller().Redo();

        QStringList seen; // the box's text at each change, and the button's caption then
        // Connected after the editing is done, so the list holds just the changes that playback
        // makes.
        connect(text, &QPlainTextEdit::textChanged, this,
                [&] { seen << text->toPlainText() + QStringLiteral(" / ") + play->text(); });
        QVERIFY(play->isEnabled());
        QCOMPARE(play->accessibleName(), QStringLiteral("Play"));
        const QTreeWidgetItem* current = timeline->currentItem();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
        // The caption is "Play" before playback starts as well, so waiting for it alone could
        // succeed at once; a recorded change proves that playback has begun.
        QTRY_VERIFY(!seen.isEmpty() && play->text() == QStringLiteral("Play"));
        // The box is emptied first, with the caption already at "Stop". The two Shift steps type
        // nothing and so add no entry, leaving three changes for four steps.
        QCOMPARE(seen, QStringList({" / Stop", "H / Stop", "Hi / Stop"}));
        QCOMPARE(text->toPlainText(), QStringLiteral("Hi"));
        // Row 3 is the last of the four steps, the "i", and stays marked when playback ends.
        QCOMPARE(timeline->selectedItems(), QList<QTreeWidgetItem*>({timeline->topLevelItem(3)}));
        // Marked, not made current: a screen reader's focus stays where the keyboard's is.
        QCOMPARE(timeline->currentItem(), current);
    }

    void onScreenKeysEnterCodesAndShowTheModifiers() {
        Click("keyLShift");
        QVERIFY(Picture("imgLShiftDown")->isVisibleTo(form.get()));
        QVERIFY(!Picture("imgLShiftUp")->isVisibleTo(form.get()));
        Click("keyA");
        Click("keyLShift");
        Click("ledCapsLock");
        // The letter is named "A" because Shift is down at that point; the same code without Shift
        // reads "a".
        QCOMPARE(Cells(1), QStringList({"L Shift Dn", "A", "L Shift Up", "Caps Lock"}));
        // Four cells but five bytes, since the Shift release takes two of them.
        QCOMPARE(Text("lblLengthOfMacro1"), QStringLiteral("Length of key data = 5 of 220"));
        QCOMPARE(Text("lblModified"), QStringLiteral("Modified"));
        QVERIFY(!Picture("imgLShiftDown")->isVisibleTo(form.get()));
        QVERIFY(Button("ledCapsLock")->styleSheet().contains(QStringLiteral("#adff2f")));
        QVERIFY(Grid(1)->hasFocus());
        // Row times eight plus column gives the cell number; 4 is the empty cell after the four
        // codes, where the next code goes.
        QCOMPARE(Grid(1)->currentRow() * 8 + Grid(1)->currentColumn(), 4);
    }

    void typingIntoTheGrid() {
        auto* grid = Grid(1);
        grid->setFocus();
        // As the host sends them, Shift held down with its key repeat while A is typed.
        SendKey(grid, QEvent::KeyPress, Qt::Key_Shift, {}, Qt::ShiftModifier);
        // The repeated press, and the repeated release below, must enter nothing; otherwise the
        // level would hold more than one Shift press or an early release.
        SendKey(grid, QEvent::KeyPress, Qt::Key_Shift, {}, Qt::ShiftModifier, true);
        SendKey(grid, QEvent::KeyPress, Qt::Key_A, QStringLiteral("A"), Qt::ShiftModifier);
        SendKey(grid, QEvent::KeyRelease, Qt::Key_Shift, {}, Qt::ShiftModifier, true);
        // Releasing a letter enters nothing, whereas the last release of Shift enters F0 12.
        SendKey(grid, QEvent::KeyRelease, Qt::Key_A, QStringLiteral("A"), Qt::ShiftModifier);
        SendKey(grid, QEvent::KeyRelease, Qt::Key_Shift, {}, Qt::NoModifier);
        // The character * is found on the key it shares with 8, giving 3E. Shift is not pressed on
        // the host, so no Shift codes are added and the cell reads "8".
        QTest::keyClick(grid, Qt::Key_Asterisk);
        QTest::keyClick(grid, Qt::Key_Tab);
        // Alt pressed and released by itself leaves no code: the expected bytes end with the Tab's
        // 0D.
        QTest::keyClick(grid, Qt::Key_Alt);
        QCOMPARE(Level(1), (std::vector<std::uint8_t>{0x12, 0x1C, 0xF0, 0x12, 0x3E, 0x0D}));
        QCOMPARE(Cells(1), QStringList({"L Shift Dn", "A", "L Shift Up", "8", "Tab"}));
        QVERIFY(grid->hasFocus()); // Tab did not move the focus

        QTest::keyClick(grid, Qt::Key_Left); // the grid moves its own selection
        QCOMPARE(grid->currentColumn(), 4);
        // Backspace erases the cell before the selection, not the selected one: with "Tab"
        // selected at 4, the "8" at 3 goes and the selection moves to 3 with the "Tab".
        QTest::keyClick(grid, Qt::Key_Backspace);
        QCOMPARE(Cells(1), QStringList({"L Shift Dn", "A", "L Shift Up", "Tab"}));
        QCOMPARE(grid->currentColumn(), 3);
    }

    // A press becomes either a character or a key code, and the other field is 0. Printable text
    // goes as a character, so that the case typed is kept; the remaining keys go as Windows
    // virtual-key codes.
    void hostKeysBecomeKeyCodesOrCharacters_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<uint>("character");
        QTest::newRow("letter") << int(Qt::Key_A) << "a" << 0 << uint('a');
        QTest::newRow("shifted letter") << int(Qt::Key_A) << "A" << 0 << uint('A');
        // With Ctrl held the text is a control character, not something typed, so the key code is
        // used. Enter, Tab, Backspace, Esc and Delete bring such text too.
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << "\x01" << 0x41 << 0u;
        QTest::newRow("space") << int(Qt::Key_Space) << " " << 0 << uint(' ');
        // HostKeyDown is given just the key and its text, so a keypad digit comes out the same as
        // one from the main row.
        QTest::newRow("keypad 5") << int(Qt::Key_5) << "5" << 0 << uint('5');
        QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << 0x0D << 0u;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "\r" << 0x0D << 0u;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << "\t" << 0x09 << 0u;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "\b" << 0x08 << 0u;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << "\x1b" << 0x1B << 0u;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << "\x7f" << 0x2E << 0u;
        QTest::newRow("Shift") << int(Qt::Key_Shift) << "" << 0x10 << 0u;
        QTest::newRow("Ctrl") << int(Qt::Key_Control) << "" << 0x11 << 0u;
        QTest::newRow("AltGr") << int(Qt::Key_AltGr) << "" << 0x12 << 0u;
        QTest::newRow("Meta") << int(Qt::Key_Meta) << "" << 0x5B << 0u;
        QTest::newRow("right Super") << int(Qt::Key_Super_R) << "" << 0x5C << 0u;
        QTest::newRow("Menu") << int(Qt::Key_Menu) << "" << 0x5D << 0u;
        QTest::newRow("Print") << int(Qt::Key_Print) << "" << 0x2C << 0u;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << "" << 0x22 << 0u;
        QTest::newRow("F1") << int(Qt::Key_F1) << "" << 0x70 << 0u;
        QTest::newRow("F24") << int(Qt::Key_F24) << "" << 0x87 << 0u;
        QTest::newRow("Num Lock") << int(Qt::Key_NumLock) << "" << 0x90 << 0u;
        // A printable character is passed on whether or not a US keyboard has a key for it.
        QTest::newRow("accented letter") << int(Qt::Key_Eacute) << "\u00e9" << 0 << 0xE9u;
        // Its virtual key has no key number, so it enters nothing.
        QTest::newRow("volume") << int(Qt::Key_VolumeUp) << "" << 0xAF << 0u;
    }
    void hostKeysBecomeKeyCodesOrCharacters() {
        QFETCH(int, qtKey);
        QFETCH(QString, text);
        const forms::HostKeyPress press = forms::HostKeyDown(qtKey, text);
        QTEST(press.keyCode, "keyCode");
        // The cast matches the type of the data column, because QTEST compares values of one and
        // the same type.
        QTEST(uint(press.character), "character");
    }

    void codeButtonsAndMenus() {
        // One slider sets both amounts: a delay step is 4 ms, so 25 gives 100 ms, and the mouse
        // distance is the 25 itself.
        Slider()->setValue(25);
        QCOMPARE(Text("lblDelay"), QStringLiteral("Delay = 100 ms"));
        QCOMPARE(Text("lblMouseDelta"), QStringLiteral("Mouse Delta = 25"));
        // A double click is entered as three codes: click, a delay of the current length, click.
        // The second "Dly 100ms" below comes from the Delay key.
        Action("miMouseLeftDoubleClick")->trigger();
        Click("keyDelay");
        // The sign in the object name is the opposite of the code's: the XNeg item enters "X+",
        // and the XPos item further down is labelled "X-".
        Action("miMouseMoveXNeg")->trigger();
        Action("keyNext")->trigger();
        Action("keyLed3Flash")->trigger();
        QCOMPARE(Cells(1), QStringList({"L Click", "Dly 100ms", "L Click", "Dly 100ms", "X+ 25", "Next",
                                        "LED3 Flash"}));
        const std::string warning =
            "warn: The Properties panel USB Device Type is \rnot set for Multimedia Keyboard-Mouse.";
        // The warning comes up twice, yet the codes are all in the grid above: it informs and does
        // not refuse the entry.
        QCOMPARE(fake->log, (std::vector<std::string>{warning, warning}));

        QCOMPARE(Action("keyNext")->text(), QStringLiteral(" >> Next Track"));
        QCOMPARE(Action("keyIntl4")->text(), QStringLiteral("Int' l 4"));
        // The movement items name the amount they move by.
        QCOMPARE(Action("miMouseMoveXPos")->text(), QStringLiteral("Move:  X- (Left) 25"));
        // Spin box and slider follow each other, so the delay and the menu captions change with
        // either: 60 steps of 4 ms make 240 ms.
        Find<QSpinBox>("spinAmount")->setValue(60);
        QCOMPARE(Slider()->value(), 60);
        QCOMPARE(Action("miMouseMoveWheelNeg")->text(), QStringLiteral("Move:  Wheel Up 60"));
        QCOMPARE(Text("lblDelay"), QStringLiteral("Delay = 240 ms"));
        // The tag stays the same whatever amount the caption names; the amount is added when the
        // code is entered.
        QCOMPARE(Action("miMouseMoveXPos")->property("Tag").toInt(), 0x91);
        QCOMPARE(Action("miMouseRightDoubleClick")->property("Tag").toInt(), 1164);
        QCOMPARE(Action("keyBreakCode")->text(), QStringLiteral("Insert Break Code (F0)"));
        // actions() counts separators as well as items, so adding either to the menu changes this
        // number.
        QCOMPARE(Menu("menuMedia")->actions().size(), 23);
        // LED1, Mouse, Media and More open on a right-click too; LED2 and LED3 only on a click.
        QCOMPARE(Button("keyLED1")->contextMenuPolicy(), Qt::CustomContextMenu);
        QCOMPARE(Button("keyMore")->contextMenuPolicy(), Qt::CustomContextMenu);
        QVERIFY(Button("keyLED2")->contextMenuPolicy() != Qt::CustomContextMenu);
        QTest::mouseClick(Button("keyLED2"), Qt::LeftButton);
        // The menu has to open without blocking, since the test goes on to look at it and close
        // it.
        QVERIFY(Menu("menuLED2")->isVisible());
        Menu("menuLED2")->close();
    }

    void keyMenuSetsTypesAndCopiesLevels() {
        Click("keyQ");
        // The right button selects the key as it opens the menu, so the menu's commands act on the
        // key under the pointer. Index 1 below is key 2.
        QTest::mousePress(Button("Key2"), Qt::RightButton);
        QMenu* menu = Menu("menuKeyType");
        QVERIFY(menu->isVisible());
        QCOMPARE(form->controller().selectedKey(), 1);
        QVERIFY(!Action("mnuCopyKeyMacro")->isEnabled()); // key 2 is empty
        // Nothing has been copied yet, so there is nothing to paste on whichever key is selected.
        QVERIFY(!Action("mnuPasteKeyMacro")->isEnabled());
        QCOMPARE(
            Action("menuKeyToggle")->text(),
            QStringLiteral("Level Toggle -- Will cause the keypad to switch levels after key is released."));
        Action("menuKeyShift")->trigger();
        // Triggering an action from code does not close an open menu as a user's click would, so
        // each step closes it itself.
        menu->close();
        QCOMPARE(Button("Key2")->text(), QStringLiteral("S"));

        QTest::mousePress(Button("Key2"), Qt::RightButton);
        // Once key 2 is a shift key, its own menu offers neither level-changing type.
        QVERIFY(!Action("menuKeyShift")->isEnabled() && !Action("menuKeyToggle")->isEnabled());
        menu->close();

        QTest::mousePress(Button("Key1"), Qt::RightButton);
        QVERIFY(Action("mnuCopyKeyMacro")->isEnabled());
        Action("mnuCopyKeyMacro")->trigger();
        menu->close();
        // Opening the menu on key 3 moves the selection there while the copied codes are kept, so
        // the paste lands on key 3 and the header names it.
        QTest::mousePress(Button("Key3"), Qt::RightButton);
        QVERIFY(Action("mnuPasteKeyMacro")->isEnabled());
        Action("mnuPasteKeyMacro")->trigger();
        menu->close();
        QCOMPARE(form->controller().selectedKey(), 2);
        QCOMPARE(Cells(1), QStringList({"q"}));
        QCOMPARE(Text("lblMacroHeaderLvl1"), QStringLiteral("Key Codes for Key 3, Level 1"));
    }

    void eraseButtons() {
        for (const char* key : {"keyLShift", "keyA", "keyLShift"})
            Click(key);
        // Cell 2 is the Shift release, entered by the second click on the Shift key.
        Grid(1)->setCurrentCell(0, 2);
        QTest::mouseClick(Button("btnEraseSelectedL1"), Qt::LeftButton);
        QCOMPARE(Cells(1), QStringList({"L Shift Dn", "A"}));
        // With the release gone Shift is held again at the end of what is left, so the picture
        // must go back to the pressed state.
        QVERIFY(Picture("imgLShiftDown")->isVisibleTo(form.get()));
        QTest::mouseClick(Button("btnEraseAllL1"), Qt::LeftButton);
        QCOMPARE(Cells(1), QStringList());
        QCOMPARE(Text("lblLengthOfMacro1"), QStringLiteral("Length of key data = 0 of 220"));
        // Erasing an already empty level changes nothing and warns instead; this second click
        // accounts for the single log entry.
        QTest::mouseClick(Button("btnEraseAllL1"), Qt::LeftButton);
        QCOMPARE(fake->log, (std::vector<std::string>{"warn: Nothing to erase!"}));
    }

    void undoAndRedoByButtonsAndAltKeys() {
        QToolButton* undo = form->findChild<QToolButton*>(QStringLiteral("btnUndo"));
        QToolButton* redo = form->findChild<QToolButton*>(QStringLiteral("btnRedo"));
        QCOMPARE(undo->accessibleName(), QStringLiteral("Undo"));
        QCOMPARE(redo->accessibleName(), QStringLiteral("Redo"));
        QVERIFY(undo->toolTip().contains(QStringLiteral("Alt+Z")));
        QVERIFY(redo->toolTip().contains(QStringLiteral("Alt+Y")));
        QVERIFY(!undo->isEnabled() && !redo->isEnabled());
        Click("keyA");
        Click("keyB");
        QVERIFY(undo->isEnabled());
        QTest::mouseClick(undo, Qt::LeftButton);
        QCOMPARE(Cells(1), QStringList({"a"}));
        QVERIFY(redo->isEnabled());
        // Alt+Z in the grid undoes and enters no code.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        Grid(1)->setFocus();
        QTest::keyClick(Grid(1), Qt::Key_Z, Qt::AltModifier);
        // A shortcut clicks its button a moment later, as a click would look.
        QTRY_COMPARE(Cells(1), QStringList());
        // With both keys undone the definition is back where it started, so the mark goes away;
        // redoing a step below brings it back.
        QCOMPARE(Text("lblModified"), QString());
        QVERIFY(!undo->isEnabled());
        QTest::keyClick(Grid(1), Qt::Key_Y, Qt::AltModifier);
        QTRY_COMPARE(Cells(1), QStringList({"a"}));
        QTest::mouseClick(redo, Qt::LeftButton);
        // The button is clicked directly here, so the result is there at once and needs no
        // waiting.
        QCOMPARE(Cells(1), QStringList({"a", "b"}));
        QCOMPARE(Text("lblModified"), QStringLiteral("Modified"));
    }

    void keysAndItemsExplainThemselves() {
        Click("keyLCtrl");
        Click("keyC");
        QLineEdit* description = form->findChild<QLineEdit*>(QStringLiteral("edDescription1"));
        description->setFocus();
        QTest::keyClicks(description, QStringLiteral("Copy"));
        QPushButton* key1 = Button("Key1");
        // The tip is requested with a hand-made event, which spares the test the hover delay. The
        // key answers with its description and the codes of both levels.
        QHelpEvent hover(QEvent::ToolTip, QPoint(4, 4), key1->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(key1, &hover);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Key 1: Copy\nLevel 1: L Ctrl Dn, c\nLevel 2: empty"));
        QToolTip::hideText();

        QCOMPARE(Button("keyA")->toolTip(), QStringLiteral("Enters a (1c)\nTypes a, Shift A"));
        QCOMPARE(Button("keyLShift")->toolTip(),
                 QStringLiteral("Enters L Shift Dn (12), or L Shift Up (f0 12) where it is down"));
        QCOMPARE(Action("keyVolUp")->toolTip(), QStringLiteral("Enters Vol + (e0 32)"));
        // The last byte is the amount: 0x32 is 50, and 50 steps of 4 ms are 200 ms. In the same
        // way the 19 in the mouse tip below is 25.
        QCOMPARE(Button("keyDelay")->toolTip(), QStringLiteral("Enters Dly 200ms (e2 01 32)"));
        Slider()->setValue(25);
        QCOMPARE(Action("miMouseMoveXNeg")->toolTip(), QStringLiteral("Enters X+ 25 (90 19)"));
        // A QMenu does not show the tips of its actions unless this is switched on.
        QVERIFY(Menu("menuMore")->toolTipsVisible());

        // The key menu marks the key's present type.
        Action("menuKeyToggle")->trigger();
        QTest::mousePress(key1, Qt::RightButton);
        QVERIFY(Action("menuKeyToggle")->isChecked());
        QVERIFY(!Action("menuKeyNormal")->isChecked());
        Menu("menuKeyType")->close();
    }

    // The dialog shows what the phrase needs while it is typed, and keeps a refused phrase with the
    // character that has no key selected.
    void typeTextFromTheMoreMenu() {
        QStringList statuses;
        QString kept, selected;
        // Triggering the menu item does not return until the dialog closes, so the steps inside it
        // are queued beforehand and run from the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog && dialog->objectName() == QLatin1String("dlgTypeText"));
            auto* phrase = dialog->findChild<QLineEdit*>(QStringLiteral("edPhrase"));
            auto* status = dialog->findChild<QLabel*>(QStringLiteral("lblTypeTextStatus"));
            phrase->insert(QStringLiteral("n\u00e9"));
            statuses << status->text();
            // The first OK is refused because of the accented letter, so the dialog stays open and
            // its text and selection can be read.
            dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
            kept = phrase->text();
            selected = phrase->selectedText();
            phrase->setText(QStringLiteral("Hi!"));
            statuses << status->text();
            dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        });
        Action("miTypeText")->trigger();
        // The count covers the characters that have a key: "n" needs 1 byte. In "Hi!" a shifted
        // character needs 4, namely Shift down, the key and a two-byte Shift up, so the sum is 4 +
        // 1 + 4 = 9.
        QCOMPARE(statuses, QStringList({"Needs 1 bytes, 220 left on this level.\nNo key types: \"\u00e9\"",
                                        "Needs 9 bytes, 220 left on this level."}));
        QCOMPARE(kept, QStringLiteral("n\u00e9"));
        QCOMPARE(selected, QStringLiteral("\u00e9"));
        QCOMPARE(
            fake->log,
            (std::vector<std::string>{
                "warn: These characters have no key on a US keyboard: \"\u00e9\".\rNothing was entered."}));
        // Shift is pressed and released around each shifted character by itself, so nine bytes
        // show as seven cells.
        QCOMPARE(Cells(1),
                 QStringList({"L Shift Dn", "H", "L Shift Up", "i", "L Shift Dn", "!", "L Shift Up"}));
        form->controller().Undo(); // the phrase was one step
        QCOMPARE(Cells(1), QStringList());
    }

    // Tab enters a Tab code wherever the focus is, the description too, and the focus stays there;
    // Ctrl+Tab and Ctrl+Shift+Tab move the focus instead and enter nothing (KeyboardFocusTest walks them).
    void tabEntersACodeAndCtrlTabMovesTheFocus() {
        // A widget reports the focus only in an active window, so the test waits for activation
        // before it relies on hasFocus.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        auto* description = Find<QLineEdit>("edDescription1");
        description->setFocus();
        QTest::keyClick(description, Qt::Key_Tab);
        QCOMPARE(Cells(1), QStringList({"Tab"}));
        QVERIFY(description->hasFocus());
        auto* mode = Find<QWidget>("comboMacroMode1");
        mode->setFocus();
        CtrlTab(mode);
        QWidget* next = QApplication::focusWidget();
        QVERIFY(next && next != mode);
        CtrlTab(next, Qt::ShiftModifier);
        // Going back from the next control has to lead to the starting one, whichever control that
        // next one is.
        QCOMPARE(QApplication::focusWidget(), mode);
        QCOMPARE(Cells(1), QStringList({"Tab"}));
    }

    // Every control is named for a screen reader; the status bar and the grid's cells read as they show.
    void controlsAreNamedForScreenReaders() {
        // The larger pad is needed for Key25 below: it is the button on which key 5 sits there.
        QTest::mouseClick(Find<QPushButton>("btn48Keys"), Qt::LeftButton);
        for (QWidget* control : form->findChildren<QWidget*>()) {
            // Hidden controls and those that Tab focus cannot reach are passed over.
            if (!control->isVisibleTo(form.get()) || !(control->focusPolicy() & Qt::TabFocus)) continue;
            // Line edits and combo boxes are excused because they can take their name from a
            // label, and names starting with "qt_" belong to parts that Qt creates inside its own
            // widgets.
            QVERIFY2(!control->accessibleName().isEmpty() || qobject_cast<QLineEdit*>(control) ||
                         qobject_cast<QComboBox*>(control) || control->objectName().startsWith("qt_"),
                     qPrintable(control->objectName()));
        }
        QCOMPARE(Find<QWidget>("Key25")->accessibleName(), QStringLiteral("Key 5"));
        QCOMPARE(Find<QWidget>("TabControl1")->accessibleName(), QStringLiteral("Key code levels"));
        // Linux screen readers name a combo box by its label.
        QCOMPARE(Find<QLabel>("lblMode1")->buddy(), Find<QWidget>("comboMacroMode1"));
        QCOMPARE(Find<QLabel>("lblFilename")->accessibleName(), QStringLiteral("Untitled.ckd"));
        // The label itself is blank while nothing is modified, so the state is put into words for
        // a screen reader.
        QCOMPARE(Find<QLabel>("lblModified")->accessibleName(), QStringLiteral("No unsaved changes"));
        for (const char* name :
             {"keyMouse", "keyMedia", "keyMore", "keyLED1", "keyLED2", "keyLED3", "TrackBar1", "spinAmount"})
            QVERIFY2(!Find<QWidget>(name)->toolTip().isEmpty(), name);
        QVERIFY(Grid(1)->toolTip().contains(QStringLiteral("Ctrl+Tab")));
        // Grid cells read as their code, or as empty.
        Click("keyA");
        // A filled cell sets no accessible text of its own, which leaves the reader with the
        // cell's visible text; a blank cell would read as nothing and so says "empty".
        QCOMPARE(Grid(1)->item(0, 0)->data(Qt::AccessibleTextRole), QVariant());
        QCOMPARE(Grid(1)->item(0, 0)->text(), QStringLiteral("a"));
        QCOMPARE(Grid(1)->item(0, 1)->data(Qt::AccessibleTextRole).toString(), QStringLiteral("empty"));
    }

    // Each keypad key shows under its number what it does on the shown level, after every edit and undo.
    void keypadKeysShowWhatTheyDo() {
        auto* key1 = Find<QPushButton>("Key1");
        Click("keyLCtrl");
        Click("keyC");
        QCOMPARE(key1->accessibleName(), QStringLiteral("Key 1: L Ctrl Dn c"));
        auto* description = Find<QLineEdit>("edDescription1");
        description->setFocus();
        QTest::keyClicks(description, QStringLiteral("Copy"));
        QCOMPARE(key1->accessibleName(), QStringLiteral("Key 1: Copy"));
        form->controller().Undo();
        // The first undo takes back the typed description as one step, not letter by letter, and
        // the second takes back the "c", leaving the Ctrl press.
        form->controller().Undo();
        QCOMPARE(key1->accessibleName(), QStringLiteral("Key 1: L Ctrl Dn"));
        // Grabbing the key makes it paint itself; the check is that an image results, not what it
        // looks like.
        const QImage face = key1->grab().toImage();
        QVERIFY(!face.isNull());
    }

    void roomMessageWhenTheLevelIsFull() {
        // Fills the level to its limit of 220 bytes directly in the data, so a Refresh is needed
        // before the window knows of it.
        form->controller().definition().keys[0].SetCodes(1, std::vector<std::uint8_t>(220, 0x1C));
        form->controller().Refresh();
        Click("keyB");
        QCOMPARE(fake->log.size(), 1u);
        QVERIFY(fake->log[0].starts_with("message: Not enough room for this key."));
        // The refused key leaves the level exactly as it was, with no part of a code added.
        QCOMPARE(Text("lblLengthOfMacro1"), QStringLiteral("Length of key data = 220 of 220"));
    }

    void levelTabsRevealCodesAndDescriptions() {
        Click("keyLShift");
        auto* tabs = form->findChild<QTabWidget*>(QStringLiteral("TabControl1"));
        // The trailing spaces are part of the tab's caption.
        QCOMPARE(tabs->tabText(1), QStringLiteral("Level 2          "));
        // Tabs are not widgets of their own, so the click goes to the tab bar at the middle of the
        // second tab's rectangle.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        QCOMPARE(form->controller().currentLevel(), 2);
        QCOMPARE(Text("lblMacroHeaderLvl2"), QStringLiteral("Key Codes for Key 1, Level 2"));
        QCOMPARE(Text("lblLengthOfMacro2"), QStringLiteral("Length of key data = 0 of 111"));
        QVERIFY(Picture("imgPanel2a")->isVisibleTo(form.get()));
        QVERIFY(!Picture("imgPanel1a")->isVisibleTo(form.get()));
        QVERIFY(Grid(2)->hasFocus());

        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
        auto* reveal1 = form->findChild<QCheckBox*>(QStringLiteral("cboxRevealCodes1"));
        auto* reveal2 = form->findChild<QCheckBox*>(QStringLiteral("cboxRevealCodes2"));
        // Aims at the box at the left edge, because the middle of a wide check box can lie outside
        // the part that reacts to a click.
        QTest::mouseClick(reveal1, Qt::LeftButton, {}, QPoint(5, reveal1->height() / 2));
        // One click ticks both boxes, since the two levels share the setting.
        QVERIFY(reveal1->isChecked() && reveal2->isChecked());
        QCOMPARE(Cells(1), QStringList({"12"}));

        auto* description = form->findChild<QLineEdit*>(QStringLiteral("edDescription1"));
        // The answer to the file dialog has to be queued before Save asks for it; the path lies in
        // the test's temporary directory.
        fake->files.push_back(std::filesystem::path(dir->path().toStdString()) / "saved.ckd");
        form->controller().Save(); // the unnamed file goes through Save As
        // Saving clears the mark left by the Shift code, so the mark seen after typing can come
        // only from the description.
        QVERIFY(!form->controller().modified());
        description->setFocus();
        QTest::keyClicks(description, "Copy");
        QCOMPARE(form->controller().definition().keys[0].Level_1_Name, std::string("Copy"));
        QVERIFY(form->controller().modified());
        QCOMPARE(Text("lblModified"), QStringLiteral("Modified"));
        QTest::keyClick(description, Qt::Key_Return);
        QVERIFY(Grid(1)->hasFocus());
        QCOMPARE(description->text(), QStringLiteral("Copy"));
    }

private:
    // These lookups return null when no child has both the name and the type. Text and the calls
    // made straight on a result therefore need a name that exists in the window.
    QPushButton* Button(const char* name) { return form->findChild<QPushButton*>(QLatin1String(name)); }
    QWidget* Picture(const char* name) { return form->findChild<QWidget*>(QLatin1String(name)); }
    QAction* Action(const char* name) { return form->findChild<QAction*>(QLatin1String(name)); }
    QMenu* Menu(const char* name) { return form->findChild<QMenu*>(QLatin1String(name)); }
    QSlider* Slider() { return form->findChild<QSlider*>(QStringLiteral("TrackBar1")); }
    QString Text(const char* name) { return form->findChild<QLabel*>(QLatin1String(name))->text(); }
    // The grids are named StringGrid1 and StringGrid2, so level has to be 1 or 2.
    forms::MacroGridWidget* Grid(int level) {
        return form->findChild<forms::MacroGridWidget*>(QStringLiteral("StringGrid%1").arg(level));
    }
    // Builds the event by hand so that text, modifiers and the repeat flag can be set exactly as a
    // host would send them. sendEvent delivers it before returning, so a local event is enough.
    static void SendKey(QWidget* widget, QEvent::Type type, Qt::Key key, const QString& text,
                        Qt::KeyboardModifiers modifiers, bool autoRepeat = false) {
        QKeyEvent event(type, key, modifiers, text, autoRepeat);
        QApplication::sendEvent(widget, &event);
    }
    // Ctrl+Tab (with Shift: Ctrl+Shift+Tab) pressed and released while Ctrl stays down.
    void CtrlTab(QWidget* widget, Qt::KeyboardModifiers more = {}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier | more);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::ControlModifier | more);
        // The press may have moved the focus, and a real release goes to the widget that has it
        // then, so the target is looked up again.
        QApplication::sendEvent(QApplication::focusWidget(), &release);
    }
    void Click(const char* name) {
        QPushButton* key = Button(name);
        QVERIFY2(key, name);
        QTest::mouseClick(key, Qt::LeftButton);
    }
    // The texts of the grid up to its first empty cell.
    QStringList Cells(int level) {
        QStringList texts;
        // The grid has 224 cells in rows of eight: cell 9 is row 1, column 1. Going by the visible
        // text, the loop also returns the hex texts while codes are revealed.
        for (int i = 0; i < 224; ++i) {
            const QString text = Grid(level)->item(i / 8, i % 8)->text();
            if (text.isEmpty()) break;
            texts << text;
        }
        return texts;
    }
    // Reads key 1 whichever key is selected, and cuts the codes to the length in use, so that
    // unused space behind them does not enter the comparison.
    std::vector<std::uint8_t> Level(int level) {
        const definition::KeyRecord& key = form->controller().definition().keys[0];
        const auto codes = key.Codes(level);
        return {codes.begin(), codes.begin() + key.Length(level)};
    }
};

// Supplies main with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(MacroPanelTest)
#include "MacroPanelTest.moc"
