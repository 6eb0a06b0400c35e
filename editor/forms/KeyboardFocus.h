#pragma once

#include "editor/main/KeyboardNavigation.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QKeyEvent;
class QWidget;

namespace keyloom::editor::forms {

// The main window by keyboard. Its own keys (editor/main/KeyboardNavigation.h) are taken whole before the
// grid's host typing sees them; Tab is entered when it is released, wherever the focus is; Ctrl+Tab stops
// once at the tool bar, the keypad and each block of the on-screen keyboard, and the arrow keys go from
// control to control inside them; an action made by keyboard leaves the focus where the user is.
class KeyboardFocus : public QObject {
    Q_OBJECT

public:
    struct Hooks {
        std::function<void()> takeFocusKey;     // the modifiers held for a key of the window's
        std::function<void(int)> formKeyUp;     // a Windows key code released anywhere: Tab enters its code
        std::function<QWidget*()> currentGrid;  // the grid of the current level
        std::function<void(QWidget*)> gridMenu; // opens the key menu beside the grid's selected cell
    };

    KeyboardFocus(QWidget* window, Hooks hooks);
    ~KeyboardFocus() override;

    // Finds the tool bar's buttons, the keypad's keys and the on-screen keyboard's under the window.
    void FindGroups();
    // Whether an action leaves the focus where it is: the user works by keyboard on that control.
    bool KeepsFocus() const;
    void Run(editor::FocusCommand command);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Area { ToolBar, Keypad, Keyboard };
    struct Group {
        Area area; // the arrow keys go between the controls of all groups of one area
        std::vector<QWidget*> members;
        QPointer<QWidget> current;
        bool entersOnChecked = false; // the keypad: its selected key
    };

    bool KeyPress(QWidget* at, QKeyEvent* event);
    bool KeyRelease(QKeyEvent* event);
    void MoveFocus(bool back);
    void MoveByArrow(QWidget* from, editor::Direction direction);
    void OpenMenu(QWidget* at);
    Group* GroupOf(const QWidget* widget);
    QWidget* EntryOf(const Group& group) const;
    bool Shown(const QWidget* widget) const;
    bool IsTabStop(const QWidget* widget) const;
    void onFocusChanged(QWidget* old, QWidget* now);

    QWidget* window_;
    Hooks hooks_;
    std::vector<Group> groups_;
    int takenKey_ = 0; // the Windows key code of a key of the window's, until its release
    bool keyboardInUse_ = false;
    QPointer<QWidget> lastKeyTarget_;
    QPointer<QWidget> lastKeyboardKey_;
};

} // namespace keyloom::editor::forms
