#pragma once

#include "editor/tools/ShortcutMaker.h"

#include <optional>
#include <string>

class QWidget;

namespace keyloom::editor::dialogs {

// What the dialogs ask of the desktop, so that tests can answer it.
class DialogPlatform : public tools::ShortcutMessages {
public:
    // The wizard's OpenDialog1, starting in the folder; nothing when the user cancels.
    virtual std::optional<std::string> ChooseTargetFile(const std::string& initialFolder) = 0;
    // A file manager window on the folder; what comes of it is not looked at.
    virtual void OpenFolder(const std::string& folder) = 0;
};

// The desktop's own message boxes, file dialog and file manager.
class QtDialogPlatform : public DialogPlatform {
public:
    explicit QtDialogPlatform(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void ShowError(std::string_view text) override;
    void ShowInformation(std::string_view text) override;
    std::optional<std::string> ChooseTargetFile(const std::string& initialFolder) override;
    void OpenFolder(const std::string& folder) override;

private:
    QWidget* parent_;
};

} // namespace keyloom::editor::dialogs
