#pragma once

#include "editor/main/EditorController.h"
#include "editor/main/ModalWindows.h"
#include "editor/tools/DesktopEntryWriter.h"
#include "platform/services/DesktopServices.h"

#include <QPointer>

#include <filesystem>
#include <optional>

class QWidget;

namespace keyloom::editor::dialogs {

class AboutDialog;
class PropertiesDialog;
class ShortcutWizard;

// The editor's About window, Properties dialog and Shortcut wizard, made once and shown modally.
class EditorWindows : public editor::ModalWindows {
public:
    // The windows use the controller's desktop services; without a writer, shortcuts are desktop entries.
    explicit EditorWindows(tools::ShortcutWriter* writer = nullptr);
    ~EditorWindows() override;

    // Makes the windows over the editor's controller, as children of its main window. Call it after the
    // main window's creation, once the Open dialog's folder is set. Shortcuts go to the desktop folder
    // of the controller's desktop services.
    void Attach(editor::EditorController& controller, QWidget* mainWindow);

    void ShowProperties() override;
    void ShowAbout() override;
    void ShowShortcut() override;

private:
    tools::DesktopEntryWriter ownWriter_;
    tools::ShortcutWriter& writer_;
    QPointer<AboutDialog> about_;
    QPointer<PropertiesDialog> properties_;
    QPointer<ShortcutWizard> shortcut_;
};

} // namespace keyloom::editor::dialogs
