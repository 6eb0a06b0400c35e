#pragma once

#include <string>
#include <string_view>

namespace keyloom::cli {

// A text from outside (a file's name or contents, a device's strings, a setting) as it may reach a
// terminal: every control character (C0, DEL, C1, the bidirectional and line controls of Unicode) and
// every byte that is no UTF-8 character shows as \xNN, a backslash as \\. Nothing else changes.
std::string TerminalText(std::string_view text);

} // namespace keyloom::cli
