#pragma once

#include "editor/main/MacroEditor.h"
#include "editor/main/MacroView.h"

#include <QObject>

#include <array>
#include <functional>

class QAction;
class QLabel;
class QKeyEvent;
class QMenu;
class QPoint;
class QPushButton;
class QWidget;

namespace keyloom::editor::forms {

class CodeButtons;
class KeyboardFocus;
class LevelTabs;
class OnScreenKeyboard;

// The macro editing part of the main window: the on-screen keyboard, the code buttons, the level tabs
// and the key menu, bound to the editor's macro editing. The window passes on to it what the macro
// editing shows (the MacroView calls).
class MacroPanel : public QObject {
    Q_OBJECT

public:
    explicit MacroPanel(QObject* parent = nullptr);
    ~MacroPanel() override;

    // Builds into the main window's client area, which holds KeyboardPanel, LevelPanel, the keypad
    // buttons Key1..Key48 and the LED buttons. keypadClick selects a keypad button (1..48) as a left click
    // does.
    void Build(QWidget* client, editor::MacroEditor& editor, std::function<void(int)> keypadClick);

    editor::GridSelection Selection(int level) const;
    void SetSelection(int level, editor::GridSelection selection);
    void ShowMacro(const editor::MacroDisplay& display);
    void ShowModifiers(codes::ModifierState state);
    void ShowHostLayout(const layouts::HostLayout& layout);
    void ShowLevel(int level);
    void ShowRevealCodes(bool on);
    void ShowAmount(const std::string& delayText, const std::string& mouseDeltaText);
    void FocusGrid(int level);
    // The grid, unless the user works by keyboard on another control.
    void ReturnFocus(int level);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildKeyMenu();
    void BuildLevelPictures();
    // KeypadMouseDown: a right-button press selects the key and opens the key menu at `at`.
    void KeypadMouseDown(QPushButton* key, const QPoint& at);
    // The selected key's menu at `at`.
    void PopupKeyMenu(const QPoint& at);
    void menuKeyTypePopup();

    editor::MacroEditor* editor_ = nullptr;
    QWidget* client_ = nullptr;
    std::function<void(int)> keypadClick_;
    KeyboardFocus* focus_ = nullptr;
    OnScreenKeyboard* keyboard_ = nullptr;
    CodeButtons* codeButtons_ = nullptr;
    LevelTabs* levels_ = nullptr;
    std::array<QPushButton*, 48> keypad_{};
    QMenu* keyTypeMenu_ = nullptr;
    QAction* copyKeyMacroAction_ = nullptr;
    QAction* pasteKeyMacroAction_ = nullptr;
    // imgPanel1a, imgPanel1b, imgEraseKeypadLine_a for Level 1; the others for Level 2.
    std::array<std::array<QLabel*, 3>, 2> levelPictures_{};
};

} // namespace keyloom::editor::forms
