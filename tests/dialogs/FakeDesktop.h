/*
 * Stands in for the file chooser, the launcher and the standard folders in one object, so a dialog
 * test can pass it wherever one of them is wanted. A test sets the chooser's answer beforehand and
 * afterwards reads what was recorded in the public fields.
 */
#pragma once

#include "platform/services/DesktopServices.h"
#include "tests/dialogs/ShortcutFakes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace keyloom::editor::dialogs::testkit {

// Answers the dialogs' boxes and file chooser and keeps the folders they hand to the desktop.
class FakeDesktop : public platform::FileDialogs,
                    public platform::Launcher,
                    public platform::DocumentFolders {
public:
    std::optional<std::filesystem::path> ChooseFileToOpen(const platform::FileDialogState& dialog) override {
        chooserFolders.push_back(dialog.initialFolder.string());
        lastDialog = dialog;
        // Left empty, this answers as a user who cancels the chooser.
        return chosenFile;
    }
    std::optional<std::filesystem::path> ChooseFileToSave(const platform::FileDialogState& dialog) override {
        // Saving shares the answer and the records of opening, so a test cannot tell the two apart
        // by them.
        return ChooseFileToOpen(dialog);
    }
    bool OpenDocument(const std::filesystem::path& file, platform::LaunchVerb) override {
        // Records the path whatever the verb, and reports success.
        openedFolders.push_back(file.string());
        return true;
    }
    bool StartProgram(const std::filesystem::path&, const std::vector<std::string>&) override {
        return false;
    }
    std::filesystem::path UserDocuments() const override { return {}; }
    std::filesystem::path SharedDocuments() const override { return {}; }
    std::filesystem::path Desktop() const override { return {}; }

    tools::testkit::RecordingMessages messages;
    std::optional<std::string> chosenFile;
    std::vector<std::string> chooserFolders;
    platform::FileDialogState lastDialog;
    std::vector<std::string> openedFolders;
};

} // namespace keyloom::editor::dialogs::testkit
