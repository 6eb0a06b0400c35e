#pragma once

#include "editor/main/EditorPlatform.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace keyloom::platform {

// "Description |*.a;*.b|Other|*.c" as Qt name filters: "Description (*.a *.b)", "Other (*.c)".
QStringList NameFiltersFrom(const std::string& filter);

class QtFileDialogs : public editor::FileDialogs {
public:
    void SetParent(QWidget* parent) { parent_ = parent; }

    std::optional<std::filesystem::path> ChooseFileToOpen(const editor::FileDialogState& dialog) override;
    std::optional<std::filesystem::path> ChooseFileToSave(const editor::FileDialogState& dialog) override;

private:
    std::optional<std::filesystem::path> Choose(const editor::FileDialogState& dialog, bool save);

    QPointer<QWidget> parent_;
};

} // namespace keyloom::platform
