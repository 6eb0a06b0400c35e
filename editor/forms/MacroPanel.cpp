/*
 * Joins the macro editing widgets to the editor object and shows the editor's state in them. Build
 * creates the widgets and hands them callbacks that call straight into the editor's entry, grid
 * and key options; the Show methods carry results the other way, into the widgets of Level 1 and
 * Level 2. Build has to run before the other methods, since they use the pointers it sets. The
 * keypad buttons already exist in the client area, and an event filter adds their tooltips and the
 * key menu. That menu acts on the selected key, so a key is selected before its menu opens.
 */
#include "editor/forms/MacroPanel.h"

#include "codes/ToolkitKeys.h"
#include "editor/forms/CodeButtons.h"
#include "editor/forms/HostKeys.h"
#include "editor/forms/KeyboardFocus.h"
#include "editor/forms/LevelTabs.h"
#include "editor/forms/MacroGridWidget.h"
#include "editor/forms/OnScreenKeyboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolTip>

#include <utility>

namespace keyloom::editor::forms {

namespace {

// The keypad's look on each level: the panels' backgrounds and the line above the level tabs.
constexpr const char* kLevelPanelColour[] = {"#3b4350", "#2f5d57"};
constexpr const char* kLevelLineColour[] = {"#2d7dd2", "#2e9b6f"};

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Level 2 gives 1 and any other level gives 0, so the result is a valid index into the two-entry
// tables.
int Index(int level) {
    return level == 2 ? 1 : 0;
}

} // namespace

MacroPanel::MacroPanel(QObject* parent) : QObject(parent) {}

MacroPanel::~MacroPanel() = default;

// The callbacks keep references to the editor's members, so the editor must outlive the widgets
// built here. The order of the steps matters: levels_ comes before the grid handlers, and the menu
// and pictures before the code that uses them.
void MacroPanel::Build(QWidget* client, editor::MacroEditor& editor, std::function<void(int)> keypadClick) {
    client_ = client;
    editor_ = &editor;
    keypadClick_ = std::move(keypadClick);
    editor::MacroEntry& entry = editor.entry;
    editor::MacroGrid& grid = editor.grid;
    editor::KeyOptions& options = editor.keyOptions;

    // This panel is the parent of both the keyboard and the code buttons. OnScreenKeyboard changes
    // its style sheet at once, so it must already exist in the client area.
    auto* keyboardPanel = client->findChild<QWidget*>(QStringLiteral("KeyboardPanel"));
    keyboard_ = new OnScreenKeyboard(
        keyboardPanel, [&entry](int tag) { entry.EnterKey(tag); },
        [&entry](int keyNumber) { entry.ToggleModifier(keyNumber); });
    codeButtons_ = new CodeButtons(
        keyboardPanel, client,
        {.keyboardClick = [&entry](int tag) { entry.EnterKey(tag); },
         .mouseClick = [&entry](int tag) { entry.EnterMouseButton(tag); },
         .mouseMoveClick = [&entry](int code) { entry.EnterMouseMove(code); },
         .delayClick = [&entry] { entry.EnterDelay(); },
         .trackBarChange = [&entry](int value) { entry.TrackBarChange(value); },
         .focusGrid = [&grid] { grid.FocusCurrentGrid(); },
         .typeText = [&entry](const QString& text) { return entry.TypeTextOk(text.toStdU32String()); },
         .checkText = [&entry](const QString& text) { return entry.CheckTypeText(text.toStdU32String()); }});

    levels_ = new LevelTabs(
        client->findChild<QWidget*>(QStringLiteral("LevelPanel")),
        {.tabClick = [&grid](int level) { grid.SwitchLevel(level); },
         .revealCodesChange = [&grid](int level, bool on) { grid.SetRevealCodes(level, on); },
         .autoRepeatChange = [&grid](int level, bool on) { grid.SetAutoRepeat(level, on); },
         .macroModeChange = [&grid](int level, int mode) { grid.SetMacroMode(level, mode); },
         .descriptionKeyUp = [&grid](int level,
                                     const std::string& text) { grid.SetDescription(level, text); },
         .descriptionKeyDown = [&grid](int level, int key) { grid.DescriptionKeyDown(level, key); },
         .gridClick = [&grid](int) { grid.CellChosen(); },
         .gridDoubleClick = [&options](int level) { options.EraseSelected(level); },
         .eraseSelected = [&options](int level) { options.EraseSelected(level); },
         .eraseAll = [&options](int level) { options.EraseAll(level); }});
    // Both grids get the same handlers, and these pass no level on: the editor has to know which
    // level is being edited.
    for (int level : {1, 2}) {
        MacroGridWidget* widget = levels_->Level(level).grid;
        widget->onKeyDown = [&entry](QKeyEvent* event) {
            // Qt's key and text become a key code and a character. Alt travels separately, as a
            // flag of its own.
            const HostKeyPress press = HostKeyDown(event->key(), event->text());
            entry.GridKeyDown(press.keyCode, press.character, event->modifiers() & Qt::AltModifier);
        };
        widget->onKeyUp = [&entry](QKeyEvent* event) {
            entry.GridKeyUp(codes::VirtualKeyOfToolkitKey(event->key()));
        };
        widget->onFocusOut = [&entry] { entry.GridFocusLost(); };
    }

    // Key1 goes to slot 0 and Key48 to slot 47. A button that is not found leaves a null slot and
    // gets no event filter.
    for (int m = 1; m <= static_cast<int>(keypad_.size()); ++m) {
        auto* key = client->findChild<QPushButton*>(QStringLiteral("Key%1").arg(m));
        keypad_[static_cast<std::size_t>(m - 1)] = key;
        if (key) key->installEventFilter(this);
    }
    BuildKeyMenu();
    BuildLevelPictures();
    // Needs levels_ and the pictures, because it shows the set of one level and hides that of the
    // other.
    ShowLevel(1);
    // Made last, since its callbacks reach into levels_ and the key menu. Until this assignment
    // focus_ is null, which ReturnFocus allows for.
    focus_ = new KeyboardFocus(
        client->window(),
        {.takeFocusKey = [&entry] { entry.TakeFocusKey(); },
         .formKeyUp = [&entry](int keyCode) { entry.FormKeyUp(keyCode); },
         .currentGrid = [this, &editor] { return levels_->Level(editor.grid.CurrentLevel()).grid; },
         .gridMenu =
             [this](QWidget* at) {
                 // The cast is unchecked, so this callback may only be given one of the macro
                 // grids.
                 auto* shown = static_cast<MacroGridWidget*>(at);
                 const QRect cell = shown->visualItemRect(shown->currentItem());
                 // visualItemRect answers in viewport coordinates, so the viewport maps the point,
                 // not the grid itself. The menu opens at the lower left corner of the current
                 // cell.
                 PopupKeyMenu(shown->viewport()->mapToGlobal(cell.bottomLeft()));
                 // The menu was opened by keyboard, so its first entry is made active for the
                 // arrow keys and Enter to work from.
                 keyTypeMenu_->setActiveAction(keyTypeMenu_->actions().value(0));
             }});
    focus_->FindGroups();
}

// Only the key type entries are checkable, and menuKeyTypePopup relies on that to tell them from
// the separator, copy and paste. A new entry that is not a key type must stay uncheckable.
void MacroPanel::BuildKeyMenu() {
    editor::KeyOptions& options = editor_->keyOptions;
    keyTypeMenu_ = new QMenu(client_);
    keyTypeMenu_->setObjectName(Text(editor::kKeyMenuName));
    for (const editor::KeyTypeItem& item : editor::kKeyTypeItems) {
        QAction* action = keyTypeMenu_->addAction(Text(item.text));
        action->setObjectName(Text(item.name));
        action->setProperty("Tag", static_cast<int>(item.keyType));
        action->setCheckable(true); // the key's present type is marked
        // Choosing a checkable entry also toggles its mark. That does no lasting harm, because the
        // marks are set again each time the menu is about to show.
        connect(action, &QAction::triggered, this,
                [&options, action] { options.SetKeyType(action->property("Tag").toInt()); });
    }
    keyTypeMenu_->addSeparator();
    copyKeyMacroAction_ = keyTypeMenu_->addAction(Text(editor::kCopyKeyMacroItem.text));
    copyKeyMacroAction_->setObjectName(Text(editor::kCopyKeyMacroItem.name));
    connect(copyKeyMacroAction_, &QAction::triggered, this, [&options] { options.CopyKeyMacro(); });
    pasteKeyMacroAction_ = keyTypeMenu_->addAction(Text(editor::kPasteKeyMacroItem.text));
    pasteKeyMacroAction_->setObjectName(Text(editor::kPasteKeyMacroItem.name));
    connect(pasteKeyMacroAction_, &QAction::triggered, this, [&options] { options.PasteKeyMacro(); });
    // popup() emits this signal before the menu appears, so the type entries are up to date
    // however the menu is opened.
    connect(keyTypeMenu_, &QMenu::aboutToShow, this, &MacroPanel::menuKeyTypePopup);
}

// Makes three labels for each level: slots 0 and 1 are the backgrounds of the two key panels, slot
// 2 is the line above the level tabs. Both levels' labels lie in the same places, and ShowLevel
// decides which set is seen. The panels need their final size by now, as the geometry is read only
// once.
void MacroPanel::BuildLevelPictures() {
    const char* panels[] = {"KeyPanel1", "KeyPanel2"};
    const char* lines[] = {"imgEraseKeypadLine_a", "imgEraseKeypadLine_b"};
    auto* levelPanel = client_->findChild<QWidget*>(QStringLiteral("LevelPanel"));
    for (int level : {1, 2}) {
        auto& pictures = levelPictures_[static_cast<std::size_t>(Index(level))];
        for (int p = 0; p < 2; ++p) {
            auto* panel = client_->findChild<QWidget*>(QString::fromLatin1(panels[p]));
            auto* picture = new QLabel(panel);
            picture->setObjectName(QStringLiteral("imgPanel%1%2").arg(level).arg(p == 0 ? 'a' : 'b'));
            // Mouse events pass through the label, so it does not take clicks meant for the panel.
            picture->setAttribute(Qt::WA_TransparentForMouseEvents);
            picture->setStyleSheet(QStringLiteral("background: %1; border-radius: 8px;")
                                       .arg(QString::fromLatin1(kLevelPanelColour[Index(level)])));
            picture->setGeometry(panel->rect().adjusted(1, 1, -1, -1));
            // Goes beneath the panel's other children, or it would cover them.
            picture->lower();
            pictures[static_cast<std::size_t>(p)] = picture;
        }
        auto* line = new QLabel(client_);
        line->setObjectName(QString::fromLatin1(lines[Index(level)]));
        line->setStyleSheet(
            QStringLiteral("background: %1;").arg(QString::fromLatin1(kLevelLineColour[Index(level)])));
        // With the level panel at y 100, the line takes rows 97 and 98 and row 99 stays free
        // between them.
        line->setGeometry(levelPanel->x(), levelPanel->y() - 3, levelPanel->width(), 2);
        pictures[2] = line;
    }
}

// click() runs its handlers before it returns, so the menu state read next is that of the newly
// selected key. The other order would show the state of the key selected before.
void MacroPanel::KeypadMouseDown(QPushButton* key, const QPoint& at) {
    key->click(); // the key becomes the selected key
    PopupKeyMenu(at);
}

// Copy and paste are enabled here, while menuKeyTypePopup sets the type entries during popup().
// The call returns while the menu is still open, so callers can set the active entry afterwards.
void MacroPanel::PopupKeyMenu(const QPoint& at) {
    const editor::KeyMenuState menu = editor_->keyOptions.MenuState();
    copyKeyMacroAction_->setEnabled(menu.copyEnabled);
    pasteKeyMacroAction_->setEnabled(menu.pasteEnabled);
    keyTypeMenu_->popup(at);
}

void MacroPanel::menuKeyTypePopup() {
    const editor::KeyMenuState menu = editor_->keyOptions.MenuState();
    // The entry whose Tag equals the current type is checked and all other type entries are
    // unchecked, which also undoes the toggle from an earlier choice.
    for (QAction* action : keyTypeMenu_->actions()) {
        if (!action->isCheckable()) continue;
        const int keyType = action->property("Tag").toInt();
        action->setEnabled(menu.TypeEnabled(keyType));
        action->setChecked(keyType == menu.currentType);
    }
}

// Returning true ends the event here and the button does not see it. Whatever is not handled goes
// on to the base class.
bool MacroPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto found = std::find(keypad_.begin(), keypad_.end(), watched);
        if (found != keypad_.end()) {
            // Slots count from 0 and keypad buttons from 1: a key found in slot 4 is button 5.
            const int button = static_cast<int>(found - keypad_.begin()) + 1;
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                               QString::fromStdString(editor_->grid.KeypadHint(button)), *found);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        auto* key = qobject_cast<QPushButton*>(watched);
        if (key && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton &&
            std::find(keypad_.begin(), keypad_.end(), key) != keypad_.end()) {
            // The press is swallowed, and the key is selected through click() instead.
            KeypadMouseDown(key, QCursor::pos());
            return true;
        }
    } else if (event->type() == QEvent::ContextMenu) {
        // The Menu key or Shift+F10 on a keypad key opens its key menu beside it.
        auto* key = qobject_cast<QPushButton*>(watched);
        // A right click can also produce a context menu event. Taking only the keyboard kind keeps
        // the menu from opening a second time.
        if (key && static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard &&
            std::find(keypad_.begin(), keypad_.end(), key) != keypad_.end()) {
            KeypadMouseDown(key, key->mapToGlobal(QPoint(0, key->height())));
            keyTypeMenu_->setActiveAction(keyTypeMenu_->actions().value(0));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Qt reports row and column -1 when no cell is current; these become 0, so the result is never
// negative.
editor::GridSelection MacroPanel::Selection(int level) const {
    const MacroGridWidget* grid = levels_->Level(level).grid;
    return {std::max(grid->currentRow(), 0), std::max(grid->currentColumn(), 0)};
}

void MacroPanel::SetSelection(int level, editor::GridSelection selection) {
    levels_->Level(level).grid->setCurrentCell(selection.row, selection.column);
}

// Both levels get the header, but only the shown level gets the codes, length, description and
// settings. The other grid is emptied, while its other controls keep what they had.
void MacroPanel::ShowMacro(const editor::MacroDisplay& display) {
    LevelControls& shown = levels_->Level(display.level);
    LevelControls& other = levels_->Level(display.level == 2 ? 1 : 2);
    const QString header = Text(display.header);
    shown.header->setText(header);
    other.header->setText(header);
    shown.grid->SetCellTexts(display.cells, display.cellHints);
    // An empty list clears just the cells filled by the last call.
    other.grid->SetCellTexts({});
    shown.length->setText(Text(display.lengthText));
    shown.bar->SetRange(display.barMaximum, display.barValue);
    // Setting the same text again would move the cursor of a description being typed.
    if (const QString description = Text(display.description); shown.description->text() != description)
        shown.description->setText(description);
    shown.autoRepeat->setChecked(display.autoRepeat);
    shown.mode->setCurrentIndex(display.macroMode);
}

void MacroPanel::ShowModifiers(codes::ModifierState state) {
    keyboard_->ShowModifiers(state);
}

void MacroPanel::ShowHostLayout(const layouts::HostLayout& layout) {
    keyboard_->ShowHostLayout(layout);
}

// Each level's three pictures are visible only when that level is the shown one. The line is then
// raised so that its siblings in the client area do not hide it.
void MacroPanel::ShowLevel(int level) {
    levels_->ShowLevel(level);
    for (int l : {1, 2})
        for (QLabel* picture : levelPictures_[static_cast<std::size_t>(Index(l))])
            picture->setVisible(l == level);
    levelPictures_[static_cast<std::size_t>(Index(level))][2]->raise();
}

void MacroPanel::ShowRevealCodes(bool on) {
    for (int level : {1, 2}) {
        QCheckBox* box = levels_->Level(level).revealCodes;
        // setChecked emits toggled when the state changes. The blocker holds that back, so showing
        // a state is not taken for a change by the user. It ends with each pass of the loop.
        const QSignalBlocker blocker(box);
        box->setChecked(on);
    }
}

void MacroPanel::ShowAmount(const std::string& delayText, const std::string& mouseDeltaText) {
    codeButtons_->ShowAmount(Text(delayText), Text(mouseDeltaText));
}

void MacroPanel::FocusGrid(int level) {
    levels_->Level(level).grid->setFocus();
}

void MacroPanel::ReturnFocus(int level) {
    // Without focus_, as during Build, the grid takes the focus.
    if (focus_ && focus_->KeepsFocus()) return;
    FocusGrid(level);
}

} // namespace keyloom::editor::forms
