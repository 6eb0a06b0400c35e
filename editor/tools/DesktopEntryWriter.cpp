/*
 * Turns a shell link into a desktop entry and stores it as a launcher. Save finds out whether the
 * target can be started directly, DesktopEntryText composes the entry in memory, and the file is
 * written only once the whole text exists. Command arguments pass through two layers, the Exec
 * quoting and then the string escapes, in that order because a reader undoes them in reverse. A
 * text that cannot be held ends the work before a folder or file is touched.
 */
#include "editor/tools/DesktopEntryWriter.h"

#include "definition/SafeFile.h"
#include "editor/tools/TextLength.h"

#include <cstdio>

namespace keyloom::editor::tools {

namespace {

constexpr std::string_view kOpener = "xdg-open";

bool IsWritableText(std::string_view text) {
    if (!Utf16Length(text)) return false;
    for (char c : text) {
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would
        // count as control characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t' && c != '\n' && c != '\r') || u == 0x7F) return false;
    }
    return true;
}

} // namespace

std::optional<std::string> QuoteExecArgument(std::string_view argument) {
    if (!IsWritableText(argument)) return std::nullopt;
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        // A single percent sign would start a field code such as %f, so 50% becomes "50%%".
        if (c == '%') quoted += '%';
        quoted += c;
    }
    return quoted + '"';
}

std::optional<std::string> EscapeDesktopValue(std::string_view value) {
    if (!IsWritableText(value)) return std::nullopt;
    // These mark the first and last character that is not a blank. In " a b " they are 1 and 3, so
    // the blanks at 0 and 4 become \s and the one at 2 stays.
    const auto first = value.find_first_not_of(' ');
    const auto last = value.find_last_not_of(' ');
    std::string escaped;
    for (std::size_t i = 0; i < value.size(); ++i) {
        switch (value[i]) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case ' ':
            escaped += (first == std::string_view::npos || i < first || i > last) ? "\\s" : " ";
            break;
        default:
            escaped += value[i];
        }
    }
    return escaped;
}

bool IsExecutableFile(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const auto status = fs::status(path, error);
    const auto anyExec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    // Directories usually carry execute bits too, hence the test for a regular file. One execute
    // bit of the three is enough, and symbolic links are followed.
    return !error && fs::is_regular_file(status) && (status.permissions() & anyExec) != fs::perms::none;
}

std::optional<std::string> DesktopEntryText(const ShellLink& link, bool canRunTarget) {
    std::vector<std::string> command;
    // The opener goes first, so the target becomes its argument. A target that can run, or a link
    // of another launch kind, starts the command itself.
    if (link.launch == ShellLink::Launch::Open && !canRunTarget) command.emplace_back(kOpener);
    command.push_back(link.target.string());
    command.insert(command.end(), link.arguments.begin(), link.arguments.end());

    std::string exec;
    for (const auto& argument : command) {
        auto quoted = QuoteExecArgument(argument);
        if (!quoted) return std::nullopt;
        exec += (exec.empty() ? "" : " ") + *quoted;
    }
    // The second layer doubles the backslashes of the first: a dollar sign quoted as \$ is written
    // \\$, and a literal backslash ends up as four.
    auto execValue = EscapeDesktopValue(exec);
    // Only the last extension is dropped: "Pad 1.2.desktop" gives the name "Pad 1.2".
    auto name = EscapeDesktopValue(link.linkFile.stem().string());
    auto comment = EscapeDesktopValue(link.description);
    auto path = EscapeDesktopValue(link.workingFolder.string());
    // One text that cannot be written refuses the whole entry, rather than leaving out its key.
    if (!execValue || !name || !comment || !path) return std::nullopt;

    std::string text = "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Version=1.0\n";
    text += "Name=" + *name + "\n";
    if (!comment->empty()) text += "Comment=" + *comment + "\n";
    text += "Exec=" + *execValue + "\n";
    if (!path->empty()) text += "Path=" + *path + "\n";
    text += "Terminal=false\n";
    if (link.hotKey != 0) {
        // KDE reads a launcher's global shortcut from X-KDE-Shortcuts; the exact shell-link word stays
        // beside it for tools that want the original form.
        const auto portable = HotKeyPortableText(link.hotKey);
        if (!portable.empty()) text += "X-KDE-Shortcuts=" + portable + "\n";
        char word[16];
        // Four hex digits hold the modifiers and then the key: Ctrl+Alt+A is 0x0641.
        std::snprintf(word, sizeof word, "0x%04X", link.hotKey);
        text += std::string("X-Keyloom-HotKey=") + word + "\n";
    }
    return text;
}

ShortcutResult DesktopEntryWriter::Save(const ShellLink& link) {
    const bool canRunTarget = link.launch == ShellLink::Launch::Open && IsExecutableFile(link.target);
    const auto text = DesktopEntryText(link, canRunTarget);
    if (!text) return ShortcutResult::TextNotHeld;
    // A desktop without its folder yet (a fresh account, a server) gets it where it expects it.
    std::error_code folderError;
    const std::filesystem::path desktop = link.linkFile.parent_path();
    // Creation is tried only when the folder is absent, because create_directories also returns
    // false when it has nothing to create, which would count as a failure here.
    if (!std::filesystem::is_directory(desktop, folderError) &&
        (!std::filesystem::create_directories(desktop, folderError) || folderError))
        return ShortcutResult::NoDesktopFolder;
    if (!definition::WriteFileAtomically(link.linkFile, *text)) return ShortcutResult::SaveFailed;
    std::error_code ignored; // a launcher that is not executable still opens after the user's consent
    // With the add option the file keeps its other permission bits; without it the mode would
    // become owner-execute alone.
    std::filesystem::permissions(link.linkFile, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add, ignored);
    return ShortcutResult::Saved;
}

} // namespace keyloom::editor::tools
