#pragma once

#include "platform/services/ProgramNames.h"

#include <string>
#include <string_view>

namespace keyloom::editor::tools {

inline constexpr std::string_view kAboutCaption = "About KeyloomRKxx";
inline constexpr std::string_view kAboutProduct = platform::kEditorTitle;
inline constexpr std::string_view kAboutDescription = "Configuration program for RKxx-series Quorix keypads";
inline constexpr std::string_view kAboutVersion = "Version: 1.70";
inline constexpr std::string_view kAboutExplore = "Explore...";

// The day the program was built, as the compiler writes it: "May 23 2019" (a day below 10 has a
// leading blank).
std::string_view BuildDate();

// Memo1's text: "Documents Area:", CR LF and the folder.
std::string DocumentsAreaText(std::string_view documentsFolder);

} // namespace keyloom::editor::tools
