/*
 * Feeds macro levels, written as hex text, to MacroDecoder and compares the cells it builds. Every
 * row of the case table runs twice, once in a buffer that ends with the level and once with a zero
 * and further codes behind it, and both runs share one comparison of names, code texts, modifiers
 * and bytes. The other tests cover questions asked of the decoder afterwards, such as positions
 * past the end, reuse and the place in the grid. Decode comes first in each, because the queries
 * answer from the list it leaves.
 */
#include "codes/MacroDecoder.h"
#include "codes/KeyNumberTable.h"

#include "tests/codes/HexBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace keyloom::codes {
namespace {

using Texts = std::vector<std::string>;
using States = std::vector<ModifierState>;

// Names, code texts and modifiers run in parallel, one entry for each cell. A cell's modifiers are
// those held after its own code: in "12 1c f0 12 1c" the press already shows 0x002 and the release
// already shows 0. The result is the number of bytes read, or 0 if a byte that is no code or a
// code cut short stopped the decoding. The cells before the stop still count, so "1c 96 1b"
// expects one cell and 0.
struct DecodeCase {
    const char* bytes;
    Texts names;
    Texts codeTexts;
    States modifiers; // empty: not checked
    int result;
};

// clang-format off
const DecodeCase kDecodeCases[] = {
    {"12 1c f0 12 1c", {"L Shift Dn", "A", "L Shift Up", "a"}, {"12", "1c", "f0 12", "1c"}, {0x002, 0x002, 0x000, 0x000}, 5},
    {"58 1c 58 1c", {"Caps Lock", "A", "Caps Lock", "a"}, {"58", "1c", "58", "1c"}, {0x100, 0x100, 0, 0}, 4},
    {"59 1c 58 1c", {"R Shift Dn", "A", "Caps Lock", "a"}, {"59", "1c", "58", "1c"}, {0x020, 0x020, 0x120, 0x120}, 4},
    {"12 16 f0 12 58 16", {"L Shift Dn", "!", "L Shift Up", "Caps Lock", "1"}, {"12", "16", "f0 12", "58", "16"}, {}, 6},
    // a key's own code does not change its own name
    {"12 12 59", {"L Shift Dn", "L Shift Dn", "R Shift Dn"}, {"12", "12", "59"}, {2, 2, 0x22}, 3},
    {"e2 01 32", {"Dly 200ms"}, {"e2 01 32"}, {0}, 3},
    {"e2 01 01 e2 01 ff", {"Dly 4ms", "Dly 1020ms"}, {"e2 01 01", "e2 01 ff"}, {}, 6},
    {"e2 04 e2 15 e2 26", {"LED1 Off", "LED2 On", "LED3 Flash"}, {"e2 04", "e2 15", "e2 26"}, {}, 6},
    {"e2 07 1c", {"", "a"}, {"", "1c"}, {}, 3},
    {"e2 e0 1c", {"", "a"}, {"", "1c"}, {}, 3},
    {"91 0a", {"X- 10"}, {"91 0a"}, {}, 2},
    {"90 ff 94 7d 95 01", {"X+ 255", "Wh+ 125", "Wh- 1"}, {"90 ff", "94 7d", "95 01"}, {}, 6},
    // a movement amount is never read as a code
    {"92 e2 93 f0", {"Y+ 226", "Y- 240"}, {"92 e2", "93 f0"}, {}, 4},
    {"f0 11 f0 14 f0 59", {"L Alt Up", "L Ctrl Up", "R Shift Up"}, {"f0 11", "f0 14", "f0 59"}, {}, 6},
    {"f0 1c", {"Break", "a"}, {"f0", "1c"}, {0, 0}, 2},
    {"f0 58", {"Break", "Caps Lock"}, {"f0", "58"}, {0, 0x100}, 2},
    {"f0 e0 14", {"Break", "R Ctrl Dn"}, {"f0", "e0 14"}, {0, 0x10}, 3},
    {"e0 14 e0 f0 14", {"R Ctrl Dn", "R Ctrl Up"}, {"e0 14", "e0 f0 14"}, {0x10, 0}, 5},
    {"e0 f0 11 e0 f0 1f e0 f0 27", {"R Alt Up", "L Win Up", "R Win Up"}, {"e0 f0 11", "e0 f0 1f", "e0 f0 27"}, {}, 9},
    {"e0 f0 75", {"Ext", "Break", "8 (KP)"}, {"e0", "f0", "75"}, {0, 0, 0}, 3},
    // E0 F0 12 is no extended release: "Ext", then the release of left Shift
    {"12 e0 f0 12", {"L Shift Dn", "Ext", "L Shift Up"}, {"12", "e0", "f0 12"}, {2, 2, 0}, 4},
    {"e0 1f e0 27 e0 11 11 14 59 12 e0 14",
     {"L Win Dn", "R Win Dn", "R Alt Dn", "L Alt Dn", "L Ctrl Dn", "R Shift Dn", "L Shift Dn", "R Ctrl Dn"},
     {"e0 1f", "e0 27", "e0 11", "11", "14", "59", "12", "e0 14"},
     {0x08, 0x88, 0xC8, 0xCC, 0xCD, 0xED, 0xEF, 0xFF}, 12},
    {"e0 61 e0 65 e0 5a e0 4a", {"L Click", "Fwd Click", "Ent(KP)", "/ (KP)"}, {"e0 61", "e0 65", "e0 5a", "e0 4a"}, {}, 8},
    {"4f", {""}, {""}, {0}, 1},
    {"7d 7e 0e 5d", {"9 (KP)", "ScrollLk", "`", "\\"}, {"7d", "7e", "0e", "5d"}, {}, 4},
    {"85 86 83", {"Pause", "PrtScrn", "F7"}, {"85", "86", "83"}, {}, 3},
    // E0 with a byte that has no extended row is "Ext", and the byte is read on its own
    {"e0 1c", {"Ext", "a"}, {"e0", "1c"}, {}, 2},
    {"e0 e0 75", {"Ext", "Up"}, {"e0", "e0 75"}, {}, 3},
    // bytes that are no code stop the decoding and keep the cells before them
    {"1c 96 1b", {"a"}, {"1c"}, {0}, 0},
    {"96", {}, {}, {}, 0},
    {"02", {}, {}, {}, 0},
    {"1c 80", {"a"}, {"1c"}, {}, 0},
    {"1c e1", {"a"}, {"1c"}, {}, 0},
    {"1c ff", {"a"}, {"1c"}, {}, 0},
    {"e0 7f", {"Ext"}, {"e0"}, {}, 0},
    {"e0 f0 e5", {"Ext", "Break"}, {"e0", "f0"}, {}, 0},
    // codes cut short by the end of the level
    {"e2", {}, {}, {}, 0},
    {"1c e2", {"a"}, {"1c"}, {}, 0},
    {"e2 01", {}, {}, {}, 0},
    {"1c 90", {"a"}, {"1c"}, {}, 0},
    {"1c 95", {"a"}, {"1c"}, {}, 0},
    {"e0", {"Ext"}, {"e0"}, {}, 1},
    {"f0", {"Break"}, {"f0"}, {}, 1},
    {"e0 f0", {"Ext", "Break"}, {"e0", "f0"}, {}, 2},
    {"12 f0", {"L Shift Dn", "Break"}, {"12", "f0"}, {2, 2}, 2},
};
// clang-format on

void PrintTo(const DecodeCase& c, std::ostream* out) {
    *out << '"' << c.bytes << '"';
}

// GoogleTest accepts only letters, digits and underscores in these names, so "e2 01 32" becomes
// "e2_01_32". The names must also be unique and not empty, which means that no byte string may
// appear twice in the table or be blank.
std::string CaseName(const testing::TestParamInfo<DecodeCase>& info) {
    std::string name = info.param.bytes;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

class DecodeForms : public testing::TestWithParam<DecodeCase> {
protected:
    // Works for complete and for stopped decodings, as it compares only the cells that exist.
    static void ExpectCells(const MacroDecoder& decoder, const DecodeCase& c) {
        Texts names, codeTexts;
        States modifiers;
        std::vector<std::uint8_t> bytes;
        for (const MacroCell& cell : decoder.Cells()) {
            names.push_back(cell.name);
            codeTexts.push_back(cell.codeText);
            modifiers.push_back(cell.modifiers);
            // Only the first byteCount entries belong to the cell's code. The bytes are taken from
            // here and not from the code text, because some cells, such as the one for 4F, have no
            // text but still take up their place in the level.
            bytes.insert(bytes.end(), cell.bytes.begin(), cell.bytes.begin() + cell.byteCount);
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(codeTexts, c.codeTexts);
        if (!c.modifiers.empty()) {
            EXPECT_EQ(modifiers, c.modifiers);
        }
        // The cells hold the level's bytes from its start, in order.
        const auto level = HexBytes(c.bytes);
        // Must come before std::equal, which reads as many bytes from the level as the cells hold
        // and would run past its end if they held more.
        ASSERT_LE(bytes.size(), level.size());
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), level.begin()));
        // Asking for the cell after the last gives the offset where decoding ended, which is the
        // sum of all the cells' byte counts.
        EXPECT_EQ(decoder.PositionOfCell(decoder.CellCount()), static_cast<int>(bytes.size()));
    }
};

// The level exactly filling its buffer: ASan proves nothing past it is read.
TEST_P(DecodeForms, LevelFillingTheBuffer) {
    const DecodeCase& c = GetParam();
    const std::vector<std::uint8_t> level = HexBytes(c.bytes);
    MacroDecoder decoder;
    EXPECT_EQ(decoder.Decode(level), c.result);
    // A list exists even when the first byte is no code, as in "96"; it then has no cells.
    EXPECT_TRUE(decoder.HasList());
    ExpectCells(decoder, c);
}

// The level ended by a zero, with codes after it that must not be read.
TEST_P(DecodeForms, LevelEndedByZero) {
    const DecodeCase& c = GetParam();
    std::vector<std::uint8_t> buffer = HexBytes(c.bytes);
    // The first zero ends the level. A code cut short before it must not take it as its missing
    // byte: "1c 90" still gives 0 and a single cell, not a movement by zero. The codes after it
    // would show up as extra cells if they were read.
    for (std::uint8_t trailing : {0x00, 0x01, 0x32, 0x1C, 0x00})
        buffer.push_back(trailing);
    MacroDecoder decoder;
    EXPECT_EQ(decoder.Decode(buffer), c.result);
    ExpectCells(decoder, c);
}

INSTANTIATE_TEST_SUITE_P(Codes, DecodeForms, testing::ValuesIn(kDecodeCases), CaseName);

TEST(MacroDecoder, EmptyLevelLeavesNoList) {
    MacroDecoder decoder;
    // Named and not a temporary, because the span in the loop only refers to these bytes.
    const std::vector<std::uint8_t> startsWithZero = HexBytes("00 1c 12");
    for (std::span<const std::uint8_t> level : {std::span<const std::uint8_t>{}, std::span(startsWithZero)}) {
        EXPECT_EQ(decoder.Decode(level), 0);
        EXPECT_FALSE(decoder.HasList());
        EXPECT_EQ(decoder.CellCount(), 0);
        // Queries stay valid without a list: they answer with zero, no modifiers or empty text, so
        // a caller need not ask HasList first.
        EXPECT_EQ(decoder.PositionOfCell(3), 0);
        EXPECT_EQ(decoder.ModifiersAtCell(0), modifier::None);
        EXPECT_EQ(decoder.CellText(0, false), "");
    }
}

TEST(MacroDecoder, PositionsStopAtTheEndOfTheList) {
    MacroDecoder decoder;
    ASSERT_EQ(decoder.Decode(HexBytes("12 1c f0 12")), 4);
    // The three cells start at bytes 0, 1 and 2, and the last takes two bytes, so the end is at 4.
    // Numbers below the first cell give 0, those past the last give 4.
    const int expected[] = {0, 0, 1, 2, 4, 4, 4}; // cells -1 to 5
    for (int n = -1; n <= 5; ++n)
        EXPECT_EQ(decoder.PositionOfCell(n), expected[n + 1]) << n;
    EXPECT_EQ(decoder.PositionOfCell(9), 4);
}

// Past the last cell the end cell answers: its modifiers are empty, whatever is held before it.
TEST(MacroDecoder, ModifiersPastTheListAreTheEndCells) {
    MacroDecoder decoder;
    ASSERT_EQ(decoder.Decode(HexBytes("12 1c")), 2);
    EXPECT_EQ(decoder.ModifiersAtCell(-1), modifier::None);
    EXPECT_EQ(decoder.ModifiersAtCell(0), modifier::LeftShift);
    EXPECT_EQ(decoder.ModifiersAtCell(1), modifier::LeftShift);
    EXPECT_EQ(decoder.ModifiersAtCell(2), modifier::None);
    EXPECT_EQ(decoder.ModifiersAtCell(50), modifier::None);

    // Stopped early: the cell at the byte that is no code is the end cell.
    ASSERT_EQ(decoder.Decode(HexBytes("12 96 12")), 0);
    EXPECT_TRUE(decoder.HasList());
    // The result was 0, yet one cell is there, so the cell count and not the result tells how much
    // can be shown.
    EXPECT_EQ(decoder.CellCount(), 1);
    EXPECT_EQ(decoder.ModifiersAtCell(0), modifier::LeftShift);
    EXPECT_EQ(decoder.ModifiersAtCell(1), modifier::None);
    // The end lies at byte 1, where 96 stopped the decoding, and not at the end of the level.
    EXPECT_EQ(decoder.PositionOfCell(7), 1);
}

TEST(MacroDecoder, EachDecodingStartsAfresh) {
    MacroDecoder decoder;
    // Leaves Caps Lock, left Shift and left Win held at the end, so state carried into the next
    // decoding has something to show.
    ASSERT_EQ(decoder.Decode(HexBytes("58 12 e0 1f 1c 1c")), 6);
    ASSERT_EQ(decoder.Decode(HexBytes("1c")), 1);
    ASSERT_EQ(decoder.CellCount(), 1);
    EXPECT_EQ(decoder.Cells()[0].name, "a");
    // The name alone would not reveal leftover modifiers: Caps Lock and Shift cancel each other on
    // a letter, so it would read "a" with both still held.
    EXPECT_EQ(decoder.Cells()[0].modifiers, modifier::None);

    // Freeing gives the same answers as an empty level, and the decoder can still be queried.
    decoder.Free();
    EXPECT_FALSE(decoder.HasList());
    EXPECT_EQ(decoder.CellCount(), 0);
    EXPECT_EQ(decoder.PositionOfCell(1), 0);
}

TEST(MacroDecoder, CellTextFollowsRevealCodes) {
    MacroDecoder decoder;
    ASSERT_EQ(decoder.Decode(HexBytes("59 e2 01 32")), 4);
    // The second argument chooses between the code text, when true, and the name.
    EXPECT_EQ(decoder.CellText(0, true), "59");
    EXPECT_EQ(decoder.CellText(0, false), "R Shift Dn");
    EXPECT_EQ(decoder.CellText(1, true), "e2 01 32");
    // The delay byte counts steps of 4 ms: 0x32 is 50, and 50 * 4 = 200.
    EXPECT_EQ(decoder.CellText(1, false), "Dly 200ms");
    // Cell numbers on either side of the list give empty text.
    EXPECT_EQ(decoder.CellText(2, false), "");
    EXPECT_EQ(decoder.CellText(-1, true), "");
}

TEST(MacroDecoder, FullLevelFillsTheGrid) {
    // One-byte codes make the cell number equal to the byte position, so both can be checked
    // against the same figure.
    const std::vector<std::uint8_t> level(220, 0x1C);
    MacroDecoder decoder;
    EXPECT_EQ(decoder.Decode(level), 220);
    EXPECT_EQ(decoder.CellCount(), 220);
    EXPECT_EQ(decoder.PositionOfCell(219), 219);
    // The grid is eight cells wide and filled row by row: 219 / 8 = 27 with 3 left over. Cell 7
    // closes the first row and cell 8 opens the second.
    const GridPlace last = GridPlaceOfCell(219);
    EXPECT_EQ(last.row, 27);
    EXPECT_EQ(last.column, 3);
    EXPECT_EQ(GridPlaceOfCell(7).column, 7);
    EXPECT_EQ(GridPlaceOfCell(8).row, 1);
    EXPECT_EQ(GridPlaceOfCell(8).column, 0);
}

// The press of each modifier key holds its flag; the release the editor writes for it lets go.
TEST(MacroDecoder, ModifierKeysPressAndRelease) {
    for (const ModifierKey& key : ModifierKeys) {
        SCOPED_TRACE(key.releaseName);
        // Compares addresses: the lookup has to return the table's own entry, not just one with
        // equal contents.
        EXPECT_EQ(FindModifierKeyByNumber(key.keyNumber), &key);
        const KeyBytes press = BytesForKeyNumber(key.keyNumber);
        // The level is the press followed by the release of the same key. Left Shift gives 12 F0
        // 12; right Ctrl, an extended key, gives E0 14 E0 F0 14.
        std::vector<std::uint8_t> level(press.span().begin(), press.span().end());
        // E0 has to stand before F0: F0 E0 14 would be read as "Break" and a second press of right
        // Ctrl, leaving the flag set.
        if (key.extended) level.push_back(0xE0);
        level.push_back(0xF0);
        level.push_back(key.code);
        MacroDecoder decoder;
        ASSERT_EQ(decoder.Decode(level), static_cast<int>(level.size()));
        // Two cells show that the release was read as one code and did not fall apart into its
        // prefixes and a new press.
        ASSERT_EQ(decoder.CellCount(), 2);
        EXPECT_EQ(decoder.ModifiersAtCell(0), key.flag);
        EXPECT_EQ(decoder.ModifiersAtCell(1), modifier::None);
        EXPECT_EQ(decoder.Cells()[1].name, key.releaseName);
        EXPECT_EQ(decoder.Cells()[1].codeText, key.releaseCodeText);
        EXPECT_EQ(decoder.Cells()[1].byteCount, key.extended ? 3 : 2);
    }
}

} // namespace
} // namespace keyloom::codes
