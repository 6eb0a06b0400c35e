// The main window by keyboard alone, offscreen, with the key events as the desktop sends them (each to the
// control that has the focus at that moment): the window's own keys change nothing from any control at any
// selection, Ctrl+Tab stops once at each group and the arrow keys go on inside it, menus open beside their
// control, an entry made by keyboard keeps the focus, screen readers hear names and states, and the
// control with the focus shows it.
#include "editor/forms/EditorWindow.h"
#include "editor/forms/MacroGridWidget.h"
#include "editor/main/KeyboardNavigation.h"
#include "tests/editor/FocusFrame.h"
#include "tests/editor/MainWindowFixture.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <initializer_list>
#include <iterator>
#include <vector>

using namespace keyloom;
using namespace keyloom::editor;

namespace {

Qt::KeyboardModifier ModifierOf(int key) {
    switch (key) {
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    default:
        return Qt::NoModifier;
    }
}

void Send(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    QWidget* at =
        QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
    QKeyEvent event(type, key, modifiers, text);
    QApplication::sendEvent(at, &event);
}

// A key pressed with modifiers: each modifier pressed in turn, the key pressed and released, the modifiers
// released the other way round.
void Chord(std::initializer_list<int> modifiers, int key, const QString& text = {}) {
    Qt::KeyboardModifiers held;
    for (int modifier : modifiers) {
        held |= ModifierOf(modifier);
        Send(QEvent::KeyPress, modifier, held);
    }
    Send(QEvent::KeyPress, key, held, text);
    Send(QEvent::KeyRelease, key, held, text);
    for (auto modifier = std::rbegin(modifiers); modifier != std::rend(modifiers); ++modifier) {
        held &= ~ModifierOf(*modifier);
        Send(QEvent::KeyRelease, *modifier, held);
    }
}

// A key of the window's table pressed as the desktop sends it: its modifiers one after the other, Tab
// with Shift as Backtab.
void Press(const FocusKey& focusKey) {
    std::vector<int> modifiers;
    if (focusKey.held & kCtrlHeld) modifiers.push_back(Qt::Key_Control);
    if (focusKey.held & kShiftHeld) modifiers.push_back(Qt::Key_Shift);
    if (focusKey.held & kAltHeld) modifiers.push_back(Qt::Key_Alt);
    int key = focusKey.virtualKey;
    if (key == 0x09)
        key = focusKey.held & kShiftHeld ? Qt::Key_Backtab : Qt::Key_Tab;
    else if (key >= 0x70 && key <= 0x87)
        key = Qt::Key_F1 + (key - 0x70);
    else
        QVERIFY2(key >= 'A' && key <= 'Z', "a key the test cannot press yet");
    Qt::KeyboardModifiers held;
    for (int modifier : modifiers) {
        held |= ModifierOf(modifier);
        Send(QEvent::KeyPress, modifier, held);
    }
    Send(QEvent::KeyPress, key, held);
    Send(QEvent::KeyRelease, key, held);
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier) {
        held &= ~ModifierOf(*modifier);
        Send(QEvent::KeyRelease, *modifier, held);
    }
}

void Press(FocusCommand command) {
    for (const FocusKey& focusKey : kFocusKeys)
        if (focusKey.command == command) return Press(focusKey);
    QFAIL("no key for the command");
}

// What the walk must leave as it was.
struct Snapshot {
    definition::KeypadDefinition definition;
    bool modified;
    std::size_t undoSteps;
    std::size_t messages;
};

QAccessibleInterface* Accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

} // namespace

class KeyboardFocusTest : public editor::test::MainWindowFixture {
    Q_OBJECT

private slots:
    void init() {
        SetUp();
        QTest::mouseClick(Find<QPushButton>("btn48Keys"), Qt::LeftButton);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        Grid(1)->setFocus();
    }
    void cleanup() {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        TearDown();
    }

    // Every key of the window's, out of the grid and back, in each state of the grid.
    void focusKeysChangeNothing_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("keys");
        for (int state = 0; state < kStateCount; ++state)
            for (int keys = 0; keys < int(std::size(kFocusKeys)); ++keys)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(
                    kStates[state],
                    QString::fromUtf8(kFocusKeys[keys].keys.data(), kFocusKeys[keys].keys.size()))))
                    << state << keys;
    }
    void focusKeysChangeNothing() {
        QFETCH(int, state);
        QFETCH(int, keys);
        SetGridState(state);
        const Snapshot before = Take();
        const qsizetype cells = Cells(1).size();
        UseFocusKey(kFocusKeys[keys]);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Grid(1)));
        ExpectUnchanged(before);
        // Tab still enters a Tab code, where there is room.
        Chord({}, Qt::Key_Tab);
        if (state != kFullLevel) QCOMPARE(Cells(1).value(cells), QStringLiteral("Tab"));
    }

    // Ctrl held down while Tab walks every stop of the window and round to the grid, then Shift added
    // while it walks back: nothing changes, and each way meets the same stops.
    void ctrlTabWalksEveryStopBothWays_data() {
        QTest::addColumn<int>("state");
        for (int state = 0; state < kStateCount; ++state)
            QTest::newRow(kStates[state]) << state;
    }
    void ctrlTabWalksEveryStopBothWays() {
        QFETCH(int, state);
        SetGridState(state);
        const Snapshot before = Take();
        QStringList forward, backward;
        Send(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        for (int step = 0; step < 60; ++step) {
            Send(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
            Send(QEvent::KeyRelease, Qt::Key_Tab, Qt::ControlModifier);
            if (QApplication::focusWidget() == Grid(1)) break;
            forward << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Grid(1)));
        Send(QEvent::KeyPress, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
        for (int step = 0; step < 60; ++step) {
            Send(QEvent::KeyPress, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            Send(QEvent::KeyRelease, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            if (QApplication::focusWidget() == Grid(1)) break;
            backward.prepend(QApplication::focusWidget()->objectName());
        }
        Send(QEvent::KeyRelease, Qt::Key_Shift, Qt::ControlModifier);
        Send(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
        ExpectUnchanged(before);
        QCOMPARE(backward, forward);
        // One stop for the tool bar, the keypad and each block of keys; each of the others once. From the
        // grid: the controls beside it, last the preview (Play while there is something to play), then
        // round from the top of the window.
        QStringList preview{"memoPreviewText", "btnPlay", "listboxTimeline", "memoPreviewWarnings"};
        if (state == kEmpty) preview.removeOne("btnPlay");
        QCOMPARE(forward,
                 QStringList({"edDescription1", "comboMacroMode1", "cboxAutoRepeatL1", "cboxRevealCodes1",
                              "btnEraseSelectedL1", "btnEraseAllL1"}) +
                     preview +
                     QStringList({"btnNew", "Key1", "keyLED1", "keyLED2", "keyLED3", "btn24Keys", "btn48Keys",
                                  "keyEsc", "keyTilde", "keyInsert", "keyNumLock", "TrackBar1", "spinAmount",
                                  "keyDelay", "keyMouse", "keyMedia", "keyMore", "qt_tabwidget_tabbar"}));
    }

    // Inside the tool bar, the keypad and the on-screen keyboard the arrow keys reach every control, each
    // named for a screen reader.
    void arrowsReachEveryControlOfTheirGroup_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("count");
        QTest::newRow("tool bar") << "btnNew" << 11; // Undo and Redo wait for a change
        QTest::newRow("keypad") << "Key1" << 48;
        QTest::newRow("on-screen keyboard") << "keyEsc" << 117;
    }
    void arrowsReachEveryControlOfTheirGroup() {
        QFETCH(QString, start);
        QSet<QWidget*> seen{Find<QWidget>(start)};
        QList<QWidget*> open(seen.begin(), seen.end());
        while (!open.isEmpty()) {
            QWidget* at = open.takeLast();
            for (int arrow : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
                at->setFocus();
                Chord({}, arrow);
                QWidget* to = QApplication::focusWidget();
                QVERIFY2(!to->accessibleName().isEmpty(), qPrintable(to->objectName()));
                if (!seen.contains(to)) {
                    seen.insert(to);
                    open << to;
                }
            }
        }
        QTEST(int(seen.size()), "count");
    }

    // From the grid to the shaded Home key in four keys; Space enters it and the focus stays there.
    void aShadedKeyIsAFewKeysAwayAndKeepsTheFocus() {
        Chord({Qt::Key_Alt}, Qt::Key_O);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("keyEsc"));
        Chord({Qt::Key_Control}, Qt::Key_Tab);
        Chord({Qt::Key_Control}, Qt::Key_Tab);
        Chord({}, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("keyHome"));
        Chord({}, Qt::Key_Space, QStringLiteral(" "));
        Chord({}, Qt::Key_Space, QStringLiteral(" "));
        QCOMPARE(Cells(1), QStringList({"Home", "Home"}));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("keyHome"));
        // Alt+O comes back to it; a click sends the focus to the grid, where typing goes.
        Chord({Qt::Key_Alt}, Qt::Key_G);
        Chord({Qt::Key_Alt}, Qt::Key_O);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("keyHome"));
        QTest::mouseClick(Find<QPushButton>("keyA"), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Grid(1)));
        // Alt+K goes to the selected key, Space on another selects it and stays.
        Chord({Qt::Key_Alt}, Qt::Key_K);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Key1"));
        Chord({}, Qt::Key_Down);
        Chord({}, Qt::Key_Space, QStringLiteral(" "));
        QCOMPARE(form->controller().selectedKey(), 8);
        QCOMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("Key 9"));
        Chord({Qt::Key_Control, Qt::Key_Shift}, Qt::Key_Backtab);
        Chord({Qt::Key_Control}, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("Key 9"));
    }

    // Shift+F10, the Menu key and Space open a control's menu beside it, never at the pointer; what is
    // chosen there by keyboard brings the focus back to the control.
    void menusOpenBesideTheirControl() {
        QCursor::setPos(form->mapToGlobal(QPoint(5, 5)));
        QMenu* keyMenu = Find<QMenu>("menuKeyType");
        Chord({Qt::Key_Alt}, Qt::Key_K);
        QWidget* key1 = Find<QWidget>("Key1");
        Chord({Qt::Key_Shift}, Qt::Key_F10);
        QVERIFY(keyMenu->isVisible());
        ExpectBeside(keyMenu, key1->mapToGlobal(QPoint(0, key1->height())));
        Chord({}, Qt::Key_Down); // from the first item, chosen as it opens
        Chord({}, Qt::Key_Return);
        QCOMPARE(Find<QPushButton>("Key1")->text(), QStringLiteral("S"));
        QCOMPARE(QApplication::focusWidget(), key1);

        // The Menu key, as the desktop sends it, on another key: that key's menu.
        Chord({}, Qt::Key_Right);
        QWidget* key2 = QApplication::focusWidget();
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, key2->rect().center(),
                                  key2->mapToGlobal(key2->rect().center()));
        QApplication::sendEvent(key2, &menuKey);
        QVERIFY(keyMenu->isVisible());
        QCOMPARE(form->controller().selectedKey(), 1);
        ExpectBeside(keyMenu, key2->mapToGlobal(QPoint(0, key2->height())));
        Chord({}, Qt::Key_Escape);
        QVERIFY(!keyMenu->isVisible());

        // In the grid, beside its selected cell.
        Chord({Qt::Key_Alt}, Qt::Key_G);
        Chord({Qt::Key_Shift}, Qt::Key_F10);
        QVERIFY(keyMenu->isVisible());
        const QRect cell = Grid(1)->visualItemRect(Grid(1)->currentItem());
        ExpectBeside(keyMenu, Grid(1)->viewport()->mapToGlobal(cell.bottomLeft()));
        Chord({}, Qt::Key_Escape);

        // A code button's menu by Space, under it; its item enters and the focus comes back.
        QWidget* media = Find<QWidget>("keyMedia");
        media->setFocus(Qt::TabFocusReason);
        Chord({}, Qt::Key_Space, QStringLiteral(" "));
        QMenu* mediaMenu = Find<QMenu>("menuMedia");
        QVERIFY(mediaMenu->isVisible());
        ExpectBeside(mediaMenu, media->mapToGlobal(QPoint(0, media->height())));
        Chord({}, Qt::Key_Return);
        QCOMPARE(Cells(1).size(), 1);
        QCOMPARE(QApplication::focusWidget(), media);

        // The Help menu by Space, under its button.
        auto* helpButton = Find<QToolButton>("btnHelp");
        QTimer::singleShot(0, [&] {
            // Once the menu has chosen its first item.
            QTimer::singleShot(0, [&] {
                QMenu* help = Find<QMenu>("menuHelp");
                ExpectBeside(help, helpButton->mapToGlobal(QPoint(0, helpButton->height())));
                help->close();
            });
        });
        helpButton->setFocus(Qt::TabFocusReason);
        Chord({}, Qt::Key_Space, QStringLiteral(" "));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(helpButton));
    }

    // What sighted users see of states and values, screen readers hear.
    void screenReadersHearStatesValuesAndNames() {
        auto* leftShift = Find<QPushButton>("keyLShift");
        QCOMPARE(Accessible(leftShift)->text(QAccessible::Name), QStringLiteral("Left Shift"));
        QCOMPARE(Accessible(Find<QWidget>("keyRShift"))->text(QAccessible::Name),
                 QStringLiteral("Right Shift"));
        QCOMPARE(Accessible(Find<QWidget>("kp7"))->text(QAccessible::Name), QStringLiteral("Keypad 7"));
        QVERIFY(Accessible(leftShift)->state().checkable);
        QVERIFY(!Accessible(leftShift)->state().checked);
        QTest::mouseClick(leftShift, Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>("ledCapsLock"), Qt::LeftButton);
        QVERIFY(Accessible(leftShift)->state().checked);
        QVERIFY(Accessible(Find<QWidget>("ledCapsLock"))->state().checked);
        // With the selection back on the first cell, only Shift is down there.
        Grid(1)->setCurrentCell(0, 0);
        form->controller().macro().grid.ModifierDisplay();
        QVERIFY(!Accessible(Find<QWidget>("ledCapsLock"))->state().checked);

        QAccessibleInterface* bar = Accessible(Find<QWidget>("ProgressBar1"));
        QCOMPARE(bar->role(), QAccessible::ProgressBar);
        QCOMPARE(bar->valueInterface()->currentValue().toInt(), 2);
        QCOMPARE(bar->valueInterface()->maximumValue().toInt(), 220);
        QCOMPARE(bar->text(QAccessible::Value), QStringLiteral("2 of 220"));

        QVERIFY(Accessible(Grid(1))->text(QAccessible::Description).contains(QStringLiteral("Ctrl+Tab")));
        for (const char* panel : {"KeyPanel1", "KeyPanel2", "KeyboardPanel", "LevelPanel", "PreviewPanel"})
            QCOMPARE(Accessible(Find<QWidget>(QLatin1String(panel)))->role(), QAccessible::Grouping);
        QCOMPARE(Accessible(Find<QWidget>("MenuPanel"))->role(), QAccessible::ToolBar);
        QVERIFY(Accessible(Find<QWidget>("KeyboardPanel"))->text(QAccessible::Description).contains("Alt+O"));

        // The preview: which key, level and layout with the group; its text, its timeline with the total
        // time, its warnings; Play named for what it does now, and disabled with nothing to play.
        QCOMPARE(Accessible(Find<QWidget>("PreviewPanel"))->text(QAccessible::Description),
                 QStringLiteral("Key 1, Level 1 with the English (US) layout"));
        QTest::mouseClick(Find<QPushButton>("keyA"), Qt::LeftButton);
        auto* typed = Find<QPlainTextEdit>("memoPreviewText");
        QVERIFY(!typed->toPlainText().isEmpty());
        QAccessibleInterface* text = Accessible(typed);
        QCOMPARE(text->textInterface()->text(0, text->textInterface()->characterCount()),
                 typed->toPlainText());
        QAccessibleInterface* timeline = Accessible(Find<QWidget>("listboxTimeline"));
        QVERIFY(timeline->tableInterface());
        // Row by row, once the view has laid its rows out.
        QTRY_COMPARE(timeline->tableInterface()->rowCount(),
                     Find<QTreeWidget>("listboxTimeline")->topLevelItemCount());
        QVERIFY(timeline->tableInterface()->rowCount() >= 2);
        // Every cell says something, "empty" where a key types nothing, as the grid's do.
        for (int row = 0; row < timeline->tableInterface()->rowCount(); ++row)
            for (int column = 0; column < timeline->tableInterface()->columnCount(); ++column)
                QVERIFY(!timeline->tableInterface()->cellAt(row, column)->text(QAccessible::Name).isEmpty());
        QCOMPARE(timeline->text(QAccessible::Description), Find<QLabel>("lblPreviewTime")->text());
        QAccessibleInterface* warnings = Accessible(Find<QWidget>("memoPreviewWarnings"));
        QCOMPARE(warnings->textInterface()->text(0, warnings->textInterface()->characterCount()),
                 Find<QPlainTextEdit>("memoPreviewWarnings")->toPlainText());
        QVERIFY(warnings->text(QAccessible::Description).startsWith(QStringLiteral("Still held down")));
        QAccessibleInterface* play = Accessible(Find<QWidget>("btnPlay"));
        QCOMPARE(play->text(QAccessible::Name), QStringLiteral("Play"));
        QVERIFY(!play->state().disabled);
        QVERIFY(play->text(QAccessible::Description).contains(QStringLiteral("(Alt+P)")));
        form->controller().definition().keys[1].SetCodes(1, {});
        form->controller().SelectKey(2);
        QVERIFY(play->state().disabled);
        form->controller().SelectKey(1);

        // Type Text's line under the phrase is a text that tells its changes, and the phrase's description.
        QString status, shown, described;
        QAccessible::Role role{};
        QTimer::singleShot(0, [&] {
            auto* dialog = QApplication::activeModalWidget();
            auto* phrase = dialog->findChild<QLineEdit*>(QStringLiteral("edPhrase"));
            phrase->insert(QStringLiteral("Hi"));
            QAccessibleInterface* line =
                Accessible(dialog->findChild<QLabel*>(QStringLiteral("lblTypeTextStatus")));
            role = line->role();
            status = line->textInterface()->text(0, line->textInterface()->characterCount());
            shown = dialog->findChild<QLabel*>(QStringLiteral("lblTypeTextStatus"))->text();
            described = Accessible(phrase)->text(QAccessible::Description);
            dialog->close();
        });
        Find<QAction>("miTypeText")->trigger();
        QCOMPARE(role, QAccessible::StatusBar);
        QVERIFY(status.startsWith(QStringLiteral("Needs ")));
        QCOMPARE(status, shown);
        QCOMPARE(described, status);
    }

    // The focus frame of every stop and of the keys inside the groups: on and around the control, at
    // least a ring of clearly changed pixels (the latched model button, the Caps Lock light and the slider
    // included).
    void focusFramesShow() {
        QTest::mouseClick(Find<QPushButton>("keyA"), Qt::LeftButton); // something to play
        for (const char* name : {"btnNew",
                                 "btnHelp",
                                 "Key1",
                                 "Key2",
                                 "keyLED1",
                                 "btn24Keys",
                                 "btn48Keys",
                                 "keyEsc",
                                 "keyA",
                                 "keyLShift",
                                 "ledCapsLock",
                                 "keyHome",
                                 "kp7",
                                 "TrackBar1",
                                 "spinAmount",
                                 "keyDelay",
                                 "keyMedia",
                                 "StringGrid1",
                                 "edDescription1",
                                 "comboMacroMode1",
                                 "cboxAutoRepeatL1",
                                 "cboxRevealCodes1",
                                 "btnEraseAllL1",
                                 "memoPreviewText",
                                 "btnPlay",
                                 "listboxTimeline",
                                 "memoPreviewWarnings"}) {
            QWidget* control = Find<QWidget>(QLatin1String(name));
            QVERIFY2(control, name);
            QVERIFY2(!Accessible(control)->text(QAccessible::Name).isEmpty(), name);
            const int ring = 2 * (control->width() + control->height());
            const int changed = FramePixels(control);
            QVERIFY2(changed * 4 >= ring * 3,
                     qPrintable(QStringLiteral("%1: %2 of %3").arg(name).arg(changed).arg(ring)));
        }
        // The held modifier too, under its picture of being held.
        QTest::mouseClick(Find<QPushButton>("keyLCtrl"), Qt::LeftButton);
        QWidget* held = Find<QWidget>("keyLCtrl");
        QVERIFY(FramePixels(held) * 4 >= 2 * (held->width() + held->height()) * 3);
    }

private:
    enum State { kEmpty, kCodes, kPastTheEnd, kFullLevel, kHeldModifier, kStateCount };
    static constexpr const char* kStates[] = {"empty level", "codes", "selection past the end", "full level",
                                              "a held on-screen modifier"};

    void SetGridState(int state) {
        switch (state) {
        case kEmpty:
            break;
        case kCodes:
        case kPastTheEnd:
            for (const char* key : {"keyLShift", "keyA", "keyLShift"})
                QTest::mouseClick(Find<QPushButton>(QLatin1String(key)), Qt::LeftButton);
            if (state == kPastTheEnd)
                QTest::mouseClick(Grid(1)->viewport(), Qt::LeftButton, {},
                                  Grid(1)->visualItemRect(Grid(1)->item(4, 5)).center());
            break;
        case kFullLevel:
            form->controller().definition().keys[0].SetCodes(1, std::vector<std::uint8_t>(220, 0x1C));
            form->controller().SelectKey(1);
            break;
        case kHeldModifier:
            QTest::mouseClick(Find<QPushButton>("keyLCtrl"), Qt::LeftButton);
            break;
        }
        Grid(1)->setFocus();
    }

    // Out of the grid with the key and back to it.
    void UseFocusKey(const FocusKey& focusKey) {
        QSignalSpy playClicked(Find<QPushButton>("btnPlay"), &QPushButton::clicked);
        Press(focusKey);
        switch (focusKey.command) {
        case FocusCommand::NextControl:
            QVERIFY(QApplication::focusWidget() != Grid(1));
            Press(FocusCommand::PreviousControl);
            break;
        case FocusCommand::PreviousControl:
            QVERIFY(QApplication::focusWidget() != Grid(1));
            Press(FocusCommand::NextControl);
            break;
        case FocusCommand::OpenMenu:
            QVERIFY(Find<QMenu>("menuKeyType")->isVisible());
            Chord({}, Qt::Key_Escape);
            QVERIFY(!Find<QMenu>("menuKeyType")->isVisible());
            break;
        case FocusCommand::GoToKeypad:
        case FocusCommand::GoToKeyboard:
            QVERIFY(QApplication::focusWidget() != Grid(1));
            Press(FocusCommand::GoToGrid);
            break;
        case FocusCommand::GoToGrid:
            break;
        case FocusCommand::Play:
            // Play, where there is something to play; the focus stays.
            QCOMPARE(playClicked.count(), Find<QPushButton>("btnPlay")->isEnabled() ? 1 : 0);
            break;
        }
    }

    // At the point beside its control, as far as the screen lets it (the test's screen is smaller than the
    // window), not at the pointer; its first item chosen.
    static void ExpectBeside(QMenu* menu, const QPoint& at) {
        QVERIFY(menu->isVisible());
        const QRect screen = menu->screen()->geometry();
        QCOMPARE(menu->x(), std::clamp(at.x(), screen.left(), screen.right() + 1 - menu->width()));
        QVERIFY(menu->y() == at.y() || menu->geometry().bottom() < at.y() ||
                menu->geometry().bottom() == screen.bottom());
        QCOMPARE(menu->activeAction(), menu->actions().value(0));
    }

    Snapshot Take() {
        EditorController& c = form->controller();
        return {c.definition(), c.modified(), c.UndoSteps(), fake->log.size()};
    }
    void ExpectUnchanged(const Snapshot& before) {
        EditorController& c = form->controller();
        QVERIFY(c.definition() == before.definition);
        QCOMPARE(c.modified(), before.modified);
        QCOMPARE(c.UndoSteps(), before.undoSteps);
        QCOMPARE(fake->log.size(), before.messages);
    }

    // The pixels of the control's focus frame, from the grid (from Description for the grid), scrolled to
    // as the focus would scroll to it (the preview lies below the level tabs here).
    int FramePixels(QWidget* control) {
        QWidget* elsewhere = control == Grid(1) ? Find<QWidget>("edDescription1") : Grid(1);
        elsewhere->setFocus(Qt::TabFocusReason);
        Find<QScrollArea>("ClientScroll")->ensureWidgetVisible(control);
        return testkit::FocusFramePixels(control, elsewhere);
    }

    forms::MacroGridWidget* Grid(int level) {
        return form->findChild<forms::MacroGridWidget*>(QStringLiteral("StringGrid%1").arg(level));
    }
    // The texts of the grid up to its first empty cell.
    QStringList Cells(int level) {
        QStringList texts;
        for (int i = 0; i < 224; ++i) {
            const QString text = Grid(level)->item(i / 8, i % 8)->text();
            if (text.isEmpty()) break;
            texts << text;
        }
        return texts;
    }
};

QTEST_MAIN(KeyboardFocusTest)
#include "KeyboardFocusTest.moc"
