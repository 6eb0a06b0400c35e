/*
 * Reports a click only when the left button is released inside the label; dragging off it first
 * cancels.
 */
#include "editor/dialogs/ClickableLabel.h"

#include <QMouseEvent>

namespace keyloom::editor::dialogs {

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
    QLabel::mouseReleaseEvent(event);
}

} // namespace keyloom::editor::dialogs
