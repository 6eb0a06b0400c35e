#pragma once

#include <string>
#include <string_view>

namespace keyloom::definition {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);
// True when every byte is below 0x80.
bool IsAscii(std::string_view bytes);

// Every Windows-1252 byte maps to one character; the five bytes the code page leaves undefined map
// to the control characters of the same value, so any byte string comes back unchanged.
std::string Windows1252ToUtf8(std::string_view bytes);
// True when Windows-1252 holds every character of the UTF-8 text.
bool FitsWindows1252(std::string_view text);
// Characters the code page cannot hold, and malformed UTF-8 bytes, become '?'.
std::string Utf8ToWindows1252(std::string_view text);
// Malformed UTF-8 bytes become '?'; well-formed text comes back unchanged.
std::string ToValidUtf8(std::string_view text);
// The characters of UTF-8 text; each malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// Appends one character as UTF-8; a surrogate or a value past U+10FFFF, which UTF-8 cannot hold,
// becomes U+FFFD.
void AppendUtf8(std::string& out, char32_t character);

} // namespace keyloom::definition
