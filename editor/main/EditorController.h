#pragma once

#include "editor/main/EditHistory.h"
#include "editor/main/EditorView.h"
#include "editor/main/MacroEditor.h"
#include "editor/main/ModalWindows.h"
#include "platform/services/DesktopServices.h"
#include "platform/services/ProgramFolders.h"

#include "definition/FlashImage.h"
#include "definition/KeypadDefinition.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::editor {

inline constexpr std::string_view kUntitled = "Untitled.ckd";
inline constexpr std::string_view kAlreadyRunning = "KeyloomRKxx is already running!";

// Program start before any window: takes the machine-wide lock, or tells the user that another copy
// runs. Returns false when this copy must end (exit code 0).
bool AcquireSingleInstance(platform::InstanceLock& lock, platform::MessageBoxes& boxes);

// The editor's document: the one definition, its file and the commands that open, save and hand it on.
// Every question goes through the platform; every change is shown through the view. The macro editing
// works on it as its document.
class EditorController : public MacroDocument {
public:
    EditorController(EditorView& view, const platform::DesktopServices& platform, ModalWindows& windows,
                     platform::ProgramFolders folders);

    // Window creation. arguments are the command-line arguments after the program name.
    void Start(const std::vector<std::string>& arguments);

    void New();
    void Open();
    // Opens the definition in source as unsaved work under fileName (kUntitled for one never saved):
    // work kept from before a page was closed, or a definition someone shared. Asks first about unsaved
    // changes, as Open does; false when nothing was opened.
    bool OpenUnsaved(const std::filesystem::path& source, const std::string& fileName);
    void Save();
    void SaveAs();
    // The window is closing. Returns false only when the user's chosen save failed, so that the
    // window stays open and nothing is lost.
    bool Close();
    // Writes the model and host layout into KeyloomRKxx.ini, as closing does; a refused write is shown.
    void WriteSettings();
    void Download();
    void Test();
    void KeyLabels();
    void Help();   // btnHelp: the menu
    void About();  // mnuAbout
    void Manual(); // mnuManual
    void Properties();
    void Shortcut();
    void SetModel(int numberOfKeys);
    // btn24Keys / btn48Keys: Set model as a step of the undo history.
    void ChooseModel(int numberOfKeys);
    // Undo and Redo show the key and level of the step they take back or make again.
    void Undo();
    void Redo();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    std::size_t UndoSteps() const { return history_.UndoCount(); }
    // A click on keypad button 1..48.
    void SelectKey(int buttonNumber);
    void ResetSelection();

    // Marks unsaved changes; the editing operations call this and then refresh, which shows them.
    void SetModified() override;
    void SetDescriptionModified() override;
    void BeginEditStep() override { history_.BeginGroup(); }
    void EndEditStep() override;
    // Rebuilds what the window shows from the definition.
    void Refresh();
    void FocusCurrentGrid();

    definition::KeypadDefinition& definition() { return definition_; }
    const definition::KeypadDefinition& definition() const { return definition_; }
    const std::string& fileName() const { return fileName_; }
    bool modified() const { return modified_; }
    int selectedKey() const { return selectedKey_; }
    int currentLevel() const { return currentLevel_; }
    void SetCurrentLevel(int level) override { currentLevel_ = level == 2 ? 2 : 1; }
    bool saveAsDone() const { return saveAsDone_; }
    // The grid view, code entry and key options, which the window binds its controls to.
    MacroEditor& macro() { return macro_; }

    // MacroDocument
    definition::KeypadDefinition& Definition() override { return definition_; }
    int SelectedKey() const override { return selectedKey_; }
    int CurrentLevel() const override { return currentLevel_; }
    bool Modified() const override { return modified_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    const std::filesystem::path& macroFolder() const { return macroFolder_; }
    const std::filesystem::path& labelsFolder() const { return labelsFolder_; }
    // KeyloomRKxx.ini in the data folder; empty without one.
    std::filesystem::path settingsFile() const { return SettingsFile(); }
    const platform::ProgramFolders& programFolders() const { return folders_; }
    const platform::DesktopServices& desktop() const { return platform_; }
    platform::FileDialogState& openDialog() { return openDialog_; }
    platform::FileDialogState& saveDialog() { return saveDialog_; }
    platform::FileDialogState& keycapLabelsDialog() { return keycapLabelsDialog_; }
    // Where Print Labels saves its PDF: the labels folder, named after the definition; nothing when
    // the user cancels.
    std::optional<std::filesystem::path> ChooseLabelSheetFile();

private:
    enum class SaveResult { Saved, Cancelled, Failed };

    SaveResult RunSaveAs();
    // The save dialog's choice as the definition's path; nothing when the user cancels.
    std::optional<std::filesystem::path> ChooseSavePath();
    // Writes the .ckd file and the .bin beside it, telling the user of a refused write.
    bool WriteFiles(const std::filesystem::path& path);
    // The .bin beside the .ckd; false with the system's reason when it cannot be written.
    bool WriteFlashImageFor(const std::filesystem::path& ckdPath, std::string* reason = nullptr);
    // Reads the file into the definition and switches the model to the one read. A file that cannot
    // be read or is no definition is refused with a warning, and the open definition stays.
    bool ReadFile(const std::filesystem::path& path);
    // The file named on the command line; false when the editor starts without it.
    bool StartWithFile(const std::string& argument);
    void ShowDocumentClean(const std::string& fileName);
    void ShowOpenedDefinition();
    void SelectionToEnd();
    void Record(EditHistory::Kind kind);
    void ShowRestored(const EditHistory::Restored& restored);
    void ShowTitle();
    void ShowUndoRedo();
    void ModifierDisplay();
    std::filesystem::path SettingsFile() const;
    bool LaunchOwnProgram(std::string_view baseName, const std::vector<std::string>& arguments);

    EditorView& view_;
    platform::DesktopServices platform_;
    ModalWindows& windows_;
    platform::ProgramFolders folders_;

    definition::KeypadDefinition definition_;
    definition::DownloadImage image_;
    EditHistory history_;
    std::string fileName_{kUntitled};
    bool modified_ = false;
    int selectedKey_ = 0;
    int currentLevel_ = 1;
    bool saveAsDone_ = false;
    bool settingModel_ = false;
    // The layout last chosen in Properties, which the settings keep: new definitions and files that name
    // none are for it.
    std::string hostLayout_;
    std::filesystem::path dataFolder_;
    std::filesystem::path macroFolder_;
    std::filesystem::path labelsFolder_;
    platform::FileDialogState openDialog_;
    platform::FileDialogState saveDialog_;
    platform::FileDialogState keycapLabelsDialog_;
    platform::FileDialogState labelSheetDialog_;
    // Last: it keeps references to the view and the message boxes above.
    MacroEditor macro_{*this, view_, platform_.boxes};
};

} // namespace keyloom::editor
