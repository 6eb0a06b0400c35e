#pragma once

#include "editor/dialogs/DialogPlatform.h"
#include "editor/main/EditorController.h"
#include "editor/main/EditorPlatform.h"
#include "editor/tools/DesktopEntryWriter.h"

#include <QPointer>

#include <filesystem>
#include <optional>

class QWidget;

namespace keyloom::editor::dialogs {

class TfrmAbout;
class TfrmProperties;
class TfrmShortcut;

// The editor's About window, Properties dialog and Shortcut wizard, made once and shown modally.
class EditorWindows : public editor::ModalWindows {
public:
    // Without a platform or writer, the desktop's own and desktop entries are used.
    explicit EditorWindows(DialogPlatform* platform = nullptr, tools::ShortcutWriter* writer = nullptr);
    ~EditorWindows() override;

    // Makes the windows over the editor's controller, as children of its main window. Call it after the
    // main window's creation, once the Open dialog's folder is set. desktopFolder: where shortcuts go
    // (the user's desktop when not given).
    void Attach(editor::EditorController& controller, QWidget* mainWindow,
                std::optional<std::filesystem::path> desktopFolder = std::nullopt);

    void ShowProperties() override;
    void ShowAbout() override;
    void ShowShortcut() override;

private:
    QtDialogPlatform ownPlatform_;
    tools::DesktopEntryWriter ownWriter_;
    DialogPlatform& platform_;
    tools::ShortcutWriter& writer_;
    QPointer<TfrmAbout> about_;
    QPointer<TfrmProperties> properties_;
    QPointer<TfrmShortcut> shortcut_;
};

} // namespace keyloom::editor::dialogs
