#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the programs need from the desktop they run on. platform_qt fills these in for the programs;
// tests fill them with scripted fakes.
namespace keyloom::platform {

enum class Answer { Yes, No, Cancel };
enum class ConfirmButtons { YesNoCancel, YesNo };
enum class BoxIcon { None, Information, Warning, Question, Error };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // A box with an OK button; an empty title is the program's name. "\r\n" and a lone "\r" break
    // the line. Usable before any window exists.
    virtual void Show(const std::string& text, const std::string& title, BoxIcon icon) = 0;
    // A question. Escape or closing the box answers Cancel, also when only Yes and No are shown: a
    // dismissed question must never discard the user's work as No would.
    virtual Answer Ask(const std::string& text, const std::string& title, ConfirmButtons buttons) = 0;

    Answer Confirm(std::string_view text, ConfirmButtons buttons) {
        return Ask(std::string(text), "Confirm", buttons);
    }
    bool AskYesNo(std::string_view text, std::string_view title) {
        return Ask(std::string(text), std::string(title), ConfirmButtons::YesNo) == Answer::Yes;
    }
    void Warn(std::string_view text) { Show(std::string(text), "Warning", BoxIcon::Warning); }
    void ShowMessage(std::string_view text) { Show(std::string(text), {}, BoxIcon::None); }
    void ShowInformation(std::string_view text) { Show(std::string(text), {}, BoxIcon::Information); }
    // The box for an error that ends an operation ("Unable to write to ...").
    void ShowError(std::string_view text) { Show(std::string(text), "Error", BoxIcon::Error); }
};

// One open or save dialog with what it keeps between showings.
struct FileDialogState {
    std::string title;
    // "Description|*.ext" pairs joined by '|', several patterns of one pair by ';'; patterns match
    // names in any case, "*.*" every name. Empty means all files.
    std::string filter;
    int filterIndex = 1;          // the pair chosen at first, from 1
    std::string defaultExtension; // without the dot; added to a typed name that has none
    std::filesystem::path initialFolder;
    std::string fileName; // the name shown at first; after a choice, the chosen path
    bool confirmOverwrite = false;
    std::string name; // how automation finds the dialog; "OpenDialog" or "SaveDialog" when empty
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
    // Where the user's desktop shortcuts go.
    virtual std::filesystem::path Desktop() const = 0;
};

// The machine-wide lock that keeps a second copy of a program from starting.
class InstanceLock {
public:
    virtual ~InstanceLock() = default;
    // True when this process now holds the lock; false when another running process holds it.
    virtual bool TryAcquire() = 0;
};

// What a program finds beside itself and on the screen: its companion programs and manual, the examples
// it copies at its first start, and a window it places itself. The desktops answer from their files
// and window system (Desktop()); a page answers from its site, the origin's storage and the browser.
class ProgramEnvironment {
public:
    virtual ~ProgramEnvironment() = default;
    // One of our programs is there to be started: on a desktop, its file exists.
    virtual bool HasProgram(const std::filesystem::path& program) const;
    // A document of the program's own (the manual) is there to be opened.
    virtual bool HasDocument(const std::filesystem::path& document) const;
    // At a first start: the folder made, with the named examples copied into it from source (those the
    // source has; nothing overwritten). A folder that exists already is left as it is.
    virtual void ProvideExamples(const std::filesystem::path& folder, const std::filesystem::path& source,
                                 std::span<const std::string_view> names) const;
    // Whether the program places its main window itself and remembers where it was between runs.
    virtual bool KeepsWindowPlacement() const { return true; }

    static const ProgramEnvironment& Desktop();
};

struct DesktopServices {
    MessageBoxes& boxes;
    FileDialogs& dialogs;
    Launcher& launcher;
    DocumentFolders& documents;
    const ProgramEnvironment& environment = ProgramEnvironment::Desktop();
};

} // namespace keyloom::platform
