#pragma once

#include <array>
#include <string>
#include <string_view>

namespace keyloom::layouts {
class HostLayout;
}
namespace keyloom::codes {
struct MacroCell;
}

namespace keyloom::editor {

// The words of a level's tab: its macro grid with the header and length line, the description, mode,
// auto-repeat and Reveal Codes, and the erase buttons.

// The mode box's items; an item's index is the level's macro mode.
inline constexpr std::array<std::string_view, 4> kMacroModeNames = {
    "Default (Auto Sense)", "Separate Up Codes", "Macro  (Advanced)", "Literal   (Advanced)"};

inline constexpr std::string_view kLevelTabsAccessibleName = "Key code levels";
inline constexpr std::string_view kLevelTabBarAccessibleName = "Level";
// What a screen reader says of a grid cell without a code, instead of nothing.
inline constexpr std::string_view kEmptyCellAccessibleText = "empty";
inline constexpr std::string_view kEmptyLengthText = "Length of key data = 0"; // until the first refresh
inline constexpr std::string_view kLengthBarAccessibleName = "Length of key data";
inline constexpr std::string_view kDescriptionLabel = "Description: ";
inline constexpr std::string_view kDescriptionAccessibleName = "Description";
inline constexpr std::string_view kModeLabel = "Mode:";
inline constexpr std::string_view kModeAccessibleName = "Mode";
inline constexpr std::string_view kAutoRepeatCaption = "  This macro can auto-repeat";
inline constexpr std::string_view kAutoRepeatAccessibleName = "This macro can auto-repeat";
inline constexpr std::string_view kRevealCodesLabel = "Reveal Codes: ";
inline constexpr std::string_view kRevealCodesAccessibleName = "Reveal Codes";
inline constexpr std::string_view kEraseSelectedCaption = "Erase Selected";
inline constexpr std::string_view kEraseAllCaption = "Erase All";

// "Level 1" with the blanks that widen its tab.
std::string LevelTabCaption(int level);
std::string GridAccessibleName(int level); // "Key codes of level 1"
// Both grids' header: "Key Codes for Key 5, Level 2" (keyIndex 0-based).
std::string MacroHeader(int keyIndex, int level);
// A cell's hint: what its key types on the layout ("Types z, Shift Z"); empty for a cell that is no
// such key, whose hint stays the grid's (GridHint).
std::string GridCellHint(const layouts::HostLayout& layout, const codes::MacroCell& cell);

} // namespace keyloom::editor
