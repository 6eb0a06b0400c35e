#pragma once

#include <QPushButton>

namespace keyloom::editor::forms {

// A key of the on-screen keypad: its number, under it what the key does on the shown level (the start
// of its description or its first codes), and its type's letter ("S", "T") as the button's text.
class KeypadKey : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

    void SetFace(int number, const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int number_ = 0;
    QString text_;
};

} // namespace keyloom::editor::forms
