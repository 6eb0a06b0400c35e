#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the editor needs from the desktop it runs on. The Qt library in platform/ fills these in for
// the program; tests fill them with scripted fakes.
namespace keyloom::editor {

enum class Answer { Yes, No, Cancel };
enum class ConfirmButtons { YesNoCancel, YesNo };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // A box dismissed without a button (Escape, its close button) answers Cancel, also with YesNo.
    virtual Answer Confirm(const std::string& text, ConfirmButtons buttons) = 0;
    // A warning box with an OK button.
    virtual void Warn(const std::string& text) = 0;
    // A plain box with an OK button; also usable before any window exists.
    virtual void ShowMessage(const std::string& text) = 0;
    // The box for an error that ends an operation ("Unable to write to ...").
    virtual void ShowError(const std::string& text) = 0;
};

// One open or save dialog with what it keeps between showings. The filter uses the "Description|*.ext"
// form, several pairs joined by '|'; empty means all files.
struct FileDialogState {
    std::string title;
    std::string filter;
    std::string defaultExtension; // without the dot; added to a typed name that has none
    std::filesystem::path initialFolder;
    std::string fileName; // the name shown at first; after a choice, the chosen path
    bool confirmOverwrite = false;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Nothing when the user cancels.
    virtual std::optional<std::filesystem::path> ChooseFileToOpen(const FileDialogState& dialog) = 0;
    virtual std::optional<std::filesystem::path> ChooseFileToSave(const FileDialogState& dialog) = 0;
};

enum class LaunchVerb { Open, Edit };

class Launcher {
public:
    virtual ~Launcher() = default;
    // Hands a document or folder to the desktop's own application for it.
    virtual bool OpenDocument(const std::filesystem::path& file, LaunchVerb verb) = 0;
    // Starts one of our programs with its arguments passed as they are (no shell in between).
    virtual bool StartProgram(const std::filesystem::path& program,
                              const std::vector<std::string>& arguments) = 0;
};

class DocumentFolders {
public:
    virtual ~DocumentFolders() = default;
    virtual std::filesystem::path UserDocuments() const = 0;
    // The folder every user of the machine can read and write.
    virtual std::filesystem::path SharedDocuments() const = 0;
};

// The machine-wide lock that keeps a second copy of a program from starting.
class InstanceLock {
public:
    virtual ~InstanceLock() = default;
    // True when this process now holds the lock; false when another running process holds it.
    virtual bool TryAcquire() = 0;
};

// The editor's other windows, each shown modally.
class ModalWindows {
public:
    virtual ~ModalWindows() = default;
    virtual void ShowProperties() = 0;
    virtual void ShowAbout() = 0;
    virtual void ShowShortcut() = 0;
};

struct EditorPlatform {
    MessageBoxes& boxes;
    FileDialogs& dialogs;
    Launcher& launcher;
    DocumentFolders& documents;
};

} // namespace keyloom::editor
