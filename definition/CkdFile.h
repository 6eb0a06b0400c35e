#pragma once

#include "KeypadDefinition.h"

#include <filesystem>

namespace keyloom::definition {

// Writes the definition's globals and its first Number_Of_Keys key sections into the file, keeping
// whatever else the file holds. Throws IniWriteError when the file cannot be written; the old file then
// stays whole.
void WriteDefinition(const KeypadDefinition& definition, const std::filesystem::path& path);

// Fills the definition (which the caller has cleared) from the file, all 48 key sections whatever the
// model, and sets its model. Returns the model read: 48 or 24. A missing file gives every default.
int ReadDefinition(KeypadDefinition& definition, const std::filesystem::path& path);

// Codes as the file stores them: two lowercase hex digits a byte, up to the first zero.
std::string EncodeCodes(std::span<const std::uint8_t> codes);
// Fills the buffer from the text, two characters a byte, at most maxBytes; any character gives a byte
// (non-hex characters give meaningless values), as files written by older tools rely on.
void DecodeCodesInto(std::string_view text, std::span<std::uint8_t> buffer, int maxBytes);

} // namespace keyloom::definition
