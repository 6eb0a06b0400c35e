/*
 * Builds the editor's three modal dialogs over the controller's services and definition, then runs
 * each one on request. Attach has to come first; until then the Show methods find empty pointers
 * and do nothing. The main window owns the dialogs as their parent, while the QPointer members
 * only watch them and turn null once they are deleted.
 */
#include "editor/dialogs/EditorWindows.h"

#include "editor/dialogs/AboutDialog.h"
#include "editor/dialogs/PropertiesDialog.h"
#include "editor/dialogs/ShortcutWizard.h"
#include "platform/services/ProgramNames.h"

namespace keyloom::editor::dialogs {

// ownWriter_ is declared before writer_, so it already exists when the reference binds to it. A
// writer passed in stays the caller's and must outlive this object.
EditorWindows::EditorWindows(tools::ShortcutWriter* writer) : writer_(writer ? *writer : ownWriter_) {}

EditorWindows::~EditorWindows() = default;

void EditorWindows::Attach(editor::EditorController& controller, QWidget* mainWindow) {
    const platform::DesktopServices& desktop = controller.desktop();
    const auto& folders = controller.programFolders();
    tools::ShortcutPlaces places{folders.programFolder,
                                 folders.Program(platform::kKeyferryName).filename().string(),
                                 desktop.documents.Desktop()};

    about_ = new AboutDialog(
        desktop.launcher, [&controller] { return controller.dataFolder().string(); }, mainWindow);
    properties_ = new PropertiesDialog(
        controller.definition(), [&controller] { controller.SetModified(); }, mainWindow);
    shortcut_ = new ShortcutWizard(desktop.boxes, desktop.dialogs, writer_, std::move(places),
                                   controller.openDialog().initialFolder.string(), mainWindow);
}

void EditorWindows::ShowProperties() {
    if (properties_) properties_->exec();
}

void EditorWindows::ShowAbout() {
    if (about_) about_->exec();
}

void EditorWindows::ShowShortcut() {
    if (shortcut_) shortcut_->exec();
}

} // namespace keyloom::editor::dialogs
