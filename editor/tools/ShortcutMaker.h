#pragma once

#include "editor/tools/HotKey.h"
#include "platform/services/DesktopServices.h"
#include "platform/services/ProgramNames.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::editor::tools {

// The wizard's words and its controls' names.
inline constexpr std::string_view kShortcutName = "TfrmShortcut";
inline constexpr std::string_view kShortcutTitle = "Shortcut Wizard";
struct ShortcutText {
    std::string_view name;
    std::string_view text; // its caption, and the name a screen reader says
};
inline constexpr ShortcutText kShortcutBanner{"Image1", "Shortcut Wizard banner"};
inline constexpr ShortcutText kShortcutInstructionsBox{"Memo1", "Instructions"};
// Each box with its caption (the caption's name first).
inline constexpr ShortcutText kTargetCaption{"lblCkdFile", "Target File:"};
inline constexpr std::string_view kTargetBoxName = "edCkdFile";
inline constexpr ShortcutText kChooseTargetButton{"btnChooseShortcutCKD", "Choose Target File..."};
inline constexpr ShortcutText kCommentCaption{"lblHint", "Comment:"};
inline constexpr std::string_view kCommentBoxName = "edHint";
inline constexpr std::string_view kDefaultComment = "My shortcut comment (hint)";
inline constexpr ShortcutText kShortcutKeyCaption{"lblShortcut", "Shortcut key:"};
inline constexpr std::string_view kShortcutKeyBoxName = "edShortcut";
inline constexpr ShortcutText kShortcutKeyNote{"Label1", "(Press a key in this box for shortcut)"};
inline constexpr ShortcutText kCreateButton{"btnCreate", "Create"};
inline constexpr ShortcutText kShortcutCancelButton{"btnCancel", "Cancel"};

// The instructions, with this platform's words on where hot keys work.
std::string ShortcutInstructions();
// The chooser of the target file, which starts in the editor's macro folder (OpenDialog1).
platform::FileDialogState TargetFileDialog(const std::filesystem::path& macroFolder);

// What a desktop shortcut holds. Paths and texts are UTF-8.
struct ShellLink {
    // Run: start the target program with the arguments. Open: the desktop opens the target as it
    // opens any file (a program runs, a document opens in its application).
    enum class Launch { Run, Open };

    std::filesystem::path target;
    std::filesystem::path workingFolder;
    // Each element is one argument; a Windows link gets them each in double quotes.
    std::vector<std::string> arguments;
    std::string description;
    std::uint16_t hotKey = 0; // HotKeyWord; 0 for none
    std::filesystem::path linkFile;
    Launch launch = Launch::Open;
};

// Why a shortcut was not made; each has the error box's text.
enum class ShortcutResult {
    Saved,
    LinkNotCreated,
    NoFileInterface,
    SaveFailed,
    NoDesktopFolder,
    TextNotHeld
};
std::string_view ShortcutResultMessage(ShortcutResult result);
// The error box's text with the reason the user can act on: the link file or desktop folder at fault.
std::string ShortcutFailureMessage(ShortcutResult result, const ShellLink& link);

// Writes a shortcut file in the platform's own form (a shell link on Windows, a desktop entry here).
class ShortcutWriter {
public:
    virtual ~ShortcutWriter() = default;
    // The link file's extension, dot included.
    virtual std::string_view LinkExtension() const = 0;
    // Replaces an existing file of the link's name. A desktop folder that does not exist yet is made
    // where the desktop expects it; NoDesktopFolder when it cannot be.
    virtual ShortcutResult Save(const ShellLink& link) = 0;
};

struct ShortcutPlaces {
    std::filesystem::path programFolder;                   // the editor's own folder
    std::string keyferryFileName{platform::kKeyferryName}; // the download utility in that folder
    std::filesystem::path desktopFolder;                   // the current user's desktop
};

// What the wizard's boxes hold when Create is pressed.
struct ShortcutRequest {
    std::string target;  // edCkdFile
    std::string comment; // edHint
    CapturedHotKey hotKey;
};

inline constexpr std::size_t kMaxLinkText = 1024;    // target, working folder, arguments, comment
inline constexpr std::size_t kMaxLinkFilePath = 260; // the link file's path

// The target file's extension, dot included, is ".ckd" in any letter case.
bool IsCkdTarget(std::string_view target);

// Each shows its messages and returns true when the shortcut was made (the wizard then closes).
bool MakeDownloadShortcut(const ShortcutRequest& request, const ShortcutPlaces& places,
                          ShortcutWriter& writer, platform::MessageBoxes& messages);
bool MakeFileShortcut(const ShortcutRequest& request, const ShortcutPlaces& places, ShortcutWriter& writer,
                      platform::MessageBoxes& messages);
// btnCreateClick: refuses an empty target, then makes a download shortcut for a .ckd file and a file
// shortcut for anything else.
bool CreateShortcut(const ShortcutRequest& request, const ShortcutPlaces& places, ShortcutWriter& writer,
                    platform::MessageBoxes& messages);

} // namespace keyloom::editor::tools
