#pragma once

#include "codes/CodeMenus.h"
#include "editor/main/CodeButtonLayout.h"
#include "editor/main/MacroEntry.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class QSpinBox;
class QWidget;

namespace keyloom::editor::forms {

// What the code buttons and their menu items run.
struct CodeEntryHandlers {
    std::function<void(int)> keyboardClick;  // media, more and LED items: their Tag
    std::function<void(int)> mouseClick;     // mouse button and double-click items: their Tag
    std::function<void(int)> mouseMoveClick; // movement items: their movement code byte
    std::function<void()> delayClick;
    std::function<void(int)> trackBarChange;
    std::function<void()> focusGrid; // after a menu opened
    // Type Text: the entry's answer to OK; check tells what the phrase would need.
    std::function<editor::TypeTextOkResult(const QString&)> typeText;
    std::function<editor::TypeTextCheck(const QString&)> checkText;
};

// The code buttons beside the on-screen keyboard: the amount track bar and its labels, Delay, and the
// Mouse, Media, More and LED buttons with their menus.
class CodeButtons : public QObject {
    Q_OBJECT

public:
    // Builds into parent; the LED buttons keyLED1..keyLED3 are found under ledParent.
    CodeButtons(QWidget* parent, QWidget* ledParent, CodeEntryHandlers handlers);

    void ShowAmount(const QString& delayText, const QString& mouseDeltaText);

private:
    QMenu* BuildMenu(editor::CodeMenu menu);
    // A click, and for some buttons a right-click too, pops the button's menu up above the pointer.
    void AttachMenu(QPushButton* button, const editor::CodeButton& code);
    // "Type Text...": asks for the phrase.
    void onTypeTextClicked();
    // What the items and the Delay button that use the amount enter at this amount.
    void ShowAmountHints(int amount);

    CodeEntryHandlers handlers_;
    QSlider* trackBar_ = nullptr;
    QSpinBox* amountBox_ = nullptr; // the amount typed as a number
    QLabel* delayLabel_ = nullptr;
    QLabel* mouseDeltaLabel_ = nullptr;
    QPushButton* delayButton_ = nullptr;
    // The double-click and movement items, whose captions and hints follow the amount.
    std::vector<std::pair<QAction*, const codes::CodeMenuItem*>> amountItems_;
};

} // namespace keyloom::editor::forms
