#include "editor/main/EditorController.h"

#include "editor/main/KeypadLayout.h"

#include "definition/CkdFile.h"
#include "definition/IniStore.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace keyloom::editor {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTitle = "Korvell KeyloomRKxx";
constexpr std::string_view kSaveChanges = "Do you want to save your changes?";
constexpr std::string_view kFileExists = "File exists. Overwrite?";
constexpr std::string_view kSaving = "Saving...";
constexpr std::string_view kKeyferryMissing = "The Keyferry.exe file download utility was not found.";
constexpr std::string_view kScanscopeMissing = "The Scanscope.exe file download utility was not found.";
constexpr std::string_view kManualMissing = "The document KeyloomRKxx.pdf was not found.";
constexpr std::string_view kManualName = "KeyloomRKxx.pdf";
constexpr std::string_view kSettingsName = "KeyloomRKxx.ini";
constexpr std::string_view kNumberOfKeys = "Number_of_Keys";
constexpr std::string_view kCkdFilter = "Custom Keypad Definition Files |*.ckd";

constexpr std::array<std::string_view, 4> kMacroExamples = {"DefaultRK24.ckd", "DefaultRK48.ckd",
                                                            "MultiMediaKeys.ckd", "MouseClicks.ckd"};
constexpr std::array<std::string_view, 6> kLabelExamples = {
    "Keycap_Labels_Large.bmp", "Keycap_Labels_Large.doc", "Keycap_Labels_Large.xls",
    "Keycap_Labels_Small.bmp", "Keycap_Labels_Small.doc", "Keycap_Labels_Small.xls"};

bool IsFlashImageName(const fs::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".bin";
}

} // namespace

bool AcquireSingleInstance(platform::InstanceLock& lock, platform::MessageBoxes& boxes) {
    if (lock.TryAcquire()) return true;
    boxes.ShowMessage(std::string(kAlreadyRunning));
    return false;
}

EditorController::EditorController(EditorView& view, const platform::DesktopServices& platform,
                                   ModalWindows& windows, platform::ProgramFolders folders)
    : view_(view), platform_(platform), windows_(windows), folders_(std::move(folders)), image_(48) {
    definition_.SetModel(48);
    openDialog_.title = "Open QuorixKey Definition File";
    openDialog_.filter = kCkdFilter;
    openDialog_.defaultExtension = "ckd";
    saveDialog_.title = "Save RKxx Custom Key Definition File";
    saveDialog_.filter = kCkdFilter;
    saveDialog_.defaultExtension = "ckd";
    saveDialog_.fileName = "untitled.ckd";
    saveDialog_.confirmOverwrite = true;
}

void EditorController::Start(const std::vector<std::string>& arguments) {
    selectedKey_ = 0;
    currentLevel_ = 1;
    modified_ = false;
    definition_.SetModel(48);
    view_.SetTitle(std::string(kTitle));
    view_.SetFileNameText(fileName_);

    dataFolder_ = platform::PrepareDataFolder(folders_, platform_.documents);
    const fs::path examples = folders_.Resource("Examples");
    macroFolder_ = dataFolder_ / "Macro_Files";
    platform::CreateFolderWithExamples(macroFolder_, examples / "Macro_Files", kMacroExamples);
    labelsFolder_ = dataFolder_ / "Keycap_Labels";
    platform::CreateFolderWithExamples(labelsFolder_, examples / "Keycap_Labels", kLabelExamples);
    openDialog_.initialFolder = macroFolder_;
    saveDialog_.initialFolder = macroFolder_;
    keycapLabelsDialog_.initialFolder = labelsFolder_;

    definition_.Clear();
    if (arguments.size() == 1) {
        ReadFile(arguments.front());
        ShowDocumentClean(arguments.front());
        ShowOpenedDefinition();
        view_.FocusGrid(1);
        return;
    }
    const definition::IniStore settings(SettingsFile());
    const int keys = settings.ReadInteger(platform::kConfigurationSection, kNumberOfKeys, 24);
    SetModel(keys == 24 ? 24 : 48);
}

void EditorController::New() {
    if (modified_) {
        const platform::Answer answer =
            platform_.boxes.Confirm(std::string(kSaveChanges), platform::ConfirmButtons::YesNoCancel);
        if (answer == platform::Answer::Cancel) return;
        if (answer == platform::Answer::Yes) {
            // The user saves first and then chooses New again.
            RunSaveAs();
            return;
        }
    }
    definition_.Clear();
    ShowDocumentClean(std::string(kUntitled));
    ShowOpenedDefinition();
    view_.FocusGrid(1);
}

void EditorController::Open() {
    if (modified_) {
        const platform::Answer answer =
            platform_.boxes.Confirm(std::string(kSaveChanges), platform::ConfirmButtons::YesNoCancel);
        if (answer == platform::Answer::Cancel) {
            FocusCurrentGrid();
            return;
        }
        // A refused write keeps the unsaved definition open rather than replacing it.
        if (answer == platform::Answer::Yes && RunSaveAs() == SaveResult::Failed) return;
    }
    const auto chosen = platform_.dialogs.ChooseFileToOpen(openDialog_);
    if (!chosen) {
        FocusCurrentGrid();
        return;
    }
    openDialog_.fileName = chosen->string();
    fs::path path = *chosen;
    if (IsFlashImageName(path)) path.replace_extension(".ckd");
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        // Reading it would give an empty definition and overwrite the user's .bin with it.
        platform_.boxes.Warn("The definition file " + path.string() + " was not found.");
        FocusCurrentGrid();
        return;
    }
    ReadFile(path);
    WriteFlashImageFor(path);
    ShowDocumentClean(path.string());
    ShowOpenedDefinition();
    FocusCurrentGrid();
}

void EditorController::Save() {
    if (fileName_ == kUntitled) {
        RunSaveAs();
        return;
    }
    std::error_code error;
    if (fs::exists(fileName_, error)) {
        const platform::Answer answer =
            platform_.boxes.Confirm(std::string(kFileExists), platform::ConfirmButtons::YesNoCancel);
        if (answer == platform::Answer::Cancel) {
            FocusCurrentGrid();
            return;
        }
        if (answer == platform::Answer::No) {
            RunSaveAs();
            return;
        }
    }
    view_.SetModifiedText(std::string(kSaving));
    view_.RepaintNow();
    if (!WriteFiles(fileName_)) return;
    modified_ = false;
    view_.SetModifiedText("");
    FocusCurrentGrid();
}

void EditorController::SaveAs() {
    RunSaveAs();
}

EditorController::SaveResult EditorController::RunSaveAs() {
    saveAsDone_ = false;
    saveDialog_.fileName = fs::path(saveDialog_.fileName).filename().string();
    const auto chosen = platform_.dialogs.ChooseFileToSave(saveDialog_);
    if (!chosen) {
        FocusCurrentGrid();
        return SaveResult::Cancelled;
    }
    saveDialog_.fileName = chosen->string();
    view_.SetModifiedText(std::string(kSaving));
    view_.RepaintNow();
    if (!WriteFiles(*chosen)) return SaveResult::Failed;
    fileName_ = chosen->string();
    view_.SetFileNameText(fileName_);
    modified_ = false;
    view_.SetModifiedText("");
    saveAsDone_ = true;
    FocusCurrentGrid();
    return SaveResult::Saved;
}

bool EditorController::Close() {
    if (modified_) {
        const platform::Answer answer =
            platform_.boxes.Confirm(std::string(kSaveChanges), platform::ConfirmButtons::YesNo);
        if (answer == platform::Answer::Yes && RunSaveAs() == SaveResult::Failed) return false;
    }
    try {
        definition::IniStore settings(SettingsFile());
        settings.WriteInteger(platform::kConfigurationSection, kNumberOfKeys, definition_.Number_Of_Keys);
        settings.Commit();
    } catch (const definition::IniWriteError& error) {
        platform_.boxes.ShowError(error.what());
    }
    return true;
}

void EditorController::Download() {
    const fs::path keyferry = folders_.Program("Keyferry");
    std::error_code error;
    if (!fs::is_regular_file(keyferry, error)) {
        platform_.boxes.Warn(std::string(kKeyferryMissing));
        return;
    }
    if (fileName_ == kUntitled) {
        RunSaveAs();
        if (!saveAsDone_) return;
    }
    if (modified_) {
        const platform::Answer answer =
            platform_.boxes.Confirm(std::string(kSaveChanges), platform::ConfirmButtons::YesNoCancel);
        if (answer != platform::Answer::Yes || RunSaveAs() == SaveResult::Failed) return;
    }
    platform_.launcher.StartProgram(keyferry, {fileName_});
    FocusCurrentGrid();
}

void EditorController::Test() {
    if (LaunchOwnProgram("Scanscope", {}, std::string(kScanscopeMissing))) FocusCurrentGrid();
}

bool EditorController::LaunchOwnProgram(std::string_view baseName, const std::vector<std::string>& arguments,
                                        const std::string& missingText) {
    const fs::path program = folders_.Program(baseName);
    std::error_code error;
    if (!fs::is_regular_file(program, error)) {
        platform_.boxes.Warn(missingText);
        return false;
    }
    platform_.launcher.StartProgram(program, arguments);
    return true;
}

void EditorController::KeyLabels() {
    if (const auto chosen = platform_.dialogs.ChooseFileToOpen(keycapLabelsDialog_)) {
        keycapLabelsDialog_.fileName = chosen->string();
        platform_.launcher.OpenDocument(*chosen, platform::LaunchVerb::Edit);
    }
    FocusCurrentGrid();
}

void EditorController::Help() {
    view_.PopupHelpMenu();
    FocusCurrentGrid();
}

void EditorController::About() {
    windows_.ShowAbout();
    FocusCurrentGrid();
}

void EditorController::Manual() {
    const fs::path manual = folders_.Resource(fs::path(kManualName));
    std::error_code error;
    if (fs::is_regular_file(manual, error))
        platform_.launcher.OpenDocument(manual, platform::LaunchVerb::Open);
    else
        platform_.boxes.Warn(std::string(kManualMissing));
    FocusCurrentGrid();
}

void EditorController::Properties() {
    windows_.ShowProperties();
    view_.SetModifiedText(modified_ ? std::string(kModifiedText) : "");
    FocusCurrentGrid();
}

void EditorController::Shortcut() {
    windows_.ShowShortcut();
}

void EditorController::SetModel(int numberOfKeys) {
    if (settingModel_) return;
    settingModel_ = true;
    definition_.SetModel(numberOfKeys);
    const int keys = definition_.Number_Of_Keys;
    view_.SetTitle(std::string(kTitle) + (keys == 48 ? " (RK48)" : " (RK24)"));
    view_.ShowModel(keys);
    ShowOpenedDefinition();
    view_.FocusGrid(1);
    settingModel_ = false;
}

void EditorController::SelectKey(int buttonNumber) {
    const int keys = definition_.Number_Of_Keys;
    if (buttonNumber < 1 || buttonNumber > 2 * kButtonsPerPanel) return;
    const int key = KeyOfButton(keys, buttonNumber);
    if (key >= keys) return; // a button the model does not show
    selectedKey_ = key;
    Refresh();
    SelectionToEnd();
    ModifierDisplay();
    FocusCurrentGrid();
}

void EditorController::ResetSelection() {
    selectedKey_ = 0;
    currentLevel_ = 1;
    view_.ShowKeyPressed(ButtonOfKey(definition_.Number_Of_Keys, 0));
    view_.ShowLevel(1);
    macro_.held.Clear();
}

void EditorController::SetModified() {
    modified_ = true;
}

void EditorController::Refresh() {
    macro_.grid.Refresh();
}

void EditorController::FocusCurrentGrid() {
    view_.FocusGrid(currentLevel_);
}

void EditorController::SelectionToEnd() {
    macro_.grid.SelectionToEnd();
}

void EditorController::ModifierDisplay() {
    macro_.grid.ModifierDisplay();
}

void EditorController::ReadFile(const fs::path& path) {
    definition_.Clear();
    SetModel(definition::ReadDefinition(definition_, path));
}

void EditorController::ShowDocumentClean(const std::string& fileName) {
    fileName_ = fileName;
    modified_ = false;
    view_.SetFileNameText(fileName_);
    view_.SetModifiedText("");
}

void EditorController::ShowOpenedDefinition() {
    ResetSelection();
    Refresh();
    SelectionToEnd();
    ModifierDisplay();
}

bool EditorController::WriteFiles(const fs::path& path) {
    try {
        definition::WriteDefinition(definition_, path);
    } catch (const definition::IniWriteError& error) {
        platform_.boxes.ShowError(error.what());
        return false;
    }
    WriteFlashImageFor(path);
    return true;
}

void EditorController::WriteFlashImageFor(const fs::path& ckdPath) {
    // The .ckd on disk is what the user keeps; a .bin that cannot be written is not reported.
    definition::WriteFlashImage(image_, ckdPath, definition::BinPathFor(ckdPath), definition_.Number_Of_Keys);
}

fs::path EditorController::SettingsFile() const {
    return dataFolder_ / kSettingsName;
}

} // namespace keyloom::editor
