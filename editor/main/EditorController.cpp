/*
 * Carries out the editor's commands on the one definition held in memory: opening, saving,
 * undoing, switching the model and launching companion programs. Start prepares the folders,
 * dialogs and first definition, so it runs before the commands. A file comes in through ReadFile
 * and then ShowDocumentClean, which restarts the history from it; it goes out through WriteFiles,
 * definition first and flash image second. Edits change definition_ first and then report to
 * SetModified or SetDescriptionModified, which record a history step. The flag modified_, the name
 * fileName_ and the history's saved mark must change together, because the save questions and undo
 * depend on them.
 */
#include "editor/main/EditorController.h"

#include "editor/main/KeypadLayout.h"

#include "definition/CkdFile.h"
#include "definition/IniStore.h"
#include "definition/SafeFile.h"
#include "platform/services/ProgramNames.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace keyloom::editor {

namespace fs = std::filesystem;
using platform::Answer;
using platform::ConfirmButtons;
using platform::kConfigurationSection;

namespace {

// The toolkit's words for a refused write, and why when a planted link was not followed: nothing else
// would tell the user.
std::string WriteErrorText(const definition::IniWriteError& error) {
    std::string text = error.what();
    // The reason is added for a foreign link alone; other failures show just the exception's own
    // text.
    if (error.reason() == definition::kForeignLinkReason) text += ":\n" + error.reason();
    return text;
}

constexpr std::string_view kSaveChanges = "Do you want to save your changes?";
constexpr std::string_view kFileExists = "File exists. Overwrite?";
constexpr std::string_view kSaving = "Saving...";
constexpr std::string_view kSaveFailed = "Save failed";
constexpr std::string_view kManualMissing = "The document KeyloomRKxx.pdf was not found.";
constexpr std::string_view kManualName = "KeyloomRKxx.pdf";

// Names the file that was looked for, so the text holds on every platform ("Keyferry.exe" on Windows).
std::string ProgramMissingText(const fs::path& program) {
    return "The " + program.filename().string() + " file download utility was not found.";
}
constexpr std::string_view kSettingsName = "KeyloomRKxx.ini";
constexpr std::string_view kNumberOfKeys = "Number_of_Keys";
// Where the window was, in KeyloomRKxx.ini beside the model.
constexpr std::string_view kWindowLeft = "Window_Left";
constexpr std::string_view kWindowTop = "Window_Top";
constexpr std::string_view kWindowWidth = "Window_Width";
constexpr std::string_view kWindowHeight = "Window_Height";
constexpr std::string_view kCkdFilter = "Custom Keypad Definition Files |*.ckd";

constexpr std::array<std::string_view, 4> kMacroExamples = {"DefaultRK24.ckd", "DefaultRK48.ckd",
                                                            "MultiMediaKeys.ckd", "MouseClicks.ckd"};
constexpr std::array<std::string_view, 6> kLabelExamples = {
    "Keycap_Labels_Large.bmp", "Keycap_Labels_Large.doc", "Keycap_Labels_Large.xls",
    "Keycap_Labels_Small.bmp", "Keycap_Labels_Small.doc", "Keycap_Labels_Small.xls"};

// Looks at the extension alone and ignores its case: "pad.bin" and "PAD.BIN" are images,
// "pad.bin.ckd" is not. The file need not exist.
bool IsFlashImageName(const fs::path& path) {
    std::string extension = path.extension().string();
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values, which a plain char can hold when a name has non-ASCII bytes.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".bin";
}

// A flash image stands for the definition beside it: the image is opened as that definition, and a
// definition is never saved under the image's name, which its own image would then overwrite.
fs::path DefinitionPathFor(fs::path chosen) {
    // "pad.bin" becomes "pad.ckd", while another name comes back unchanged. Callers therefore
    // compare the result with what was chosen to learn whether an image was named.
    if (IsFlashImageName(chosen)) chosen.replace_extension(".ckd");
    return chosen;
}

// The question before a save replaces files: the definition when it exists, and its flash image when the
// definition exists too or the user chose the image's name. Empty when nothing would be replaced.
std::string ReplacedFilesQuestion(const fs::path& definitionPath, bool imageChosen) {
    // Passing an error code keeps the checks from throwing; a path that cannot be examined counts
    // as not existing.
    std::error_code error;
    const fs::path image = definition::BinPathFor(definitionPath);
    const bool definitionExists = fs::exists(definitionPath, error);
    // With only pad.bin on disk, choosing "pad.bin" asks about pad.bin, while choosing "pad.ckd"
    // asks nothing. With both on disk, either choice gets the question that names both files.
    const bool imageExists = (definitionExists || imageChosen) && fs::exists(image, error);
    if (definitionExists && imageExists)
        return definitionPath.filename().string() + " and its flash image " + image.filename().string() +
               " already exist. Replace them?";
    if (definitionExists || imageExists)
        return (definitionExists ? definitionPath : image).filename().string() +
               " already exists. Replace it?";
    return {};
}

} // namespace

// On false the user has already been told, so the caller needs no message of its own.
bool AcquireSingleInstance(platform::InstanceLock& lock, platform::MessageBoxes& boxes) {
    if (lock.TryAcquire()) return true;
    boxes.ShowMessage(std::string(kAlreadyRunning));
    return false;
}

// Sets only what does not depend on the user's folders. The folders in which the dialogs open are
// filled in by Start, once the data folder is known.
EditorController::EditorController(EditorView& view, const platform::DesktopServices& platform,
                                   ModalWindows& windows, platform::ProgramFolders folders)
    : view_(view), platform_(platform), windows_(windows), folders_(std::move(folders)), image_(48) {
    definition_.SetModel(definition::Model::Rk48);
    openDialog_.title = "Open QuorixKey Definition File";
    openDialog_.filter = kCkdFilter;
    openDialog_.defaultExtension = "ckd";
    saveDialog_.title = "Save RKxx Custom Key Definition File";
    saveDialog_.filter = kCkdFilter;
    saveDialog_.defaultExtension = "ckd";
    saveDialog_.fileName = "untitled.ckd";
    // The controller asks itself, once, naming the definition and the flash image that would be replaced.
    saveDialog_.confirmOverwrite = false;
}

// The order matters: the data folder comes first, because the example folders, the dialogs'
// initial folders and the settings path derive from it. The settings come next, because the host
// layout must be known before a definition is made or a file is read.
void EditorController::Start(const std::vector<std::string>& arguments) {
    selectedKey_ = 0;
    currentLevel_ = 1;
    modified_ = false;
    definition_.SetModel(definition::Model::Rk48);
    view_.SetTitle(std::string(platform::kEditorTitle));
    view_.SetFileNameText(fileName_);

    dataFolder_ = platform::PrepareDataFolder(folders_, platform_.documents);
    const fs::path examples = folders_.Resource("Examples");
    // Without a home there is no data folder: no examples, no settings (SettingsFile).
    const auto inData = [&](const fs::path& name) {
        return dataFolder_.empty() ? fs::path() : dataFolder_ / name;
    };
    macroFolder_ = inData(platform::kMacroFilesFolder);
    platform_.environment.ProvideExamples(macroFolder_, examples / platform::kMacroFilesFolder,
                                          kMacroExamples);
    labelsFolder_ = inData("Keycap_Labels");
    platform_.environment.ProvideExamples(labelsFolder_, examples / "Keycap_Labels", kLabelExamples);
    openDialog_.initialFolder = macroFolder_;
    saveDialog_.initialFolder = macroFolder_;
    keycapLabelsDialog_.initialFolder = labelsFolder_;
    labelSheetDialog_.initialFolder = labelsFolder_;

    const definition::IniStore settings(SettingsFile());
    if (platform_.environment.KeepsWindowPlacement()) {
        const WindowPlacement placement{settings.ReadInteger(kConfigurationSection, kWindowLeft, 0),
                                        settings.ReadInteger(kConfigurationSection, kWindowTop, 0),
                                        settings.ReadInteger(kConfigurationSection, kWindowWidth, 0),
                                        settings.ReadInteger(kConfigurationSection, kWindowHeight, 0)};
        // The defaults of 0 mark a placement that was never stored, so the window then stays where
        // it is. Left and top are not tested, as 0 is a valid position.
        if (placement.width > 0 && placement.height > 0) view_.Place(placement);
    }
    // The layout of the user's computer, for new definitions and files that name none.
    hostLayout_ = settings.ReadString(kConfigurationSection, definition::kHostLayoutKey, "");

    // This empty definition is what remains if the file named on the command line is refused,
    // since ReadFile changes nothing before its checks have passed.
    definition_.Clear();
    definition_.Host_Keyboard_Layout = hostLayout_;
    // A file is opened only when there is exactly one argument; with two or more, none of them is
    // read. StartWithFile resets the history itself, which is why a success can return here.
    if (arguments.size() == 1 && StartWithFile(arguments.front())) return;
    const int keys = settings.ReadInteger(kConfigurationSection, kNumberOfKeys, 24);
    // No stored count gives 24 keys, and a stored number other than 24 gives 48, so a damaged
    // value such as 36 still ends in a real model.
    SetModel(keys == 24 ? 24 : 48);
    // Must follow SetModel. The history compares later states with this one, so an earlier reset
    // would make the starting model part of the user's first undo step.
    history_.Reset(definition_);
    ShowUndoRedo();
}

// Answering No drops the changes. Answering Yes only saves and leaves the document open, unlike
// Open, which goes on after a successful save.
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
    definition_.Host_Keyboard_Layout = hostLayout_;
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
        // Unless the changes were saved, they stay open rather than being replaced.
        if (answer == Answer::Yes && RunSaveAs() != SaveResult::Saved) return;
    }
    const auto chosen = platform_.dialogs.ChooseFileToOpen(openDialog_);
    if (!chosen) {
        FocusCurrentGrid();
        return;
    }
    // Keeps the name as chosen, so after opening pad.bin the dialog remembers the image, although
    // pad.ckd is what gets read.
    openDialog_.fileName = chosen->string();
    const fs::path path = DefinitionPathFor(*chosen);
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        // Reading it would give an empty definition and overwrite the user's .bin with it.
        platform_.boxes.Warn("The definition file " + path.string() + " was not found.");
        FocusCurrentGrid();
        return;
    }
    if (!ReadFile(path)) {
        FocusCurrentGrid();
        return;
    }
    // Comes after ReadFile because the image is written with the key count of the definition just
    // read. Opening a definition thus also renews the .bin beside it.
    WriteFlashImageFor(path);
    ShowDocumentClean(path.string());
    ShowOpenedDefinition();
    FocusCurrentGrid();
}

// Opens the content of source as unsaved work under fileName, or as untitled when that is empty.
// Unlike Open it writes no flash image. False means that the user cancelled, a save did not
// succeed or the source was refused, and the previous document is still open.
bool EditorController::OpenUnsaved(const fs::path& source, const std::string& fileName) {
    if (modified_) {
        const Answer answer = platform_.boxes.Confirm(std::string(kSaveChanges), ConfirmButtons::YesNoCancel);
        if (answer == Answer::Cancel || (answer == Answer::Yes && RunSaveAs() != SaveResult::Saved)) {
            FocusCurrentGrid();
            return false;
        }
    }
    if (!ReadFile(source)) {
        FocusCurrentGrid();
        return false;
    }
    ShowDocumentClean(fileName.empty() ? std::string(kUntitled) : fileName);
    // Has to come after ShowDocumentClean, which clears modified_ and resets the history to a
    // saved state. In the other order the recovered work would count as saved and could be closed
    // without a question.
    modified_ = true;
    history_.ForgetSaved();
    view_.SetModifiedText(std::string(kModifiedText));
    ShowOpenedDefinition();
    FocusCurrentGrid();
    return true;
}

// An untitled document has no path yet and goes to the save dialog. For an existing file, No means
// "under another name" rather than "do not save", and only Cancel leaves without writing.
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
    // Writing runs in this same call, so without an immediate repaint the "Saving..." text might
    // not appear until the work is over.
    view_.RepaintNow();
    // On failure WriteFiles has already shown the error and set the "Save failed" text. The
    // document stays modified, so a later Close still asks.
    if (!WriteFiles(fileName_)) return;
    modified_ = false;
    history_.MarkSaved();
    view_.SetModifiedText("");
    FocusCurrentGrid();
}

void EditorController::SaveAs() {
    RunSaveAs();
}

// Tells its callers apart three outcomes: Cancelled wrote nothing, Failed has already shown its
// error, and Saved means the definition is on disk. The new name is taken over only after the
// write succeeds, so a failed save leaves the document under its old name. saveAsDone_ repeats the
// success for Download.
EditorController::SaveResult EditorController::RunSaveAs() {
    saveAsDone_ = false;
    const auto chosen = ChooseSavePath();
    if (!chosen) {
        FocusCurrentGrid();
        return SaveResult::Cancelled;
    }
    view_.SetModifiedText(std::string(kSaving));
    view_.RepaintNow();
    if (!WriteFiles(*chosen)) return SaveResult::Failed;
    fileName_ = chosen->string();
    view_.SetFileNameText(fileName_);
    modified_ = false;
    history_.MarkSaved();
    view_.SetModifiedText("");
    saveAsDone_ = true;
    FocusCurrentGrid();
    return SaveResult::Saved;
}

// Repeats the dialog until a path is settled. Yes, or nothing to replace, returns the path; No
// shows the dialog again; Cancel in either window gives up with nullopt.
std::optional<fs::path> EditorController::ChooseSavePath() {
    for (;;) {
        // The last round stored a full path, and only its last part is offered again:
        // "/home/pads/pad.ckd" becomes "pad.ckd".
        saveDialog_.fileName = fs::path(saveDialog_.fileName).filename().string();
        const auto chosen = platform_.dialogs.ChooseFileToSave(saveDialog_);
        if (!chosen) return std::nullopt;
        const fs::path path = DefinitionPathFor(*chosen);
        saveDialog_.fileName = path.string();
        // The two paths differ only when the user picked an image name, which is what the second
        // argument reports.
        const std::string replaced = ReplacedFilesQuestion(path, path != *chosen);
        if (replaced.empty()) return path;
        const Answer answer = platform_.boxes.Confirm(replaced, ConfirmButtons::YesNoCancel);
        if (answer == Answer::Yes) return path;
        if (answer == Answer::Cancel) return std::nullopt;
    }
}

// Returns whether the window may close. Answering No discards the edits. The settings are written
// only once closing is certain, and a failure there is shown but does not keep the window open.
bool EditorController::Close() {
    if (modified_) {
        // Dismissing the question, or cancelling the save it leads to, keeps the window and the edits.
        const Answer answer = platform_.boxes.Confirm(std::string(kSaveChanges), ConfirmButtons::YesNo);
        if (answer == Answer::Cancel) return false;
        if (answer == Answer::Yes && RunSaveAs() != SaveResult::Saved) return false;
    }
    WriteSettings();
    return true;
}

void EditorController::WriteSettings() {
    if (SettingsFile().empty()) return;
    try {
        definition::IniStore settings(SettingsFile());
        // The count comes from the open definition, so the next start without a file begins with
        // the model last in use.
        settings.WriteInteger(kConfigurationSection, kNumberOfKeys, definition_.Number_Of_Keys);
        settings.WriteString(kConfigurationSection, definition::kHostLayoutKey, hostLayout_);
        if (platform_.environment.KeepsWindowPlacement()) {
            const WindowPlacement placement = view_.Placement();
            settings.WriteInteger(kConfigurationSection, kWindowLeft, placement.left);
            settings.WriteInteger(kConfigurationSection, kWindowTop, placement.top);
            settings.WriteInteger(kConfigurationSection, kWindowWidth, placement.width);
            settings.WriteInteger(kConfigurationSection, kWindowHeight, placement.height);
        }
        settings.Commit();
    } catch (const definition::IniWriteError& error) {
        platform_.boxes.ShowError(WriteErrorText(error));
    }
}

void EditorController::Download() {
    const fs::path keyferry = folders_.Program(platform::kKeyferryName);
    if (!platform_.environment.HasProgram(keyferry)) {
        platform_.boxes.Warn(ProgramMissingText(keyferry));
        return;
    }
    if (fileName_ == kUntitled) {
        RunSaveAs();
        // After a successful save modified_ is false, so the question below is not asked a second
        // time.
        if (!saveAsDone_) return;
    }
    if (modified_) {
        const platform::Answer answer =
            platform_.boxes.Confirm(std::string(kSaveChanges), platform::ConfirmButtons::YesNoCancel);
        if (answer != platform::Answer::Yes || RunSaveAs() == SaveResult::Failed) return;
    }
    // A name is never read as an option: "--" ends them, and an absolute path cannot start with '-'.
    std::error_code error;
    // The other program may run in a different working directory, where a relative name would
    // point elsewhere. If no absolute path can be formed, the name goes out as it is.
    fs::path file = fs::absolute(fs::path(fileName_), error);
    if (error) file = fileName_;
    platform_.launcher.StartProgram(keyferry, {"--", file.string()});
    FocusCurrentGrid();
}

void EditorController::Test() {
    if (LaunchOwnProgram(platform::kScanscopeName, {})) FocusCurrentGrid();
}

// Returns true once the start has been requested, not when the program has finished. On false the
// user has been warned.
bool EditorController::LaunchOwnProgram(std::string_view baseName,
                                        const std::vector<std::string>& arguments) {
    const fs::path program = folders_.Program(baseName);
    if (!platform_.environment.HasProgram(program)) {
        platform_.boxes.Warn(ProgramMissingText(program));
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

std::optional<fs::path> EditorController::ChooseLabelSheetFile() {
    labelSheetDialog_.title = "Save Key Labels as PDF";
    labelSheetDialog_.filter = "PDF Files |*.pdf";
    labelSheetDialog_.defaultExtension = "pdf";
    // Here the dialog asks about overwriting, because only the PDF itself can be replaced. The
    // definition's dialog leaves that to ChooseSavePath, which also has to consider the image.
    labelSheetDialog_.confirmOverwrite = true;
    labelSheetDialog_.name = "LabelSheetDialog";
    // Only the last extension is dropped: "my.pad.ckd" suggests "my.pad labels.pdf".
    labelSheetDialog_.fileName = fs::path(fileName_).stem().string() + " labels.pdf";
    const auto chosen = platform_.dialogs.ChooseFileToSave(labelSheetDialog_);
    if (chosen) labelSheetDialog_.initialFolder = chosen->parent_path();
    return chosen;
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
    if (platform_.environment.HasDocument(manual))
        platform_.launcher.OpenDocument(manual, platform::LaunchVerb::Open);
    else
        platform_.boxes.Warn(std::string(kManualMissing));
    FocusCurrentGrid();
}

void EditorController::Properties() {
    // Taken before the window opens, since the properties window works on the same definition; the
    // comparison afterwards shows whether the layout was changed there.
    const std::string layout = definition_.Host_Keyboard_Layout;
    windows_.ShowProperties();
    // The layout chosen is the user's computer's from now on; an undo takes it back from the definition
    // only.
    if (definition_.Host_Keyboard_Layout != layout) hostLayout_ = definition_.Host_Keyboard_Layout;
    // The layout and the pacing change what the window and the preview show.
    Refresh();
    FocusCurrentGrid();
}

void EditorController::Shortcut() {
    windows_.ShowShortcut();
}

// Switches the model and shows it without recording a step, so that loading and starting can use
// it too; ChooseModel adds the step for the user's own switch. The selection returns to the first
// key at level 1, as the old key may not exist in the new model.
void EditorController::SetModel(int numberOfKeys) {
    // Ignores a call that arrives while a switch is under way, for instance if updating the view's
    // model choice reports back here.
    if (settingModel_) return;
    settingModel_ = true;
    definition_.SetModel(numberOfKeys);
    ShowTitle();
    ShowOpenedDefinition();
    view_.ReturnFocus(1);
    settingModel_ = false;
}

void EditorController::ShowTitle() {
    const definition::Model model = definition_.model();
    view_.SetTitle(std::string(platform::kEditorTitle) + " (" + std::string(definition::ModelName(model)) +
                   ")");
    view_.ShowModel(definition::KeyCount(model));
}

// Leaves modified_ alone, so a switch by itself leads to no save question, yet it can be undone.
void EditorController::ChooseModel(int numberOfKeys) {
    SetModel(numberOfKeys);
    Record(EditHistory::Kind::Model);
}

void EditorController::Undo() {
    if (const auto restored = history_.Undo()) ShowRestored(*restored);
}

void EditorController::Redo() {
    if (const auto restored = history_.Redo()) ShowRestored(*restored);
}

// Brings the window in line with a state that the history has already moved to. It must not record
// anything, as a new step would disturb the redo path.
void EditorController::ShowRestored(const EditHistory::Restored& restored) {
    // Compared before the copy below, which makes both counts equal.
    const bool modelChanged = restored.definition.Number_Of_Keys != definition_.Number_Of_Keys;
    definition_ = restored.definition;
    modified_ = history_.Modified();
    // ShowTitle is used instead of SetModel, which would change the restored definition's model
    // again and reset the selection.
    if (modelChanged) ShowTitle();
    const int keys = definition_.Number_Of_Keys;
    // A key outside the model falls back to the first: key 30 is kept with 48 keys but becomes 0
    // with 24. A level other than 2 becomes 1.
    selectedKey_ = restored.place.key >= 0 && restored.place.key < keys ? restored.place.key : 0;
    currentLevel_ = restored.place.level == 2 ? 2 : 1;
    view_.ShowKeyPressed(ButtonOfKey(keys, selectedKey_));
    view_.ShowLevel(currentLevel_);
    macro_.held.Clear();
    Refresh();
    SelectionToEnd();
    ModifierDisplay();
    FocusCurrentGrid();
    ShowUndoRedo();
}

// Takes a button number counted from 1 and turns it into a key index counted from 0. Numbers
// outside the two panels are refused before KeyOfButton sees them.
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

// Call this after definition_ has been changed: the history finds the step by comparing the
// definition with the last state recorded, so a call made before the change records nothing of it.
void EditorController::SetModified() {
    modified_ = true;
    Record(EditHistory::Kind::Edit);
}

// Differs from SetModified only in the kind, which lets a run of keystrokes in one description
// become a single undo step.
void EditorController::SetDescriptionModified() {
    modified_ = true;
    Record(EditHistory::Kind::Description);
}

void EditorController::EndEditStep() {
    history_.EndGroup();
    ShowUndoRedo();
}

void EditorController::Record(EditHistory::Kind kind) {
    // The selection at this moment is stored with the step, and undo or redo returns to it.
    // Selecting another key before recording would send the user to the wrong one.
    history_.Record(definition_, {selectedKey_, currentLevel_}, kind);
    ShowUndoRedo();
}

void EditorController::ShowUndoRedo() {
    view_.ShowUndoRedo(history_.CanUndo(), history_.CanRedo());
}

void EditorController::Refresh() {
    macro_.grid.Refresh();
}

void EditorController::FocusCurrentGrid() {
    view_.ReturnFocus(currentLevel_);
}

void EditorController::SelectionToEnd() {
    macro_.grid.SelectionToEnd();
}

void EditorController::ModifierDisplay() {
    macro_.grid.ModifierDisplay();
}

// With neither file on disk, "new.ckd" starts an empty definition under that name, while "new.bin"
// is refused with a warning because new.ckd is missing. On false, Start carries on with its own
// empty definition.
bool EditorController::StartWithFile(const std::string& argument) {
    const fs::path path = DefinitionPathFor(argument);
    std::error_code error;
    // A name not yet taken starts a new definition under it; an image without its definition does not.
    if (path == fs::path(argument) && !fs::exists(path, error)) {
        ReadFile(path);
    } else if (!fs::is_regular_file(path, error)) {
        platform_.boxes.Warn("The definition file " + path.string() + " was not found.");
        return false;
    } else if (!ReadFile(path)) {
        return false;
    }
    ShowDocumentClean(path == fs::path(argument) ? argument : path.string());
    ShowOpenedDefinition();
    view_.FocusGrid(1);
    return true;
}

// Makes its checks before touching definition_, so a refused file leaves the open document as it
// was. It does not set the name or reset the history; callers follow it with ShowDocumentClean.
bool EditorController::ReadFile(const fs::path& path) {
    const definition::IniStore store(path);
    if (store.readError()) {
        platform_.boxes.Warn("The file " + path.string() + " cannot be read.");
        return false;
    }
    // A file that does not exist passes this test and gives an empty definition, which
    // StartWithFile uses for a new name.
    if (store.exists() && !definition::IsDefinition(store)) {
        platform_.boxes.Warn("The file " + path.string() + " is not a definition file.");
        return false;
    }
    definition_.Clear();
    // Set before reading, so that the user's layout stands when the file names none.
    definition_.Host_Keyboard_Layout = hostLayout_;
    SetModel(definition::ReadDefinition(definition_, store));
    return true;
}

// Call it once definition_ holds the new content, because that content becomes the history's
// starting point. Undo cannot reach back into the previous document afterwards.
void EditorController::ShowDocumentClean(const std::string& fileName) {
    fileName_ = fileName;
    modified_ = false;
    history_.Reset(definition_);
    ShowUndoRedo();
    view_.SetFileNameText(fileName_);
    view_.SetModifiedText("");
}

void EditorController::ShowOpenedDefinition() {
    ResetSelection();
    Refresh();
    SelectionToEnd();
    ModifierDisplay();
}

// Returns whether the definition was saved. A failed image brings a warning but still returns
// true, because the user's edits are on disk and the document may count as saved.
bool EditorController::WriteFiles(const fs::path& path) {
    try {
        definition::WriteDefinition(definition_, path);
    } catch (const definition::IniWriteError& error) {
        view_.SetModifiedText(std::string(kSaveFailed));
        platform_.boxes.ShowError(WriteErrorText(error));
        return false;
    }
    std::string reason;
    if (!WriteFlashImageFor(path, &reason)) {
        // An image left from before would go to the keypad without these changes.
        platform_.boxes.Warn("The definition was saved, but its flash image " +
                             definition::BinPathFor(path).string() + " could not be written (" + reason +
                             "). A .bin file there does not hold these changes.");
        // The empty second name tells the view that no image was written.
        view_.ShowFilesWritten(path.string(), {});
        return true;
    }
    view_.ShowFilesWritten(path.string(), definition::BinPathFor(path).string());
    return true;
}

// Hands over the path of the definition, with only the key count taken from memory, so WriteFiles
// has to write the definition before calling it.
bool EditorController::WriteFlashImageFor(const fs::path& ckdPath, std::string* reason) {
    return definition::WriteFlashImage(image_, ckdPath, definition::BinPathFor(ckdPath),
                                       definition_.Number_Of_Keys, nullptr,
                                       reason) == definition::kFlashImageWritten;
}

// An empty path means there is no data folder, and WriteSettings then writes nothing.
fs::path EditorController::SettingsFile() const {
    return dataFolder_.empty() ? fs::path() : dataFolder_ / kSettingsName;
}

} // namespace keyloom::editor
