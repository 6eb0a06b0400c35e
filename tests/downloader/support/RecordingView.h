/*
 * Turns the calls the downloader makes on its window into public fields that a test reads
 * afterwards. Nothing is drawn and nothing waits for a user: the yes/no answer and the chosen file
 * come from fields, and a dialog returns at once unless a hook is set. Answers and hooks therefore
 * have to be in place before the downloader runs. Progress text, messages and questions only pile
 * up, so a check sees everything since the view was made.
 */
#pragma once

#include "downloader/app/DownloaderView.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace keyloom::fixtures {

// The main window for tests: keeps every text, message and question, answers questions as told and
// runs the dialogs' buttons a test gives it.
class RecordingView : public downloader::DownloaderView {
public:
    struct Message {
        std::string text;
        std::string title;
        platform::BoxIcon icon;
    };

    void AppendProgress(const std::string& text) override { progress += text; }
    void SetKeypadText(const std::string& text) override { keypad = text; }
    void AppendKeypadText(const std::string& text) override { keypad += text; }
    void ProcessEvents() override { ++eventsProcessed; }

    void SetProgressMaximum(int maximum) override { progressMaximum = maximum; }
    void SetProgressPosition(int position) override { progressPosition = position; }
    // The position can be set back or filled by the other calls, while progressSteps changes only
    // here and so keeps the total.
    void StepProgress() override {
        ++progressPosition;
        ++progressSteps;
    }
    void FillProgress() override { progressPosition = progressMaximum; }
    void Repaint() override {}
    void SetBusyCursor(bool busy) override { busyCursor = busy; }

    void ShowMessage(const std::string& text, const std::string& title, platform::BoxIcon icon) override {
        messages.push_back({text, title, icon});
    }
    bool AskYesNo(const std::string& text, const std::string& title) override {
        // Kept apart from messages, so LastMessage does not return a question.
        questions.push_back({text, title, platform::BoxIcon::Question});
        return answerYes;
    }
    void ShowDownloadFailedDialog() override { ++failedDialogs; }

    void SetFileName(const std::string& text) override { fileName = text; }
    void SetFileType(const std::string& text) override { fileType = text; }
    std::optional<std::string> ChooseFileToOpen(const platform::FileDialogState& request) override {
        openRequests.push_back(request);
        return chosenFile;
    }
    void ShowTModeDialog() override {
        ++tmodeDialogs;
        if (onTModeDialog) onTModeDialog();
    }
    void ShowFlashDriveDialog() override {
        ++flashDriveDialogs;
        // Calling an empty std::function would throw, so a test without a hook just gets the
        // count.
        if (onFlashDriveDialog) onFlashDriveDialog();
    }
    void ShowDownloadMode(int mode) override { shownMode = mode; }

    // Null until a message is shown. The pointer leads into the vector, so the next ShowMessage
    // may invalidate it.
    const Message* LastMessage() const { return messages.empty() ? nullptr : &messages.back(); }

    std::string progress;
    std::string keypad;
    int eventsProcessed = 0;
    int progressMaximum = 48;
    int progressPosition = 0;
    int progressSteps = 0;
    bool busyCursor = false;
    std::vector<Message> messages;
    std::vector<Message> questions;
    bool answerYes = true;
    int failedDialogs = 0;
    std::string fileName;
    std::string fileType;
    std::vector<platform::FileDialogState> openRequests;
    // Without a value, as it is by default, ChooseFileToOpen reports that no file was chosen.
    std::optional<std::string> chosenFile;
    int tmodeDialogs = 0;
    int flashDriveDialogs = 0;
    std::function<void()> onTModeDialog;
    std::function<void()> onFlashDriveDialog;
    int shownMode = -1;
};

} // namespace keyloom::fixtures
