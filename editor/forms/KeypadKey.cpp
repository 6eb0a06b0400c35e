/*
 * Draws a keypad button in two passes: the style paints the push button with its caption taken
 * out, then the number, the caption and the elided text are drawn over it. SetFace stores what the
 * next paint shows and asks for a repaint only if something changed.
 */
#include "editor/forms/KeypadKey.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace keyloom::editor::forms {

namespace {

constexpr int kMargin = 3;

} // namespace

void KeypadKey::SetFace(int number, const QString& text) {
    if (number == number_ && text == text_) return;
    number_ = number;
    text_ = text;
    update();
}

void KeypadKey::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The caption is kept aside so the style doesn't centre it over the number; it goes to the top
    // right corner below.
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QRect area = rect().adjusted(kMargin, 1, -kMargin, -1);
    QFont font = this->font();
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::ButtonText));
    // With a text at the foot, the number moves up five pixels to leave it room.
    const int top = text_.isEmpty() ? 0 : -5;
    painter.drawText(area.translated(0, top), Qt::AlignHCenter | Qt::AlignVCenter,
                     number_ ? QString::number(number_) : QString());
    if (!caption.isEmpty()) painter.drawText(area, Qt::AlignRight | Qt::AlignTop, caption);
    if (text_.isEmpty()) return;
    font.setBold(false);
    font.setPixelSize(8);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    painter.drawText(area, Qt::AlignHCenter | Qt::AlignBottom,
                     metrics.elidedText(text_, Qt::ElideRight, area.width()));
}

} // namespace keyloom::editor::forms
