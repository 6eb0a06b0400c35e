#pragma once

// Reads desktop entry values back as a desktop does, to check what the writer wrote.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::editor::tools::testkit {

// The string escapes of a desktop entry value: \s \n \t \r \\; any other escape is an error.
inline std::optional<std::string> UnescapeValue(std::string_view value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            text += value[i];
            continue;
        }
        if (++i == value.size()) return std::nullopt;
        switch (value[i]) {
        case 's':
            text += ' ';
            break;
        case 'n':
            text += '\n';
            break;
        case 't':
            text += '\t';
            break;
        case 'r':
            text += '\r';
            break;
        case '\\':
            text += '\\';
            break;
        default:
            return std::nullopt;
        }
    }
    return text;
}

// Splits an Exec value into its arguments as a desktop would: string escapes first, then arguments
// separated by spaces, each either free of reserved characters or in double quotes where only
// \" \` \$ \\ are escapes; then "%%" gives "%" and any other field code is an error (none is written).
inline std::optional<std::vector<std::string>> ParseExec(std::string_view value) {
    const auto text = UnescapeValue(value);
    if (!text) return std::nullopt;
    const std::string_view reserved = " \t\n\"'\\><~|&;$*?#()`";
    std::vector<std::string> arguments;
    std::size_t i = 0;
    while (i < text->size()) {
        if ((*text)[i] == ' ') {
            ++i;
            continue;
        }
        std::string raw;
        if ((*text)[i] == '"') {
            for (++i;; ++i) {
                if (i == text->size()) return std::nullopt;
                const char c = (*text)[i];
                if (c == '"') break;
                if (c == '\\') {
                    if (++i == text->size()) return std::nullopt;
                    if (std::string_view("\"`$\\").find((*text)[i]) == std::string_view::npos)
                        return std::nullopt;
                }
                raw += (*text)[i];
            }
            ++i;
            if (i < text->size() && (*text)[i] != ' ') return std::nullopt;
        } else {
            for (; i < text->size() && (*text)[i] != ' '; ++i) {
                if (reserved.find((*text)[i]) != std::string_view::npos) return std::nullopt;
                raw += (*text)[i];
            }
        }
        std::string argument;
        for (std::size_t k = 0; k < raw.size(); ++k) {
            if (raw[k] != '%') {
                argument += raw[k];
            } else if (k + 1 < raw.size() && raw[k + 1] == '%') {
                argument += '%';
                ++k;
            } else {
                return std::nullopt;
            }
        }
        arguments.push_back(argument);
    }
    return arguments;
}

} // namespace keyloom::editor::tools::testkit
