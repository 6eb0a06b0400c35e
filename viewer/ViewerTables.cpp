/*
 * Builds the lookup tables that give the viewer its column texts for keys and mouse events. The
 * key tables join two sources: the codes and characters of the shared keyboard table, and the
 * viewer's own wording in the two KeyText lists. The builder functions merge them once, and the
 * results are then constant. The plain table is indexed directly by scan code, while the extended
 * one keeps its list's order and carries the scan code in each row. The mouse table is written out
 * by hand, and its row positions matter.
 */
#include "viewer/ViewerTables.h"

#include "codes/KeyboardTable.h"

namespace keyloom::viewer {
namespace {

// Scanscope's own words for a key of the keyboard table: its comment (a key that types a character
// and has no words here shows the character). With ownCodes the row shows the texts given here instead
// of the key's set-2 codes: the keypad's own codes are not what the host's keyboard sends, and some
// rows belong to no key.
struct KeyText {
    // In kScanTexts this is used directly as a row index, so it must stay below kViewerScanRows
    // (127, the last row being 0x7E). In kExtendedTexts it is only copied into the row.
    std::uint8_t scanCode;
    ViewerComment comment;
    // A flag of its own, rather than a test for empty texts, because an own text may be empty on
    // purpose: the extended 0x37 row has an empty make text and a filled break text.
    bool ownCodes = false;
    std::string_view make = {};
    // Reaches only the extended table; rows of the plain table have no break column.
    std::string_view breakText = {};
};

// The order of entries is free here, since each one finds its row by scan code. If a scan code
// were listed twice, the later entry's comment would win.
constexpr KeyText kScanTexts[] = {
    {0x01, {"Esc", "VK_ESCAPE"}},
    {0x0E, {"Backspace", "VK_BACK"}},
    {0x0F, {"Tab", "VK_TAB"}},
    {0x1C, {"Enter", "VK_RETURN"}},
    {0x1D, {"LCtrl", "VK_CONTROL"}},
    {0x2A, {"LShift", "VK_SHIFT"}},
    {0x36, {"RShift", "VK_SHIFT"}},
    {0x37, {"* (kp)", "VK_MULTIPLY"}},
    {0x38, {"LAlt", "VK_MENU"}},
    {0x39, {"Space", "VK_SPACE"}},
    {0x3A, {"CapsLock", "VK_CAPITAL"}},
    {0x3B, {"F1", "VK_F1"}},
    {0x3C, {"F2", "VK_F2"}},
    {0x3D, {"F3", "VK_F3"}},
    {0x3E, {"F4", "VK_F4"}},
    {0x3F, {"F5", "VK_F5"}},
    {0x40, {"F6", "VK_F6"}},
    {0x41, {"F7", "VK_F7"}},
    {0x42, {"F8", "VK_F8"}},
    {0x43, {"F9", "VK_F9"}},
    {0x44, {"F10", "VK_F10"}},
    {0x45, {"Pause", "VK_PAUSE"}, true, "e1 14 77"},
    {0x46, {"ScrollLock", "VK_SCROLL"}},
    {0x47, {"7 (kp)", "VK_NUMPAD7"}},
    {0x48, {"8 (kp)", "VK_NUMPAD8"}},
    {0x49, {"9 (kp)", "VK_NUMPAD9"}},
    {0x4A, {"- (kp)", "VK_SUBTRACT"}},
    {0x4B, {"4 (kp)", "VK_NUMPAD4"}},
    {0x4C, {"5 (kp)", "VK_NUMPAD5"}},
    {0x4D, {"6 (kp)", "VK_NUMPAD6"}},
    {0x4E, {"+ (kp)", "VK_ADD"}},
    {0x4F, {"1 (kp)", "VK_NUMPAD1"}},
    {0x50, {"2 (kp)", "VK_NUMPAD2"}},
    {0x51, {"3 (kp)", "VK_NUMPAD3"}},
    {0x52, {"0 (kp)", "VK_NUMPAD0"}},
    {0x53, {". (kp)", "VK_DECIMAL"}},
    // Alt+PrintScreen: the whole text sits in the AT column and the comment stays empty.
    {0x54, {}, true, "84              2c     Alt PrintScreen        "},
    {0x56, {"Europe 2"}},
    {0x57, {"F11", "VK_F11"}},
    {0x58, {"F12", "VK_F12"}},
    {0x59, {"= (kp)", "VK_CLEAR"}},
    {0x5C, {"Intl 6"}},
    {0x5D, {"F13  (old)", "VK_F13"}},
    {0x5E, {"F14  (old)", "VK_F14"}},
    {0x5F, {"F15  (old)", "VK_F15"}},
    {0x64, {"F13  (new)", "VK_F13"}},
    {0x65, {"F14  (new)", "VK_F14"}},
    {0x66, {"F15  (new)", "VK_F15"}},
    {0x67, {"F16", "VK_F16"}},
    {0x68, {"F17", "VK_F17"}},
    {0x69, {"F18", "VK_F18"}},
    {0x6A, {"F19", "VK_F19"}},
    {0x6B, {"F20", "VK_F20"}},
    {0x6C, {"F21", "VK_F21"}},
    {0x6D, {"F22", "VK_F22"}},
    {0x6E, {"F23", "VK_F23"}},
    {0x70, {"Intl 2(a)"}},
    {0x73, {"Intl 1"}},
    {0x76, {"F24", "VK_F24"}},
    {0x77, {"Lang 4"}},
    {0x78, {"Lang 3"}},
    {0x79, {"Intl 4"}},
    {0x7B, {"Intl 5"}},
    {0x7D, {"Intl 2(b)"}},
    {0x7E, {", (kp)"}},
};

// The keys reported with the E0 flag, in the order they are searched.
constexpr KeyText kExtendedTexts[] = {
    {0x46, {"Break (Ctrl Pause)     "}, true, "e0 7e", "e0 f0 7e"},
    {0x1C, {"Enter (kp)", "VK_RETURN"}},
    {0x1D, {"RCtrl", "VK_CONTROL"}},
    {0x38, {"RAlt", "VK_MENU"}},
    {0x49, {"Page Up", "VK_PRIOR"}},
    {0x51, {"Page Down", "VK_NEXT"}},
    {0x4F, {"End", "VK_END"}},
    {0x47, {"Home", "VK_HOME"}},
    {0x4B, {"Left Arrow", "VK_LEFT"}},
    {0x48, {"Up Arrow", "VK_UP"}},
    {0x4D, {"Right Arrow", "VK_RIGHT"}},
    {0x50, {"Down Arrow", "VK_DOWN"}},
    // The host reports only the release of PrintScreen, so its whole description rides in the break.
    {0x37, {}, true, "", "e0 7c e0 f0 7c   2c     PrintScreen VK_PRINT    "},
    {0x52, {"Insert", "VK_INSERT"}},
    {0x53, {"Delete", "VK_DELETE"}},
    {0x5B, {"LWin", "VK_LWIN"}},
    {0x5C, {"RWin", "VK_RWIN"}},
    {0x5D, {"App", "VK_APPS"}},
    {0x5E, {"Power"}},
    {0x35, {"/ (kp)", "VK_DIVIDE"}},
    {0x45, {"NumLock", "VK_NUMLOCK"}},
    {0x6A, {"WWW Back"}},
    {0x69, {"WWW Forward"}},
    {0x67, {"WWW Refresh"}},
    {0x68, {"WWW Stop"}},
    {0x65, {"Search"}},
    {0x66, {"Favourites"}},
    {0x32, {"WWW Home"}},
    {0x20, {"Mute"}},
    {0x2E, {"Volume Down"}},
    {0x30, {"Volume Up"}},
    {0x19, {"Scan Next Track"}},
    {0x10, {"Scan Prev Track"}},
    {0x24, {"Stop"}},
    {0x22, {"Play/Pause"}},
    {0x6C, {"E-mail"}},
    {0x6D, {"Media Select"}},
    {0x6B, {"App1 (My Computer)"}},
    {0x21, {"App2 (Calculator)"}},
    // E0 forms of letter keys that no keyboard sends.
    {0x31, {"-unassigned-"}, true, "e0 31", "e0 f0 31"},
    {0x18, {"-unassigned-"}, true, "e0 44", "e0 f0 44"},
    {0x1E, {"-unassigned-"}, true, "e0 1c", "e0 f0 1c"},
    {0x12, {"-unassigned-"}, true, "e0 24", "e0 f0 24"},
    {0x25, {"-unassigned-"}, true, "e0 42", "e0 f0 42"},
    {0x23, {"-unassigned-"}, true, "e0 33", "e0 f0 33"},
    {0x26, {"-unassigned-"}, true, "e0 4b", "e0 f0 4b"},
    {0x1F, {"-unassigned-"}, true, "e0 1b", "e0 f0 1b"},
    {0x13, {"-unassigned-"}, true, "e0 2d", "e0 f0 2d"},
    {0x17, {"-unassigned-"}, true, "e0 43", "e0 f0 43"},
    {0x2C, {"Eject (mac)"}},
};
// MakeExtendedTable loops up to the constant, not to the length of this list. Too few entries
// would be read past the end and too many would be dropped, so adding a row means raising
// kViewerExtendedRows as well.
static_assert(std::size(kExtendedTexts) == kViewerExtendedRows);

// The key of the keyboard table that the host reports with this scan code and flag; nullptr for none.
constexpr const codes::PhysicalKey* FindKey(std::uint8_t scanCode, bool extended) {
    // Entries with code 0 are passed over, so the search goes on to a later entry with the same
    // scan code and flag. The first one left wins.
    for (const codes::PhysicalKey& key : codes::kPhysicalKeys)
        if (key.scanCode == scanCode && key.extended == extended && key.code != 0) return &key;
    return nullptr;
}

// Works in two passes whose order matters: the first assigns whole rows from the keyboard table,
// the second overwrites single fields. Swapped, the first pass would wipe the viewer's own words
// wherever the keyboard table has a key.
constexpr std::array<ViewerScanRow, kViewerScanRows> MakeScanTable() {
    std::array<ViewerScanRow, kViewerScanRows> table{};
    // The 8-bit counter ends only because the row count is below 256. A scan code without a key
    // keeps its empty row.
    for (std::uint8_t scanCode = 0; scanCode < kViewerScanRows; ++scanCode)
        if (const codes::PhysicalKey* key = FindKey(scanCode, false))
            table[scanCode] = {codes::CodeText(key->prefix, key->code),
                               {codes::CharText(key->plain)},
                               codes::CharText(key->shifted)};
    for (const KeyText& text : kScanTexts) {
        ViewerScanRow& row = table[text.scanCode];
        // Replaces the whole comment, even by an empty one as for 0x54, while the shifted
        // character from the first pass stays.
        row.comment = text.comment;
        // For 0x45 this puts "e1 14 77" in place of whatever code the first pass found.
        if (text.ownCodes) row.atText = text.make;
    }
    return table;
}

// Row i comes from entry i of kExtendedTexts, so the search order of the list carries over to the
// table.
constexpr std::array<ViewerExtendedRow, kViewerExtendedRows> MakeExtendedTable() {
    std::array<ViewerExtendedRow, kViewerExtendedRows> table{};
    for (std::size_t i = 0; i < kViewerExtendedRows; ++i) {
        const KeyText& text = kExtendedTexts[i];
        // A null key has two causes: the entry brings its own codes, or the keyboard table has no
        // such extended key. Both fall back to the entry's texts, which are empty in the second
        // case. So 0x46 shows "e0 7e" and "e0 f0 7e" from the list, whatever the keyboard table
        // holds.
        const codes::PhysicalKey* key = text.ownCodes ? nullptr : FindKey(text.scanCode, true);
        table[i] = {text.scanCode, key ? codes::CodeText(key->prefix, key->code) : text.make,
                    key ? codes::CodeText(key->prefix, key->code, true) : text.breakText, text.comment};
    }
    return table;
}

// The media keys by their virtual keys 0xA6 to 0xB7.
constexpr std::array<ViewerMediaPair, kViewerMediaPairs> MakeMediaFallback() {
    std::array<ViewerMediaPair, kViewerMediaPairs> pairs{};
    // Index 0 stands for 0xA6 and index 17 for 0xB7, so a pair's position can be worked out from
    // its virtual key.
    for (std::size_t i = 0; i < kViewerMediaPairs; ++i) {
        const auto virtualKey = static_cast<std::uint16_t>(0xA6 + i);
        pairs[i].virtualKey = virtualKey;
        // There is no early exit, so the last matching extended key decides. Without a match the
        // scan code stays 0 from the initialisation above.
        for (const codes::PhysicalKey& key : codes::kPhysicalKeys)
            if (key.extended && key.virtualKey == virtualKey) pairs[i].scanCode = key.scanCode;
    }
    return pairs;
}

} // namespace

// A const at namespace scope is private to its source file by default; the extern declarations in
// the included header make these tables visible elsewhere.
const std::array<ViewerScanRow, kViewerScanRows> ViewerScanTable = MakeScanTable();
const std::array<ViewerExtendedRow, kViewerExtendedRows> ViewerExtendedTable = MakeExtendedTable();
const std::array<ViewerMediaPair, kViewerMediaPairs> ViewerMediaFallback = MakeMediaFallback();

// Rows 1 to 9 follow the order of the messages 0x201 to 0x209, so 0x205 lines up with row 5, "R
// Button Up". The blank rows hold the later ones at the positions named in ViewerMouseRowIndex:
// removing one would move "Rev Button Down" off row 17 and still compile, as a short list is
// filled up with empty rows.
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
