/*
 * Stands in for the user, the desktop services and the modal windows, so that editor code runs
 * without real dialogs or launches. A test fills the answer and file queues before it acts; each
 * question or file dialog then takes the front entry, and an empty queue throws instead of
 * inventing a reply. Dialogs, messages and launches go into one shared log, which shows their
 * order across the interfaces, while the view calls mostly overwrite fields that hold the latest
 * state. One object plays all the roles, so it has to outlive the window or controller built over
 * it.
 */
#pragma once

#include "editor/main/EditorController.h"
#include "editor/main/EditorView.h"
#include "editor/main/LevelPreview.h"
#include "editor/main/ModalWindows.h"
#include "platform/services/DesktopServices.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace keyloom::editor::test {

// Plays the user and the desktop from a script and writes down every question, dialog, message and
// launch in the order they happen. The view part keeps what the window would show.
class ScriptedPlatform : public EditorView,
                         public platform::MessageBoxes,
                         public platform::FileDialogs,
                         public platform::Launcher,
                         public platform::DocumentFolders,
                         public ModalWindows {
public:
    // Each entry starts with its kind, such as "warn: " or "confirm YNC: ", and tests compare
    // whole lines, so changing a prefix breaks them.
    std::vector<std::string> log;
    // Replies to Ask, used from the front, one for each question.
    std::deque<platform::Answer> answers;
    // Paths the file dialogs return, in order; nullopt is a cancelled dialog.
    std::deque<std::optional<std::filesystem::path>> files;
    std::filesystem::path userDocuments;
    std::filesystem::path sharedDocuments;
    std::filesystem::path desktop;
    // Runs inside ShowProperties, after the log entry, so a test can act as the user does while
    // the dialog is open. When empty, the dialog does nothing.
    std::function<void()> onProperties;

    std::string title, fileNameText, modifiedText;
    // Keeps each text in order, since modifiedText holds only the last one and a short-lived text
    // would be lost there.
    std::vector<std::string> modifiedTextHistory;
    int modelShown = 0;
    int keyPressed = 0;
    std::pair<bool, bool> undoRedoShown{false, false}; // Undo, Redo enabled
    WindowPlacement placement;
    int repaints = 0;
    int focusedGrid = 0;
    std::map<int, std::string> captions;
    std::string hostLayout; // the name of the layout the keyboard's captions are for
    LevelPreviewDisplay preview;
    std::string header;
    // Index 0 is Level 1 and index 1 is Level 2. A test may set these directly to play a user's
    // selection.
    GridSelection selections[2];
    // What the latest file dialog was given, whether it was for opening or saving.
    platform::FileDialogState lastDialog;

    platform::Answer Ask(const std::string& text, const std::string&,
                         platform::ConfirmButtons buttons) override {
        log.push_back(
            std::string(buttons == platform::ConfirmButtons::YesNo ? "confirm YN: " : "confirm YNC: ") +
            text);
        // The question is logged before this check, so the log shows it even when no answer was
        // scripted. Throwing makes an unexpected question fail the test rather than pass with a
        // default.
        if (answers.empty()) throw std::logic_error("unscripted question: " + text);
        const platform::Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Show(const std::string& text, const std::string&, platform::BoxIcon icon) override {
        // Any icon other than the three tested here is logged as information.
        const char* kind = icon == platform::BoxIcon::Warning ? "warn: "
                           : icon == platform::BoxIcon::Error ? "error: "
                           : icon == platform::BoxIcon::None  ? "message: "
                                                              : "information: ";
        log.push_back(kind + text);
    }

    std::optional<std::filesystem::path> ChooseFileToOpen(const platform::FileDialogState& dialog) override {
        return Choose("open dialog", dialog);
    }
    std::optional<std::filesystem::path> ChooseFileToSave(const platform::FileDialogState& dialog) override {
        return Choose("save dialog", dialog);
    }

    bool OpenDocument(const std::filesystem::path& file, platform::LaunchVerb verb) override {
        // Only the file name is logged: the folder may be a temporary one whose path differs from
        // run to run.
        log.push_back(std::string(verb == platform::LaunchVerb::Edit ? "edit " : "open ") +
                      file.filename().string());
        return true;
    }
    bool StartProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments) override {
        std::string line = "start " + program.filename().string();
        // Brackets show where each argument begins and ends, so one with a space stays distinct
        // from two: "start tool [a b]" against "start tool [a] [b]".
        for (const std::string& argument : arguments)
            line += " [" + argument + "]";
        log.push_back(line);
        return true;
    }

    std::filesystem::path UserDocuments() const override { return userDocuments; }
    std::filesystem::path SharedDocuments() const override { return sharedDocuments; }
    std::filesystem::path Desktop() const override { return desktop; }

    void ShowProperties() override {
        log.push_back("properties");
        if (onProperties) onProperties();
    }
    void ShowAbout() override { log.push_back("about"); }
    void ShowShortcut() override { log.push_back("shortcut"); }

    void SetTitle(const std::string& text) override { title = text; }
    void SetFileNameText(const std::string& text) override { fileNameText = text; }
    void SetModifiedText(const std::string& text) override {
        modifiedText = text;
        modifiedTextHistory.push_back(text);
    }
    void RepaintNow() override { ++repaints; }
    void ShowModel(int numberOfKeys) override { modelShown = numberOfKeys; }
    void ShowKeyPressed(int buttonNumber) override { keyPressed = buttonNumber; }
    void ShowKeypadKey(int buttonNumber, const KeypadKeyFace& face) override {
        // Stored by button number, not key number; of the face, only the caption is kept.
        captions[buttonNumber] = face.caption;
    }
    void ShowLevel(int) override {}
    void FocusGrid(int level) override { focusedGrid = level; }
    // Any level other than 2 uses the first slot, and SetSelection maps levels the same way, so
    // what is set for a level is what is read back.
    GridSelection Selection(int level) const override { return selections[level == 2 ? 1 : 0]; }
    void SetSelection(int level, GridSelection selection) override {
        selections[level == 2 ? 1 : 0] = selection;
    }
    void ShowMacro(const MacroDisplay& display) override { header = display.header; }
    void ShowModifiers(codes::ModifierState) override {}
    void ShowRevealCodes(bool) override {}
    void ShowAmount(const std::string&, const std::string&) override {}
    void ShowHostLayout(const layouts::HostLayout& layout) override {
        hostLayout = std::string(layout.name());
    }
    void ShowPreview(const LevelPreviewDisplay& shown) override { preview = shown; }
    void PopupHelpMenu() override { log.push_back("help menu"); }
    void ShowUndoRedo(bool canUndo, bool canRedo) override { undoRedoShown = {canUndo, canRedo}; }
    WindowPlacement Placement() const override { return placement; }
    void Place(const WindowPlacement& where) override { placement = where; }

    // The same object fills all four services, which is why their calls share one log and one
    // script.
    platform::DesktopServices platform() { return {*this, *this, *this, *this}; }

private:
    // Shared by both dialogs. The log entry and lastDialog are set before the queue is checked, so
    // they are there even when it throws. The entry is copied out before pop_front destroys it; a
    // scripted nullopt is passed on as a cancelled dialog, which is different from an empty queue.
    std::optional<std::filesystem::path> Choose(const char* what, const platform::FileDialogState& dialog) {
        log.push_back(what);
        lastDialog = dialog;
        if (files.empty()) throw std::logic_error(std::string("unscripted ") + what);
        auto file = files.front();
        files.pop_front();
        return file;
    }
};

} // namespace keyloom::editor::test
