#pragma once

#include "codes/ToolkitKeys.h"

#include <string_view>

namespace keyloom::codes {

// Whether a character shows as itself: all but the control characters (C0, DEL and C1) and the
// surrogates, which name no character on their own.
constexpr bool IsPrintableCharacter(char32_t character) {
    return character >= 0x20 && character != 0x7F && !(character >= 0x80 && character < 0xA0) &&
           !(character >= 0xD800 && character <= 0xDFFF) && character <= 0x10FFFF;
}

// The character of a key press: its text when that is one printable character; 0 for a key that types
// none, or whose character a held Ctrl turned into a control character.
constexpr char32_t TypedCharacter(std::u32string_view text) {
    return text.size() == 1 && IsPrintableCharacter(text[0]) ? text[0] : 0;
}

// A key press as host typing takes it: a key that types a character arrives as key code 0 with that
// character; any other key as its Windows virtual-key code (0 when it has none).
struct HostKeyPress {
    int keyCode = 0;
    char32_t character = 0;
};

constexpr HostKeyPress HostKeyDown(int toolkitKey, std::u32string_view text) {
    if (const char32_t character = TypedCharacter(text)) return {0, character};
    return {VirtualKeyOfToolkitKey(toolkitKey), 0};
}

} // namespace keyloom::codes
