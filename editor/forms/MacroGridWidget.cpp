/*
 * Draws a fixed table of short captions and a small meter bar. Key presses go to the callbacks
 * first, and the base table then handles only the keys that move the selection, so captions change
 * through SetCellTexts and not by typing into a cell. That call remembers how many cells it
 * filled, which lets a shorter list clear what is left of a longer one. The bar keeps a maximum
 * and a value, and repaints and reports to screen readers when either changes.
 */
#include "editor/forms/MacroGridWidget.h"

#include "editor/main/LevelTexts.h"
#include "editor/main/MacroEntry.h"
#include "editor/main/MacroView.h"
#include "platform/AccessibleKinds.h"
#include "platform/WidgetNaming.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace keyloom::editor::forms {

namespace {
constexpr int kColumnWidth = 60;
constexpr int kRowHeight = 22;

QString EmptyCellText() {
    return platform::FromUtf8(editor::kEmptyCellAccessibleText);
}

// The accessible text gives a screen reader something to say for a cell without a caption. The
// table owns the item once setItem has taken it.
QTableWidgetItem* EmptyCell() {
    auto* cell = new QTableWidgetItem;
    cell->setData(Qt::AccessibleTextRole, EmptyCellText());
    return cell;
}
} // namespace

MacroGridWidget::MacroGridWidget(QWidget* parent)
    : QTableWidget(editor::kGridRows, editor::kGridColumns, parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setAlternatingRowColors(true);
    setShowGrid(true);
    setWordWrap(false);
    // The longest names ("L Shift Dn", "Dly 500ms") fit a 60-wide column whole.
    setTextElideMode(Qt::ElideNone);
    QFont small = font();
    small.setPixelSize(10);
    setFont(small);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setMinimumSectionSize(kColumnWidth);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Every cell gets an item here, so SetCellTexts can use item() without a null check.
    for (int row = 0; row < editor::kGridRows; ++row)
        for (int column = 0; column < editor::kGridColumns; ++column)
            setItem(row, column, EmptyCell());
    setCornerButtonEnabled(false);
    for (QAbstractButton* corner : findChildren<QAbstractButton*>())
        corner->setAccessibleName(QStringLiteral("Corner"));
    setCurrentCell(0, 0);
}

// Walks the longer of the new and the previous fill. After 40 filled cells, a list of 5 sets cells
// 0 to 4, empties 5 to 39 and leaves filled_ at 5. Texts beyond the grid's size are dropped, and
// hints may be shorter than texts.
void MacroGridWidget::SetCellTexts(std::span<const std::string_view> texts,
                                   std::span<const std::string> hints) {
    const int count = std::min(static_cast<int>(texts.size()), editor::kGridRows * editor::kGridColumns);
    for (int i = 0; i < std::max(count, filled_); ++i) {
        const auto place = editor::GridSelection::OfCell(i);
        QTableWidgetItem* cell = item(place.row, place.column);
        const auto at = static_cast<std::size_t>(i);
        const QString text = i < count ? platform::FromUtf8(texts[at]) : QString();
        const QString hint = i < count && at < hints.size() ? platform::FromUtf8(hints[at]) : QString();
        // Untouched cells cause no model change, so typing one code does not refresh the whole
        // grid.
        if (cell->text() == text && cell->toolTip() == hint) continue;
        cell->setText(text);
        cell->setToolTip(hint);
        cell->setData(Qt::AccessibleDescriptionRole, hint.isEmpty() ? QVariant() : QVariant(hint));
        // An invalid QVariant removes the override, and a screen reader then gets the caption
        // itself.
        cell->setData(Qt::AccessibleTextRole, text.isEmpty() ? QVariant(EmptyCellText()) : QVariant());
    }
    filled_ = count;
}

// QWidget::event would use Tab and Backtab to move the focus before keyPressEvent saw them, so
// they are handed over here.
bool MacroGridWidget::event(QEvent* event) {
    // Tab stays in the grid: it is a code to enter, not a move to the next control.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QTableWidget::event(event);
}

void MacroGridWidget::keyPressEvent(QKeyEvent* event) {
    // Host typing first: a modifier press it held back goes in where the selection was.
    if (onKeyDown) onKeyDown(event);
    // Other keys stay away from the base class, whose keyboard search would move the selection on
    // a typed letter.
    if (editor::MovesGridSelection(event->key())) QTableWidget::keyPressEvent(event);
    event->accept();
}

void MacroGridWidget::keyReleaseEvent(QKeyEvent* event) {
    // The host's key repeat sends releases too; only the real one counts.
    if (!event->isAutoRepeat() && onKeyUp) onKeyUp(event);
    event->accept();
}

void MacroGridWidget::focusOutEvent(QFocusEvent* event) {
    if (onFocusOut) onFocusOut();
    QTableWidget::focusOutEvent(event);
}

LengthBar::LengthBar(QWidget* parent) : QWidget(parent) {
    platform::SetAccessibleKind(this, platform::AccessibleKind::Meter);
}

void LengthBar::SetRange(int maximum, int value) {
    // The bar starts at 111 and 0, so a first call with those values does nothing.
    if (maximum == maximum_ && value == value_) return;
    maximum_ = maximum;
    value_ = value;
    update();
    platform::TellValueChanged(this);
}

void LengthBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(frame, palette().base());
    if (maximum_ > 0 && value_ > 0) {
        // A frame 200 wide with 37 of 111 gives 200 * 37 / 111 = 66. A value above the maximum
        // fills the frame, and a maximum of 0 never reaches the division.
        const int width =
            static_cast<int>(static_cast<qint64>(frame.width()) * std::min(value_, maximum_) / maximum_);
        painter.fillRect(QRect(frame.left(), frame.top(), width, frame.height()), QColor(0x2d, 0x7d, 0xd2));
    }
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);
}

} // namespace keyloom::editor::forms
