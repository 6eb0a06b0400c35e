#pragma once

#include "platform/services/DesktopServices.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace keyloom::platform {

// A text of the core as a window shows it: "\r\n" and a lone "\r" break the line.
QString ShownText(const std::string& text);

// Message boxes over the open modal dialog, else the window given by SetParent, else the active
// window (none before the first window exists).
class QtMessageBoxes : public MessageBoxes {
public:
    void SetParent(QWidget* parent) { parent_ = parent; }

    void Show(const std::string& text, const std::string& title, BoxIcon icon) override;
    Answer Ask(const std::string& text, const std::string& title, ConfirmButtons buttons) override;

private:
    QPointer<QWidget> parent_;
};

// The window a box or dialog of ours belongs to, as above.
QWidget* OwnerWindow(QWidget* preferred);

} // namespace keyloom::platform
