#pragma once

#include "platform/services/DesktopServices.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace keyloom::platform {

// "Description|*.a;*.b|Other|*.*" as Qt name filters that match in any case, "*.*" as every name:
// "Description (*.[aA] *.[bB])", "Other (*)". The dialog shows each one's description only.
QStringList NameFiltersFrom(const std::string& filter);

class QtFileDialogs : public FileDialogs {
public:
    void SetParent(QWidget* parent) { parent_ = parent; }

    std::optional<std::filesystem::path> ChooseFileToOpen(const FileDialogState& dialog) override;
    std::optional<std::filesystem::path> ChooseFileToSave(const FileDialogState& dialog) override;

private:
    std::optional<std::filesystem::path> Choose(const FileDialogState& dialog, bool save);

    QPointer<QWidget> parent_;
};

} // namespace keyloom::platform
