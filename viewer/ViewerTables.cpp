#include "viewer/ViewerTables.h"

namespace keyloom::viewer {
namespace {

struct ScanEntry {
    std::uint8_t scanCode;
    ViewerScanRow row;
};

// Set-2 texts for a US English keyboard, by set-1 scan code; codes not listed stay empty rows.
constexpr ScanEntry kScanEntries[] = {
    {0x01, {"76", {"Esc", "VK_ESCAPE"}, ""}},
    {0x02, {"16", {"1"}, "!"}},
    {0x03, {"1e", {"2"}, "@"}},
    {0x04, {"26", {"3"}, "#"}},
    {0x05, {"25", {"4"}, "$"}},
    {0x06, {"2e", {"5"}, "%"}},
    {0x07, {"36", {"6"}, "^"}},
    {0x08, {"3d", {"7"}, "&"}},
    {0x09, {"3e", {"8"}, "*"}},
    {0x0A, {"46", {"9"}, "("}},
    {0x0B, {"45", {"0"}, ")"}},
    {0x0C, {"4e", {"-"}, "_"}},
    {0x0D, {"55", {"="}, "+"}},
    {0x0E, {"66", {"Backspace", "VK_BACK"}, ""}},
    {0x0F, {"0d", {"Tab", "VK_TAB"}, ""}},
    {0x10, {"15", {"q"}, "Q"}},
    {0x11, {"1d", {"w"}, "W"}},
    {0x12, {"24", {"e"}, "E"}},
    {0x13, {"2d", {"r"}, "R"}},
    {0x14, {"2c", {"t"}, "T"}},
    {0x15, {"35", {"y"}, "Y"}},
    {0x16, {"3c", {"u"}, "U"}},
    {0x17, {"43", {"i"}, "I"}},
    {0x18, {"44", {"o"}, "O"}},
    {0x19, {"4d", {"p"}, "P"}},
    {0x1A, {"54", {"["}, "{"}},
    {0x1B, {"5b", {"]"}, "}"}},
    {0x1C, {"5a", {"Enter", "VK_RETURN"}, ""}},
    {0x1D, {"14", {"LCtrl", "VK_CONTROL"}, ""}},
    {0x1E, {"1c", {"a"}, "A"}},
    {0x1F, {"1b", {"s"}, "S"}},
    {0x20, {"23", {"d"}, "D"}},
    {0x21, {"2b", {"f"}, "F"}},
    {0x22, {"34", {"g"}, "G"}},
    {0x23, {"33", {"h"}, "H"}},
    {0x24, {"3b", {"j"}, "J"}},
    {0x25, {"42", {"k"}, "K"}},
    {0x26, {"4b", {"l"}, "L"}},
    {0x27, {"4c", {";"}, ":"}},
    {0x28, {"52", {"'"}, "\""}},
    {0x29, {"0e", {"`"}, "~"}},
    {0x2A, {"12", {"LShift", "VK_SHIFT"}, ""}},
    {0x2B, {"5d", {"\\"}, "|"}},
    {0x2C, {"1a", {"z"}, "Z"}},
    {0x2D, {"22", {"x"}, "X"}},
    {0x2E, {"21", {"c"}, "C"}},
    {0x2F, {"2a", {"v"}, "V"}},
    {0x30, {"32", {"b"}, "B"}},
    {0x31, {"31", {"n"}, "N"}},
    {0x32, {"3a", {"m"}, "M"}},
    {0x33, {"41", {","}, "<"}},
    {0x34, {"49", {"."}, ">"}},
    {0x35, {"4a", {"/"}, "?"}},
    {0x36, {"59", {"RShift", "VK_SHIFT"}, ""}},
    {0x37, {"7c", {"* (kp)", "VK_MULTIPLY"}, ""}},
    {0x38, {"11", {"LAlt", "VK_MENU"}, ""}},
    {0x39, {"29", {"Space", "VK_SPACE"}, ""}},
    {0x3A, {"58", {"CapsLock", "VK_CAPITAL"}, ""}},
    {0x3B, {"05", {"F1", "VK_F1"}, ""}},
    {0x3C, {"06", {"F2", "VK_F2"}, ""}},
    {0x3D, {"04", {"F3", "VK_F3"}, ""}},
    {0x3E, {"0c", {"F4", "VK_F4"}, ""}},
    {0x3F, {"03", {"F5", "VK_F5"}, ""}},
    {0x40, {"0b", {"F6", "VK_F6"}, ""}},
    {0x41, {"83", {"F7", "VK_F7"}, ""}},
    {0x42, {"0a", {"F8", "VK_F8"}, ""}},
    {0x43, {"01", {"F9", "VK_F9"}, ""}},
    {0x44, {"09", {"F10", "VK_F10"}, ""}},
    {0x45, {"e1 14 77", {"Pause", "VK_PAUSE"}, ""}},
    {0x46, {"7e", {"ScrollLock", "VK_SCROLL"}, ""}},
    {0x47, {"6c", {"7 (kp)", "VK_NUMPAD7"}, ""}},
    {0x48, {"75", {"8 (kp)", "VK_NUMPAD8"}, ""}},
    {0x49, {"7d", {"9 (kp)", "VK_NUMPAD9"}, ""}},
    {0x4A, {"7b", {"- (kp)", "VK_SUBTRACT"}, ""}},
    {0x4B, {"6b", {"4 (kp)", "VK_NUMPAD4"}, ""}},
    {0x4C, {"73", {"5 (kp)", "VK_NUMPAD5"}, ""}},
    {0x4D, {"74", {"6 (kp)", "VK_NUMPAD6"}, ""}},
    {0x4E, {"79", {"+ (kp)", "VK_ADD"}, ""}},
    {0x4F, {"69", {"1 (kp)", "VK_NUMPAD1"}, ""}},
    {0x50, {"72", {"2 (kp)", "VK_NUMPAD2"}, ""}},
    {0x51, {"7a", {"3 (kp)", "VK_NUMPAD3"}, ""}},
    {0x52, {"70", {"0 (kp)", "VK_NUMPAD0"}, ""}},
    {0x53, {"71", {". (kp)", "VK_DECIMAL"}, ""}},
    // Alt+PrintScreen: the whole text sits in the AT column and the comment stays empty.
    {0x54, {"84              2c     Alt PrintScreen        ", {}, ""}},
    {0x56, {"61", {"Europe 2"}, ""}},
    {0x57, {"78", {"F11", "VK_F11"}, ""}},
    {0x58, {"07", {"F12", "VK_F12"}, ""}},
    {0x59, {"0f", {"= (kp)", "VK_CLEAR"}, ""}},
    {0x5C, {"27", {"Intl 6"}, ""}},
    {0x5D, {"2f", {"F13  (old)", "VK_F13"}, ""}},
    {0x5E, {"37", {"F14  (old)", "VK_F14"}, ""}},
    {0x5F, {"3f", {"F15  (old)", "VK_F15"}, ""}},
    {0x64, {"08", {"F13  (new)", "VK_F13"}, ""}},
    {0x65, {"10", {"F14  (new)", "VK_F14"}, ""}},
    {0x66, {"18", {"F15  (new)", "VK_F15"}, ""}},
    {0x67, {"20", {"F16", "VK_F16"}, ""}},
    {0x68, {"28", {"F17", "VK_F17"}, ""}},
    {0x69, {"30", {"F18", "VK_F18"}, ""}},
    {0x6A, {"38", {"F19", "VK_F19"}, ""}},
    {0x6B, {"40", {"F20", "VK_F20"}, ""}},
    {0x6C, {"48", {"F21", "VK_F21"}, ""}},
    {0x6D, {"50", {"F22", "VK_F22"}, ""}},
    {0x6E, {"57", {"F23", "VK_F23"}, ""}},
    {0x70, {"13", {"Intl 2(a)"}, ""}},
    {0x73, {"51", {"Intl 1"}, ""}},
    {0x76, {"5f", {"F24", "VK_F24"}, ""}},
    {0x77, {"62", {"Lang 4"}, ""}},
    {0x78, {"63", {"Lang 3"}, ""}},
    {0x79, {"64", {"Intl 4"}, ""}},
    {0x7B, {"67", {"Intl 5"}, ""}},
    {0x7D, {"6a", {"Intl 2(b)"}, ""}},
    {0x7E, {"6d", {", (kp)"}, ""}},
};

constexpr std::array<ViewerScanRow, kViewerScanRows> MakeScanTable() {
    std::array<ViewerScanRow, kViewerScanRows> table{};
    for (const ScanEntry& entry : kScanEntries)
        table[entry.scanCode] = entry.row;
    return table;
}

} // namespace

const std::array<ViewerScanRow, kViewerScanRows> ViewerScanTable = MakeScanTable();

const std::array<ViewerExtendedRow, kViewerExtendedRows> ViewerExtendedTable = {{
    {0x46, "e0 7e", "e0 f0 7e", {"Break (Ctrl Pause)     "}},
    {0x1C, "e0 5a", "e0 f0 5a", {"Enter (kp)", "VK_RETURN"}},
    {0x1D, "e0 14", "e0 f0 14", {"RCtrl", "VK_CONTROL"}},
    {0x38, "e0 11", "e0 f0 11", {"RAlt", "VK_MENU"}},
    {0x49, "e0 7d", "e0 f0 7d", {"Page Up", "VK_PRIOR"}},
    {0x51, "e0 7a", "e0 f0 7a", {"Page Down", "VK_NEXT"}},
    {0x4F, "e0 69", "e0 f0 69", {"End", "VK_END"}},
    {0x47, "e0 6c", "e0 f0 6c", {"Home", "VK_HOME"}},
    {0x4B, "e0 6b", "e0 f0 6b", {"Left Arrow", "VK_LEFT"}},
    {0x48, "e0 75", "e0 f0 75", {"Up Arrow", "VK_UP"}},
    {0x4D, "e0 74", "e0 f0 74", {"Right Arrow", "VK_RIGHT"}},
    {0x50, "e0 72", "e0 f0 72", {"Down Arrow", "VK_DOWN"}},
    // The host reports only the release of PrintScreen, so its whole description rides in the break.
    {0x37, "", "e0 7c e0 f0 7c   2c     PrintScreen VK_PRINT    ", {}},
    {0x52, "e0 70", "e0 f0 70", {"Insert", "VK_INSERT"}},
    {0x53, "e0 71", "e0 f0 71", {"Delete", "VK_DELETE"}},
    {0x5B, "e0 1f", "e0 f0 1f", {"LWin", "VK_LWIN"}},
    {0x5C, "e0 27", "e0 f0 27", {"RWin", "VK_RWIN"}},
    {0x5D, "e0 2f", "e0 f0 2f", {"App", "VK_APPS"}},
    {0x5E, "e0 37", "e0 f0 37", {"Power"}},
    {0x35, "e0 4a", "e0 f0 4a", {"/ (kp)", "VK_DIVIDE"}},
    {0x45, "77", "f0 77", {"NumLock", "VK_NUMLOCK"}},
    {0x6A, "e0 38", "e0 f0 38", {"WWW Back"}},
    {0x69, "e0 30", "e0 f0 30", {"WWW Forward"}},
    {0x67, "e0 20", "e0 f0 20", {"WWW Refresh"}},
    {0x68, "e0 28", "e0 f0 28", {"WWW Stop"}},
    {0x65, "e0 10", "e0 f0 10", {"Search"}},
    {0x66, "e0 18", "e0 f0 18", {"Favourites"}},
    {0x32, "e0 3a", "e0 f0 3a", {"WWW Home"}},
    {0x20, "e0 23", "e0 f0 23", {"Mute"}},
    {0x2E, "e0 21", "e0 f0 21", {"Volume Down"}},
    {0x30, "e0 32", "e0 f0 32", {"Volume Up"}},
    {0x19, "e0 4d", "e0 f0 4d", {"Scan Next Track"}},
    {0x10, "e0 15", "e0 f0 15", {"Scan Prev Track"}},
    {0x24, "e0 3b", "e0 f0 3b", {"Stop"}},
    {0x22, "e0 34", "e0 f0 34", {"Play/Pause"}},
    {0x6C, "e0 48", "e0 f0 48", {"E-mail"}},
    {0x6D, "e0 50", "e0 f0 50", {"Media Select"}},
    {0x6B, "e0 40", "e0 f0 40", {"App1 (My Computer)"}},
    {0x21, "e0 2b", "e0 f0 2b", {"App2 (Calculator)"}},
    {0x31, "e0 31", "e0 f0 31", {"-unassigned-"}},
    {0x18, "e0 44", "e0 f0 44", {"-unassigned-"}},
    {0x1E, "e0 1c", "e0 f0 1c", {"-unassigned-"}},
    {0x12, "e0 24", "e0 f0 24", {"-unassigned-"}},
    {0x25, "e0 42", "e0 f0 42", {"-unassigned-"}},
    {0x23, "e0 33", "e0 f0 33", {"-unassigned-"}},
    {0x26, "e0 4b", "e0 f0 4b", {"-unassigned-"}},
    {0x1F, "e0 1b", "e0 f0 1b", {"-unassigned-"}},
    {0x13, "e0 2d", "e0 f0 2d", {"-unassigned-"}},
    {0x17, "e0 43", "e0 f0 43", {"-unassigned-"}},
    {0x2C, "e0 1a", "e0 f0 1a", {"Eject (mac)"}},
}};

const std::array<ViewerMediaPair, kViewerMediaPairs> ViewerMediaFallback = {{
    {0xA6, 0x6A}, // WWW Back
    {0xA7, 0x69}, // WWW Forward
    {0xA8, 0x67}, // WWW Refresh
    {0xA9, 0x68}, // WWW Stop
    {0xAA, 0x65}, // Search
    {0xAB, 0x66}, // Favourites
    {0xAC, 0x32}, // WWW Home
    {0xAD, 0x20}, // Mute
    {0xAE, 0x2E}, // Volume Down
    {0xAF, 0x30}, // Volume Up
    {0xB0, 0x19}, // Scan Next Track
    {0xB1, 0x10}, // Scan Prev Track
    {0xB2, 0x24}, // Stop
    {0xB3, 0x22}, // Play/Pause
    {0xB4, 0x6C}, // E-mail
    {0xB5, 0x6D}, // Media Select
    {0xB6, 0x6B}, // App1 (My Computer)
    {0xB7, 0x21}, // App2 (Calculator)
}};

const std::array<ViewerMouseRow, kViewerMouseRows> ViewerMouseTable = {{
    {"??", ""},
    {"(e0 61)", "L Button Down"},
    {"(e0 f0 61)", "L Button Up"},
    {"(e0 61 x2)", "L Button Dbl-click"},
    {"(e0 62)", "R Button Down"},
    {"(e0 f0 62)", "R Button Up"},
    {"(e0 62 x2)", "R Button Dbl-click"},
    {"(e0 63)", "Ctr Button Down"},
    {"(e0 f0 63)", "Ctr Button Up"},
    {"(e0 63 x2)", "Ctr Button Dbl-click"},
    {},
    {},
    {},
    {},
    {},
    {},
    {}, // 10 to 16: never chosen
    {"(e0 64)", "Rev Button Down"},
    {"(e0 f0 64)", "Rev Button Up"},
    {"(e0 64 x2)", "Rev Button Dbl-click"},
    {"(e0 65)", "Fwd Button Down"},
    {"(e0 f0 65)", "Fwd Button Up"},
    {"(e0 65 x2)", "Fwd Button Dbl-click"},
    {},
    {},
    {},
    {}, // 23 to 26: never chosen
    {"(94 xx)", "Wheel Move +Pos"},
    {"(95 xx)", "Wheel Move -Neg"},
}};

} // namespace keyloom::viewer
