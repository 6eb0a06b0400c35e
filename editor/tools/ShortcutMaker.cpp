/*
 * Turns the wizard's boxes into one saved desktop shortcut, and tells the user in a message box
 * how it went. CreateShortcut turns away a blank target and picks the shortcut kind by file
 * extension. The chosen maker fills in the target, working folder, arguments and launch mode of a
 * ShellLink, then hands it to FinishAndSave, which both kinds share. That step adds the remaining
 * fields, checks the lengths and only then calls the writer, so a refused request writes nothing.
 * The code keeps no state between calls; the writer and the message boxes are passed in.
 */
#include "editor/tools/ShortcutMaker.h"

#include "editor/tools/TextLength.h"
#include "platform/services/PlatformWords.h"

#include <optional>

namespace keyloom::editor::tools {

namespace {

constexpr std::string_view kSuccess = "Success!";
constexpr std::string_view kEmptyTarget = "Choose a target file first: the Target File box is empty.";
constexpr std::string_view kNoFileName = "The target path names no file.";

// Changes only the bytes a to z, so the result does not depend on the locale and the bytes of
// non-ASCII UTF-8 characters stay intact.
std::string ToUpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// The extension starts at the last dot of the file name, even a leading one.
std::string_view ExtensionOf(std::string_view fileName) {
    // The result is a view into fileName, so it must not outlive the caller's string. "pad.v2.ckd"
    // gives ".ckd"; a name without a dot gives an empty view.
    const auto dot = fileName.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : fileName.substr(dot);
}

// A path that ends in a separator, such as "/home/me/", gives an empty name, which FinishAndSave
// refuses.
std::string FileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// A shortcut lives on the desktop, so a typed relative path is taken from the current folder now.
std::filesystem::path AbsoluteTarget(const std::string& target) {
    // The overload with an error code does not throw for a system error; the path then stays as
    // typed.
    std::error_code error;
    auto absolute = std::filesystem::absolute(std::filesystem::path(target), error);
    return error ? std::filesystem::path(target) : absolute;
}

// The arguments as the Windows link stores them: each in double quotes, separated by spaces.
std::size_t QuotedArgumentsLength(const std::vector<std::string>& arguments) {
    std::size_t length = 0;
    // A separating space is counted before each argument but the first, when length is still 0.
    // For ab and c the sum is 2 + 2 = 4, then 4 + 1 + 2 + 1 = 8, the length of "ab" "c".
    for (const auto& argument : arguments)
        length += Utf16Length(argument).value_or(argument.size()) + 2 + (length ? 1 : 0);
    return length;
}

struct LengthLimit {
    std::size_t length;
    std::size_t limit;
    const char* what;
};

// The error text for the first field past its buffer, or nothing when all fit.
std::optional<std::string> TooLong(const ShellLink& link) {
    // Text that is not valid UTF-8 has no UTF-16 length, so its byte count stands in.
    auto units = [](const std::string& text) { return Utf16Length(text).value_or(text.size()); };
    // The order decides which message the user gets when several fields are too long. A length
    // equal to its limit passes: a lone 1022-unit argument makes 1024 with its quotes, and one of
    // 1023 is refused.
    const LengthLimit limits[] = {
        {units(link.target.string()), kMaxLinkText, "The shortcut's target path"},
        {units(link.workingFolder.string()), kMaxLinkText, "The shortcut's working folder path"},
        {QuotedArgumentsLength(link.arguments), kMaxLinkText, "The target file path, in quotes,"},
        {units(link.description), kMaxLinkText, "The comment"},
        {units(link.linkFile.string()), kMaxLinkFilePath, "The shortcut file's path"},
    };
    for (const auto& field : limits)
        if (field.length > field.limit)
            return std::string(field.what) + " is too long (more than " + std::to_string(field.limit) +
                   " characters).";
    return std::nullopt;
}

// Steps 4 to 9 of both shortcut kinds: the comment, the hot key, the link file, saving and messages.
bool FinishAndSave(ShellLink link, const std::string& targetFileName, const ShortcutRequest& request,
                   const ShortcutPlaces& places, ShortcutWriter& writer, platform::MessageBoxes& messages) {
    if (targetFileName.empty()) {
        messages.ShowError(kNoFileName);
        return false;
    }
    link.description = request.comment;
    link.hotKey = HotKeyWord(request.hotKey);
    const auto extension = ExtensionOf(targetFileName);
    // Both views point into targetFileName, which outlives them. "Pad.ckd" splits into "Pad" and
    // ".ckd", so the link file is "Pad" plus the writer's own extension.
    const auto stem = std::string_view(targetFileName).substr(0, targetFileName.size() - extension.size());
    link.linkFile = places.desktopFolder / (std::string(stem) + std::string(writer.LinkExtension()));
    // Checked once the description and link file are set, since both are measured, and before
    // Save, which replaces an existing file.
    if (auto error = TooLong(link)) {
        messages.ShowError(*error);
        return false;
    }
    const auto result = writer.Save(link);
    if (result != ShortcutResult::Saved) {
        messages.ShowError(ShortcutFailureMessage(result, link));
        return false;
    }
    messages.ShowInformation(kSuccess);
    return true;
}

} // namespace

std::string ShortcutInstructions() {
    return "This wizard puts a shortcut on your desktop to a CKD file, which downloads that keypad "
           "definition, or to any other file or program, so that you can launch it from a hot key.\n"
           "\n"
           "1. Choose the target file.\n"
           "2. Fill in the comment: the hint shown when the pointer rests on the shortcut.\n"
           "3. Set up a hot key: click in the Shortcut key box, then press and release a letter key.\n"
           "4. Click Create.\n"
           "\n"
           "Put the same hot key combination into a keypad macro and a key of your RKxx keypad launches "
           "the target. You can change the shortcut later from its Properties on the desktop. " +
           std::string(platform::Words().hotKeyPlaces) +
           " A simple letter or digit works best; it is launched with Ctrl+Alt and that character.";
}

platform::FileDialogState TargetFileDialog(const std::filesystem::path& macroFolder) {
    platform::FileDialogState dialog;
    dialog.filter = "CKD Files (*.CKD)|*.CKD|All Files (*.*)|*.*";
    dialog.filterIndex = 2;
    dialog.initialFolder = macroFolder;
    dialog.name = "OpenDialog1";
    return dialog;
}

std::string_view ShortcutResultMessage(ShortcutResult result) {
    switch (result) {
    case ShortcutResult::Saved:
        return kSuccess;
    case ShortcutResult::LinkNotCreated:
        return "Could not make shortcut!!!";
    case ShortcutResult::NoFileInterface:
        return "Could not make shortcut!!";
    case ShortcutResult::SaveFailed:
    case ShortcutResult::NoDesktopFolder:
    case ShortcutResult::TextNotHeld:
        // These three share the text below; ShortcutFailureMessage adds the line that tells them
        // apart.
        break;
    }
    return "Could not make shortcut!";
}

// Reads link.linkFile, so the link must have its file path set. The desktop folder is named as
// that path's parent, and a result without a branch here gets the headline alone.
std::string ShortcutFailureMessage(ShortcutResult result, const ShellLink& link) {
    std::string message(ShortcutResultMessage(result));
    if (result == ShortcutResult::NoDesktopFolder)
        message += "\rThere is no desktop folder " + link.linkFile.parent_path().string() +
                   ", and it could not be made.";
    else if (result == ShortcutResult::TextNotHeld)
        message += "\rA name, path or comment holds a character that a shortcut cannot hold.";
    else if (result == ShortcutResult::SaveFailed)
        message += "\rThe shortcut file " + link.linkFile.string() + " could not be written.";
    return message;
}

bool IsCkdTarget(std::string_view target) {
    // Cutting the path down to its file name first keeps a dot in a folder name from counting:
    // "my.ckd/readme" has no extension. The temporary name lives until the whole expression ends,
    // so the view into it stays valid.
    return ToUpperAscii(ExtensionOf(FileNameOf(std::string(target)))) == ".CKD";
}

bool MakeDownloadShortcut(const ShortcutRequest& request, const ShortcutPlaces& places,
                          ShortcutWriter& writer, platform::MessageBoxes& messages) {
    ShellLink link;
    link.target = places.programFolder / places.keyferryFileName;
    link.workingFolder = places.programFolder;
    link.arguments = {AbsoluteTarget(request.target).string()};
    link.launch = ShellLink::Launch::Run;
    // The name comes from the requested file, not from link.target, so the shortcut is called
    // after the CKD file rather than the download utility.
    return FinishAndSave(std::move(link), FileNameOf(request.target), request, places, writer, messages);
}

bool MakeFileShortcut(const ShortcutRequest& request, const ShortcutPlaces& places, ShortcutWriter& writer,
                      platform::MessageBoxes& messages) {
    ShellLink link;
    link.target = AbsoluteTarget(request.target);
    // Taken from the absolute path, because a bare file name such as "notes.txt" has no parent
    // folder of its own.
    link.workingFolder = link.target.parent_path();
    link.launch = ShellLink::Launch::Open;
    return FinishAndSave(std::move(link), FileNameOf(request.target), request, places, writer, messages);
}

bool CreateShortcut(const ShortcutRequest& request, const ShortcutPlaces& places, ShortcutWriter& writer,
                    platform::MessageBoxes& messages) {
    // Also true for an empty string, so empty boxes and boxes with only spaces or tabs are refused
    // alike.
    if (request.target.find_first_not_of(" \t") == std::string::npos) {
        messages.ShowError(kEmptyTarget);
        return false;
    }
    return IsCkdTarget(request.target) ? MakeDownloadShortcut(request, places, writer, messages)
                                       : MakeFileShortcut(request, places, writer, messages);
}

} // namespace keyloom::editor::tools
