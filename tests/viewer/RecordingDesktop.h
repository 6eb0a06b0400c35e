/*
 * Takes the place of the desktop's message boxes, file dialogs and folders in window tests: a test
 * sets documents and answer, lets the window act, then reads asked and errors.
 */
#pragma once

#include "platform/services/DesktopServices.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace keyloom::viewer::testkit {

// Answers the save dialog with a chosen file (nothing: the user cancels) and keeps the boxes shown.
class RecordingDesktop : public platform::MessageBoxes,
                         public platform::FileDialogs,
                         public platform::DocumentFolders {
public:
    std::filesystem::path documents;
    std::optional<std::filesystem::path> answer;
    // What the latest save dialog was opened with; empty as long as none has been.
    std::optional<platform::FileDialogState> asked;
    std::vector<std::string> errors;

    void Show(const std::string& text, const std::string&, platform::BoxIcon) override {
        // Title and icon are ignored, so a box of any kind counts as an error here.
        errors.push_back(text);
    }
    platform::Answer Ask(const std::string& text, const std::string&, platform::ConfirmButtons) override {
        // There is no prepared reply to a question, so it throws instead of picking one the test
        // did not choose.
        throw std::logic_error("unexpected question: " + text);
    }
    std::optional<std::filesystem::path> ChooseFileToOpen(const platform::FileDialogState&) override {
        throw std::logic_error("unexpected open dialog");
    }
    std::optional<std::filesystem::path> ChooseFileToSave(const platform::FileDialogState& dialog) override {
        asked = dialog;
        return answer;
    }
    std::filesystem::path UserDocuments() const override { return documents; }
    std::filesystem::path SharedDocuments() const override { return {}; }
    std::filesystem::path Desktop() const override { return {}; }
};

} // namespace keyloom::viewer::testkit
