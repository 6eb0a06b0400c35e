#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace keyloom::editor::tools {

// How many UTF-16 units the UTF-8 text takes, as the shell's fixed character buffers count it;
// nothing when the text is not valid UTF-8.
std::optional<std::size_t> Utf16Length(std::string_view utf8);

} // namespace keyloom::editor::tools
