/*
 * Moves the focus of one window by keyboard, ahead of its widgets, by filtering the application's
 * events. FindGroups sorts named controls into groups and has to run once those controls exist. A
 * key press goes from eventFilter to KeyPress, which turns it into a command for Run, a swallowed
 * Tab or an arrow move, or lets it through; KeyRelease swallows the release of a taken press.
 * onFocusChanged records where the focus last was in each group, so that Tab and the go-to
 * commands can return there.
 */
#include "editor/forms/KeyboardFocus.h"

#include "codes/ToolkitKeys.h"
#include "editor/forms/MacroGridWidget.h"
#include "editor/main/LevelPreview.h"
#include "editor/main/MainWindowLayout.h"
#include "editor/main/OnScreenKeyboardLayout.h"
#include "platform/WidgetNaming.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <array>

namespace keyloom::editor::forms {

namespace {

using platform::FromUtf8;

constexpr int kTabKey = 0x09;

// Other modifiers are dropped: an arrow that Qt marks with KeypadModifier still gives 0, so
// KeyPress treats it as a plain arrow.
unsigned HeldOf(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ControlModifier ? editor::kCtrlHeld : 0u) |
           (modifiers & Qt::ShiftModifier ? editor::kShiftHeld : 0u) |
           (modifiers & Qt::AltModifier ? editor::kAltHeld : 0u);
}

bool IsGrid(const QWidget* widget) {
    return qobject_cast<const MacroGridWidget*>(widget) != nullptr;
}

} // namespace

// The window becomes the QObject parent and so deletes this object. The hooks are called without a
// check, so they have to be set.
KeyboardFocus::KeyboardFocus(QWidget* window, Hooks hooks)
    : QObject(window), window_(window), hooks_(std::move(hooks)) {
    // On the application, because a filter on the window would not see keys sent to its child
    // widgets.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &KeyboardFocus::onFocusChanged);
}

KeyboardFocus::~KeyboardFocus() {
    // Taken off before the members are destroyed; QObject's own cleanup would come only after
    // them.
    qApp->removeEventFilter(this);
}

// Appends to groups_ without clearing it, so a second call would double the groups. Controls that
// are not found are left out.
void KeyboardFocus::FindGroups() {
    const auto find = [this](std::string_view name) { return window_->findChild<QWidget*>(FromUtf8(name)); };
    Group toolBar{Area::ToolBar, {}, {}, false};
    for (const editor::ToolBarButton& button : editor::kToolBarButtons)
        if (QWidget* widget = button.name.empty() ? nullptr : find(button.name))
            toolBar.members.push_back(widget);
    groups_.push_back(std::move(toolBar));

    Group keypad{Area::Keypad, {}, {}, true};
    for (int number = 1; number <= 2 * editor::kButtonsPerPanel; ++number)
        if (QWidget* key = window_->findChild<QWidget*>(QStringLiteral("Key%1").arg(number)))
            keypad.members.push_back(key);
    groups_.push_back(std::move(keypad));

    // The blocks of the on-screen keyboard, one after the other in the Tab order.
    std::array<Group, 4> blocks{};
    for (Group& block : blocks)
        block.area = Area::Keyboard;
    for (const editor::OnScreenKey& key : editor::kOnScreenKeys) {
        QWidget* widget = find(key.name);
        if (!widget) continue;
        // The block number is used as an index unchecked, so it has to stay within 0 to 3.
        std::vector<QWidget*>& members = blocks[static_cast<std::size_t>(editor::GroupOf(key))].members;
        members.push_back(widget);
        // The light follows its key in the list, and therefore in the Tab order too.
        if (QWidget* light = key.name == "keyCaps" ? find(editor::kCapsLockLightName) : nullptr)
            members.push_back(light);
    }
    QWidget* previous = nullptr;
    for (Group& block : blocks) {
        for (QWidget* widget : block.members) {
            // previous is not reset between blocks, so the last key of one block leads to the
            // first of the next.
            if (previous) QWidget::setTabOrder(previous, widget);
            previous = widget;
        }
        groups_.push_back(std::move(block));
    }
}

// isVisibleTo disregards whether the window itself is showing, but a control inside a hidden
// parent fails.
bool KeyboardFocus::Shown(const QWidget* widget) const {
    return widget && widget->isVisibleTo(window_) && widget->isEnabled();
}

// The focus chain also holds labels, containers and widgets with a focus proxy, where the focus
// could not properly stop.
bool KeyboardFocus::IsTabStop(const QWidget* widget) const {
    return Shown(widget) && (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() &&
           widget->window() == window_;
}

// The result points into groups_ and is valid only until that vector changes. Null means the
// widget belongs to no group.
KeyboardFocus::Group* KeyboardFocus::GroupOf(const QWidget* widget) {
    for (Group& group : groups_)
        if (std::find(group.members.begin(), group.members.end(), widget) != group.members.end())
            return &group;
    return nullptr;
}

// Tries the checked member where the group asks for it, then the last focused one, then the first
// that can be used. Null if none is shown and enabled.
QWidget* KeyboardFocus::EntryOf(const Group& group) const {
    if (group.entersOnChecked)
        for (QWidget* member : group.members)
            if (Shown(member) && member->property("checked").toBool()) return member;
    if (Shown(group.current)) return group.current;
    for (QWidget* member : group.members)
        if (Shown(member)) return member;
    return nullptr;
}

// True only while the last key press went to the control that still has the window's focus and no
// mouse press came since.
bool KeyboardFocus::KeepsFocus() const {
    const QWidget* at = window_->focusWidget();
    return keyboardInUse_ && at && at == lastKeyTarget_ && !IsGrid(at) && Shown(at);
}

bool KeyboardFocus::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        keyboardInUse_ = false;
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    // Key events also pass through Qt's native window objects, which are not widgets; those are
    // ignored here.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    if (widget->window() != window_) {
        // A menu or a dialog of the window's, worked by keyboard.
        if (type == QEvent::KeyPress) keyboardInUse_ = true;
        return false;
    }
    // Seen once, at the widget with the focus (the event climbs to its parents when ignored).
    QWidget* focus = QApplication::focusWidget();
    // With no focus widget, the window itself is accepted as the target.
    if (widget != focus && (focus || widget != window_)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    return type == QEvent::KeyPress ? KeyPress(widget, key) : KeyRelease(key);
}

bool KeyboardFocus::KeyPress(QWidget* at, QKeyEvent* event) {
    keyboardInUse_ = true;
    lastKeyTarget_ = at;
    const int virtualKey = codes::VirtualKeyOfToolkitKey(event->key());
    const unsigned held = HeldOf(event->modifiers());
    if (const auto command = editor::FocusCommandFor(virtualKey, held)) {
        hooks_.takeFocusKey();
        // Only the key is remembered, not the modifiers, so KeyRelease can match the release
        // whichever modifiers are still down.
        takenKey_ = virtualKey;
        Run(*command);
        return true;
    }
    // Tab enters its code when it is released.
    if (virtualKey == kTabKey) return true;
    // An arrow in a group is consumed even when there is no neighbour to go to. In the grid, which
    // is in no group, it passes through.
    if (const auto arrow = editor::ArrowOf(virtualKey); arrow && held == 0 && GroupOf(at)) {
        MoveByArrow(at, *arrow);
        return true;
    }
    return false;
}

bool KeyboardFocus::KeyRelease(QKeyEvent* event) {
    const int virtualKey = codes::VirtualKeyOfToolkitKey(event->key());
    // Shift may be let go before Tab: Ctrl+Shift+Tab then ends as Tab.
    if (takenKey_ && virtualKey == takenKey_) {
        // Auto-repeat can send releases while the key is still down; clearing on one of those
        // would let the real release of Tab enter its code.
        if (!event->isAutoRepeat()) takenKey_ = 0;
        return true;
    }
    if (virtualKey != kTabKey) return false;
    if (!event->isAutoRepeat()) hooks_.formKeyUp(kTabKey);
    return true;
}

void KeyboardFocus::Run(editor::FocusCommand command) {
    QWidget* target = nullptr;
    switch (command) {
    case editor::FocusCommand::NextControl:
    case editor::FocusCommand::PreviousControl:
        MoveFocus(command == editor::FocusCommand::PreviousControl);
        return;
    case editor::FocusCommand::OpenMenu:
        OpenMenu(QApplication::focusWidget());
        return;
    case editor::FocusCommand::GoToKeypad:
    case editor::FocusCommand::GoToKeyboard: {
        const Area area = command == editor::FocusCommand::GoToKeypad ? Area::Keypad : Area::Keyboard;
        // The last used key wins over the block order; otherwise the loop below takes the first
        // block that has an entry.
        if (area == Area::Keyboard && Shown(lastKeyboardKey_)) target = lastKeyboardKey_;
        for (const Group& group : groups_)
            if (!target && group.area == area) target = EntryOf(group);
        break;
    }
    case editor::FocusCommand::GoToGrid:
        target = hooks_.currentGrid();
        break;
    case editor::FocusCommand::Play:
        // Wherever the preview is scrolled to; the focus stays where the user is.
        if (auto* play = window_->findChild<QAbstractButton*>(FromUtf8(editor::kPlayName)); Shown(play))
            play->click();
        return;
    }
    // Without a target the focus stays put, though the key has been consumed.
    if (target) target->setFocus(Qt::ShortcutFocusReason);
}

void KeyboardFocus::MoveFocus(bool back) {
    QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : window_;
    const Group* fromGroup = GroupOf(from);
    // Past the last control the focus comes round to the first; a group is one stop.
    QWidget* next = back ? from->previousInFocusChain() : from->nextInFocusChain();
    // The chain is circular, so coming back to the start means there is no other stop.
    while (next && next != from) {
        if (IsTabStop(next)) {
            const Group* group = GroupOf(next);
            if (!group) break;
            // Other members of the group being left are passed over: Tab on Key5 skips Key6 and
            // the rest of the keypad.
            if (group != fromGroup) {
                // Going back meets a group at its last member, but the focus still lands on its
                // entry. This is not null, since next itself is a usable member.
                next = EntryOf(*group);
                break;
            }
        }
        next = back ? next->previousInFocusChain() : next->nextInFocusChain();
    }
    if (next && next != from) next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

// The widget has to be in a group, which KeyPress checks. Groups of the same area are searched
// together, so arrows cross between keyboard blocks although Tab stops at each.
void KeyboardFocus::MoveByArrow(QWidget* from, editor::Direction direction) {
    const Area area = GroupOf(from)->area;
    std::vector<QWidget*> controls;
    std::vector<editor::ControlPlace> places;
    std::size_t start = 0;
    for (const Group& group : groups_) {
        if (group.area != area) continue;
        for (QWidget* member : group.members) {
            if (!Shown(member)) continue;
            if (member == from) start = controls.size();
            // Window coordinates make controls with different parents comparable.
            const QPoint at = member->mapTo(window_, QPoint(0, 0));
            controls.push_back(member);
            places.push_back({at.x(), at.y(), member->width(), member->height()});
        }
    }
    // The index counts in places, which is filled in step with controls.
    if (const auto to = editor::NeighbourOf(places, start, direction))
        controls[*to]->setFocus(Qt::TabFocusReason);
}

void KeyboardFocus::OpenMenu(QWidget* at) {
    if (!at) return;
    // In the grid the Menu key is a code; Shift+F10 opens the menu of the key it shows.
    if (IsGrid(at)) {
        hooks_.gridMenu(at);
        return;
    }
    if (auto* button = qobject_cast<QToolButton*>(at); button && button->menu()) {
        button->showMenu();
        return;
    }
    // As the desktop sends it for the Menu key: at the control, not at the pointer.
    const QPoint place = at->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    // The event may live on the stack because sendEvent delivers it before returning and takes no
    // ownership.
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, place, at->mapToGlobal(place),
                           QApplication::keyboardModifiers());
    QApplication::sendEvent(at, &menu);
}

void KeyboardFocus::onFocusChanged(QWidget*, QWidget* now) {
    // When the focus goes to another window or nowhere, the remembered places stay as they were.
    if (!now || now->window() != window_) return;
    if (Group* group = GroupOf(now)) {
        // Focus set by mouse or by code is recorded too, so a later Tab into the group returns
        // there unless a checked member comes first.
        group->current = now;
        if (group->area == Area::Keyboard) lastKeyboardKey_ = now;
    }
    // The content below the tool bar scrolls on a small screen: the control with the focus shows.
    if (auto* scroll = window_->findChild<QScrollArea*>(QStringLiteral("ClientScroll")))
        if (scroll->isAncestorOf(now)) scroll->ensureWidgetVisible(now);
}

} // namespace keyloom::editor::forms
