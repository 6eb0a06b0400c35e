/*
 * Answers a dialog's requests from public fields: errors and information go to a message recorder,
 * folders to open are logged, and the file chooser returns a file set beforehand.
 */
#pragma once

#include "editor/dialogs/DialogPlatform.h"
#include "tests/dialogs/ShortcutFakes.h"

#include <optional>
#include <string>
#include <vector>

namespace keyloom::editor::dialogs::testing {

class FakeDialogPlatform : public DialogPlatform {
public:
    void ShowError(std::string_view text) override { messages.ShowError(text); }
    void ShowInformation(std::string_view text) override { messages.ShowInformation(text); }
    std::optional<std::string> ChooseTargetFile(const std::string& initialFolder) override {
        chooserFolders.push_back(initialFolder);
        // Empty unless a test sets it, which stands for a cancelled chooser.
        return chosenFile;
    }
    void OpenFolder(const std::string& folder) override { openedFolders.push_back(folder); }

    tools::testing::RecordingMessages messages;
    std::optional<std::string> chosenFile;
    std::vector<std::string> chooserFolders;
    std::vector<std::string> openedFolders;
};

} // namespace keyloom::editor::dialogs::testing
