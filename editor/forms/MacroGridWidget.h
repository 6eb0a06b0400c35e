#pragma once

#include <QTableWidget>

#include <functional>
#include <span>
#include <string>
#include <string_view>

class QKeyEvent;

namespace keyloom::editor::forms {

// A macro grid: 8 columns of 60, 28 rows of 22, one code per cell. It is never edited in place: its
// keys go to the host typing handlers, and only the navigation keys move its selection.
class MacroGridWidget : public QTableWidget {
    Q_OBJECT

public:
    explicit MacroGridWidget(QWidget* parent = nullptr);

    // Cell i gets texts[i] and the hint hints[i] (its tooltip, and what a screen reader adds), every other
    // cell an empty text.
    void SetCellTexts(std::span<const std::string_view> texts, std::span<const std::string> hints = {});

    std::function<void(QKeyEvent*)> onKeyDown;
    std::function<void(QKeyEvent*)> onKeyUp;
    std::function<void()> onFocusOut;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int filled_ = 0;
};

// The bar under a level's length line. Unlike a progress bar it shows an empty bar, not a busy one, when
// the level has no room at all. Screen readers read its value.
class LengthBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int value READ value)
    Q_PROPERTY(int maximum READ maximum)

public:
    explicit LengthBar(QWidget* parent = nullptr);
    void SetRange(int maximum, int value);
    int maximum() const { return maximum_; }
    int value() const { return value_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int maximum_ = 111;
    int value_ = 0;
};

} // namespace keyloom::editor::forms
