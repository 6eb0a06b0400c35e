#pragma once

#include <string_view>

// The names the programs go by, on screen and on disk.
namespace keyloom::platform {

// The maker's folder in the documents folder; the data and the save dialogs' folders lie under it.
inline constexpr std::string_view kMakerFolder = "Korvell";

// The programs' base names: their files, settings, locks and data folders.
inline constexpr std::string_view kEditorName = "KeyloomRKxx";
inline constexpr std::string_view kKeyferryName = "Keyferry";
inline constexpr std::string_view kScanscopeName = "Scanscope";

// The definitions' folder in the data folder (and its examples in the resources).
inline constexpr std::string_view kMacroFilesFolder = "Macro_Files";

// The main windows' titles.
inline constexpr std::string_view kEditorTitle = "Korvell KeyloomRKxx";
inline constexpr std::string_view kKeyferryTitle = "Keyferry - Korvell RKxx Keypad File Loader  -  v1.70";
inline constexpr std::string_view kScanscopeTitle = "Korvell Scanscope  (US English)";

} // namespace keyloom::platform
