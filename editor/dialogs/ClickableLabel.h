#pragma once

#include <QLabel>

namespace keyloom::editor::dialogs {

// A label that reports a click of the left mouse button, so that a caption can act for its control.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace keyloom::editor::dialogs
