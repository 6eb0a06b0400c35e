#pragma once

#include "editor/tools/ShortcutMaker.h"

#include <optional>
#include <string>
#include <string_view>

namespace keyloom::editor::tools {

// One argument of an Exec key in double quotes, with the quoting escapes and "%%" for a literal percent
// sign, before the string escapes of the whole value. Nothing for text a desktop entry cannot hold
// (control characters other than tab, newline and carriage return; invalid UTF-8).
std::optional<std::string> QuoteExecArgument(std::string_view argument);

// A value of type string: backslash, tab, newline and carriage return escaped, and blanks at either end
// kept by "\s". Nothing for text a desktop entry cannot hold.
std::optional<std::string> EscapeDesktopValue(std::string_view value);

// Whether an Open link can start its target itself (an executable file) rather than through xdg-open.
bool IsExecutableFile(const std::filesystem::path& path);

// The whole desktop entry for the link, named as the link file. canRunTarget: an Open link's target is
// a program. Nothing when some text cannot be written.
std::optional<std::string> DesktopEntryText(const ShellLink& link, bool canRunTarget);

// Shortcuts as desktop entries (Desktop Entry Specification) written whole through a temporary file,
// marked executable as desktops want of launchers they trust.
class DesktopEntryWriter : public ShortcutWriter {
public:
    std::string_view LinkExtension() const override { return ".desktop"; }
    ShortcutResult Save(const ShellLink& link) override;
};

} // namespace keyloom::editor::tools
