#pragma once

#include "editor/main/ModalWindows.h"
#include "platform/services/DesktopServices.h"

#include <QPointer>
#include <QWidget>

namespace keyloom::editor::forms {

// Stands in for the Properties dialog, the About window and the Shortcut wizard: each shows a modal
// window with its title and an OK button, and changes nothing.
class PlaceholderWindows : public editor::ModalWindows {
public:
    explicit PlaceholderWindows(QWidget* parent) : parent_(parent) {}

    void ShowProperties() override;
    void ShowAbout() override;
    void ShowShortcut() override;

private:
    void Show(const QString& objectName, const QString& title);

    QPointer<QWidget> parent_;
};

} // namespace keyloom::editor::forms
