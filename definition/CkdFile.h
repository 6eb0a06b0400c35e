#pragma once

#include "definition/KeypadDefinition.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace keyloom::definition {

class IniStore;

inline constexpr std::string_view kGlobalSection = "GLOBAL_PARAMETERS";
// The host layout's key among the globals, which the flash image and older programs pass over.
inline constexpr std::string_view kHostLayoutKey = "Host_Keyboard_Layout";
// "KEY" and the 0-based key index in decimal.
std::string KeySectionName(int keyIndex);

// The file's key names of one level's fields.
struct LevelKeyNames {
    std::string_view autoRepeat;
    std::string_view macroMode;
    std::string_view codes;
    std::string_view name;
};
// level is 1 or 2.
const LevelKeyNames& LevelKeys(int level);

// A file is a definition when it holds a [GLOBAL_PARAMETERS] section or at least one [KEYn] section:
// any other file would load as a blank definition and wipe a keypad.
bool IsDefinition(const IniStore& store);
// Why the file read into the store cannot be taken as a definition ("... is not a definition file",
// too large, unreadable); empty when it can.
std::string DefinitionProblem(const IniStore& store);

// Writes the definition's globals (the host layout where one is named or the file has one) and its
// first Number_Of_Keys key sections into the file, keeping whatever else the file holds. Throws
// IniWriteError when the file cannot be written; the old file then stays whole.
void WriteDefinition(const KeypadDefinition& definition, const std::filesystem::path& path);
// The same into an open store, without committing it.
void WriteDefinition(const KeypadDefinition& definition, IniStore& store);

// The model a definition file means: the RK48 when Number_Of_Keys is 48 (or missing) and Model_Number
// is not "Keyloom913", else the RK24.
Model ModelOfFile(const IniStore& store);

// Fills the definition (which the caller has cleared) from the file, all 48 key sections whatever the
// model, and sets its model (ModelOfFile) and, where the file names one, its host layout. Returns its
// key count: 48 or 24. A missing file gives every default.
int ReadDefinition(KeypadDefinition& definition, const std::filesystem::path& path);
// The same from a store already read.
int ReadDefinition(KeypadDefinition& definition, const IniStore& store);

// Codes as the file stores them: two lowercase hex digits a byte, up to the first zero.
std::string EncodeCodes(std::span<const std::uint8_t> codes);
// Clears the buffer and fills it from the text, two characters a byte, at most maxBytes, ending at a
// zero byte; any character gives a byte (non-hex characters give meaningless values), as files written
// by older tools rely on. A last character without a partner is paired with a NUL.
void DecodeCodesInto(std::string_view text, std::span<std::uint8_t> buffer, int maxBytes);

} // namespace keyloom::definition
