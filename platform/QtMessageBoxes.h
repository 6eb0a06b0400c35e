#pragma once

#include "editor/main/EditorPlatform.h"

#include <QPointer>
#include <QWidget>

namespace keyloom::platform {

// Message boxes over the window given by SetParent (none before the main window exists).
class QtMessageBoxes : public editor::MessageBoxes {
public:
    void SetParent(QWidget* parent) { parent_ = parent; }

    editor::Answer Confirm(const std::string& text, editor::ConfirmButtons buttons) override;
    void Warn(const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace keyloom::platform
