/*
 * Checks the lookup tables that join key codes, key names, key numbers and host keys. The key
 * number is the link between them: a control name, host key code or character gives a number, the
 * number gives code bytes, and the bytes select a name row or run through a MacroDecoder. Loops
 * over whole tables prove the rules that rows must keep, while short case lists pin single values
 * and the edges of each range. The tests only read the tables, so they can run in any order.
 */
#include "codes/HostKeyTable.h"
#include "codes/KeyNameTable.h"
#include "codes/KeyNumberTable.h"
#include "codes/MacroDecoder.h"

#include "tests/codes/HexBytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace keyloom::codes {
namespace {

// Matches the lower-case, two-digit form of the tables' code texts, so 0x0E gives "0e". The mask
// keeps the value to one byte, which is what lets two digits and the terminator fit in three
// chars.
std::string Hex2(unsigned byte) {
    char text[3];
    std::snprintf(text, sizeof text, "%02x", byte & 0xFFu);
    return text;
}

TEST(KeyNameTable, CodeTextOfEveryValidRowIsItsByte) {
    // The index of a row is its code byte, so the code text can be worked out from the position
    // alone. A row inserted or dropped in the middle shifts those after it and fails here.
    for (unsigned byte = 0; byte < KeyNameTable.size(); ++byte) {
        const KeyNameEntry& row = KeyNameTable[byte];
        if (!row.valid() || byte == 0x4F) continue; // 0x4F is valid but shows nothing
        EXPECT_EQ(row.codeText, Hex2(byte)) << "row " << byte;
        EXPECT_FALSE(row.name.empty()) << "row " << byte;
        // Comparing the two booleans checks both directions: a row without a shift class has no
        // shifted name, and a row with one must have it.
        EXPECT_EQ(row.shiftedName.empty(), row.shiftClass == ShiftClass::None) << "row " << byte;
    }
    // Invalid rows are skipped below, so a row that lost its data would go unnoticed without this
    // count.
    int extended = 0;
    for (unsigned byte = 0; byte < ExtendedKeyNameTable.size(); ++byte) {
        const KeyNameEntry& row = ExtendedKeyNameTable[byte];
        if (!row.valid()) continue;
        ++extended;
        EXPECT_EQ(row.codeText, "e0 " + Hex2(byte)) << "row " << byte;
        EXPECT_EQ(row.kind, RowKind::MovementOrExtended);
        EXPECT_FALSE(row.name.empty()) << "row " << byte;
    }
    EXPECT_EQ(extended, 42);
}

// The byte is an int so that the trace prints it as a hex number; a std::uint8_t would be streamed
// as a character.
struct RowCase {
    bool extended;
    int byte;
    const char* name; // nullptr: no row
    const char* codeText;
};

TEST(KeyNameTable, RowLookups) {
    const RowCase cases[] = {
        {false, 0x7D, "9 (KP)", "7d"},
        {false, 0x7E, "ScrollLk", "7e"},
        {false, 0x1C, "a", "1c"},
        {false, 0x0E, "`", "0e"},
        {false, 0x5D, "\\", "5d"},
        {false, 0x83, "F7", "83"},
        {false, 0x4F, "", ""},
        {false, 0x90, "X+", "90"},
        {false, 0x95, "Wh-", "95"},
        {false, 0x00, nullptr, nullptr},
        {false, 0x02, nullptr, nullptr},
        {false, 0x84, nullptr, nullptr},
        {false, 0x8F, nullptr, nullptr},
        {false, 0x96, nullptr, nullptr},
        {false, 0xE0, nullptr, nullptr},
        {false, 0xFF, nullptr, nullptr},
        {true, 0x61, "L Click", "e0 61"},
        {true, 0x64, "Rev Cllck", "e0 64"},
        {true, 0x7D, "Page Up", "e0 7d"},
        {true, 0x10, "Search", "e0 10"},
        {true, 0x00, nullptr, nullptr},
        {true, 0x12, nullptr, nullptr},
        {true, 0x7E, nullptr, nullptr},
        {true, 0x7F, nullptr, nullptr},
        {true, 0xF0, nullptr, nullptr},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.extended ? "e0 " : "") << std::hex << c.byte);
        const auto byte = static_cast<std::uint8_t>(c.byte);
        const KeyNameEntry* row = c.extended ? FindExtendedKeyNameRow(byte) : FindKeyNameRow(byte);
        if (!c.name) {
            EXPECT_EQ(row, nullptr);
            continue;
        }
        // Stops the test on a missing row, because the next lines dereference the pointer.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->name, c.name);
        EXPECT_EQ(row->codeText, c.codeText);
    }
    EXPECT_EQ(FindKeyNameRow(0x90)->kind, RowKind::MovementOrExtended);
    EXPECT_EQ(FindKeyNameRow(0x4F)->kind, RowKind::Key);
}

TEST(KeyNameTable, LedCommands) {
    for (int led = 1; led <= 3; ++led) {
        const char* states[] = {"Off", "On", "Flash"};
        for (int state = 0; state < 3; ++state) {
            // Each LED has its own block of 16 commands, with its three states at offsets 4 to 6.
            // LED 2 flashing is 0x10 * 1 + 4 + 2 = 0x16.
            const auto command = static_cast<std::uint8_t>(0x10 * (led - 1) + 4 + state);
            const LedCommand* row = FindLedCommand(command);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->name, "LED" + std::to_string(led) + " " + states[state]);
            EXPECT_EQ(row->codeText, "e2 " + Hex2(command));
        }
    }
    // 0x07 comes straight after LED 1's last state, 0x06. 0x01 follows E2 as well, but it starts a
    // delay and is no LED command.
    EXPECT_EQ(FindLedCommand(0x07), nullptr);
    EXPECT_EQ(FindLedCommand(0x01), nullptr);
}

// The state is a set of flags, so one case can hold several modifiers. Both Shift keys together
// count as one Shift, and Ctrl, Alt and Win leave the name as it is.
struct ShiftCase {
    std::uint8_t byte;
    ModifierState state;
    const char* shown;
};

TEST(KeyNameTable, ShiftClassesChooseTheShownName) {
    using namespace modifier;
    const ShiftCase cases[] = {
        // letter: Shift or Caps Lock, not both
        {0x1C, None, "a"},
        {0x1C, LeftShift, "A"},
        {0x1C, RightShift, "A"},
        {0x1C, LeftShift | RightShift, "A"},
        {0x1C, CapsLock, "A"},
        {0x1C, CapsLock | LeftShift, "a"},
        {0x1C, CapsLock | RightShift, "a"},
        {0x1C, LeftCtrl | RightAlt | LeftWin, "a"},
        // symbol: Shift alone
        {0x16, None, "1"},
        {0x16, CapsLock, "1"},
        {0x16, LeftShift, "!"},
        {0x16, RightShift | CapsLock, "!"},
        {0x52, LeftShift, "\""},
        {0x0E, RightShift, "~"},
        // none
        {0x5A, LeftShift, "Enter"},
        {0x76, CapsLock, "Esc"},
        {0x7C, LeftShift, "* (KP)"},
    };
    for (const ShiftCase& c : cases) {
        // The row is dereferenced unchecked, so a byte added to the cases must have a row in the
        // plain table.
        EXPECT_EQ(DisplayedName(*FindKeyNameRow(c.byte), c.state), c.shown)
            << std::hex << int(c.byte) << " under " << c.state;
    }
}

struct KeyNumberCase {
    int number;
    const char* bytes;
};

TEST(KeyNumberTable, BytesOfKeyNumbers) {
    // Empty bytes mean that the number enters nothing. That holds for the gaps 0 and 89, for -1
    // and 168 on either side of the range, and for the double-click number 1163, which has to lose
    // its offset of 1000 before it finds the bytes of 163.
    const KeyNumberCase cases[] = {
        {0, ""},        {89, ""},       {1, "76"},      {42, "12"},     {58, "58"},  {86, "e0 5a"},
        {87, "e0 14"},  {129, "0f"},    {150, "e2 04"}, {158, "e2 26"}, {161, "f0"}, {162, "e0"},
        {163, "e0 61"}, {167, "e0 65"}, {-1, ""},       {168, ""},      {1163, ""},
    };
    for (const KeyNumberCase& c : cases) {
        const KeyBytes bytes = BytesForKeyNumber(c.number);
        const auto span = bytes.span();
        // A span has no equality operator, so both sides are compared as vectors.
        EXPECT_EQ(std::vector<std::uint8_t>(span.begin(), span.end()), HexBytes(c.bytes)) << c.number;
    }
    EXPECT_EQ(kDoubleClickOffset + 163, 1163);
}

// Names match by exact case: "keyEsc" is 1, "keyesc" is nothing. Several controls may share a
// number, as "keyCaps" and "ledCapsLock" share 58.
TEST(KeyNumberTable, ControlNamesFindTheirNumbers) {
    EXPECT_EQ(KeyNumberForControl("keyEsc"), 1);
    EXPECT_EQ(KeyNumberForControl("keyCaps"), 58);
    EXPECT_EQ(KeyNumberForControl("ledCapsLock"), 58);
    EXPECT_EQ(KeyNumberForControl("kpEqual"), 129);
    EXPECT_EQ(KeyNumberForControl("kpEquals"), 129);
    EXPECT_EQ(KeyNumberForControl("KeyWebBack"), 143);
    EXPECT_EQ(KeyNumberForControl("miMouseClickFwd"), 167);
    EXPECT_EQ(KeyNumberForControl("keyesc"), std::nullopt);
    EXPECT_EQ(KeyNumberForControl(""), std::nullopt);

    // Kept across all rows, so a control name listed under two different numbers is caught too.
    std::set<std::string_view> seen;
    for (int number = 0; number < kKeyNumberCount; ++number) {
        const KeyNumberEntry& entry = KeyNumberTable[static_cast<std::size_t>(number)];
        // A row has a first control exactly when it has a code.
        EXPECT_EQ(entry.controls[0].empty(), entry.code == 0) << number;
        for (std::string_view control : entry.controls) {
            // Unused control slots are empty strings; without the skip, the second one would be
            // reported as a duplicate.
            if (control.empty()) continue;
            EXPECT_TRUE(seen.insert(control).second) << control << " twice";
            EXPECT_EQ(KeyNumberForControl(control), number) << control;
        }
    }
}

// Each key number but 0 and 89 enters exactly one named code (the bare prefixes as "Break" and "Ext").
TEST(KeyNumberTable, EveryKeyNumberEntersOneNamedCode) {
    for (int number = 1; number < kKeyNumberCount; ++number) {
        if (number == 89) continue;
        const KeyBytes bytes = BytesForKeyNumber(number);
        // A new decoder for each number keeps one key's result from standing in for the next.
        MacroDecoder decoder;
        ASSERT_EQ(decoder.Decode(bytes.span()), bytes.count) << number;
        // One cell proves that the bytes belong together. E0 before a byte without an extended row
        // would still be read to the end, but as two cells, "Ext" and the plain key.
        ASSERT_EQ(decoder.CellCount(), 1) << number;
        EXPECT_FALSE(decoder.Cells()[0].codeText.empty()) << number;
        EXPECT_FALSE(decoder.Cells()[0].name.empty()) << number;
    }
}

struct HostCase {
    int code;
    int number; // 0: none
};

TEST(HostKeyTable, KeyCodesGiveKeyNumbers) {
    const HostCase cases[] = {
        {0x10, 42}, {0x11, 29}, {0x12, 56},  {0x08, 14},  {0x0C, 129}, {0x13, 159}, {0x2C, 160}, {0x30, 11},
        {0x31, 2},  {0x39, 10}, {'A', 30},   {'Q', 16},   {'Z', 44},   {0x5D, 103}, {0x70, 59},  {0x79, 68},
        {0x7A, 84}, {0x7B, 85}, {0x7C, 104}, {0x87, 115}, {0x90, 69},  {0x91, 70},  {0x00, 0},   {0x0A, 0},
        {0x3A, 0},  {0x40, 0},  {0x5E, 0},   {0x88, 0},   {0x9F, 0},   {160, 0},    {-1, 0},     {1000, 0},
    };
    // Zero can stand for "none" because key number 0 enters no code. Codes outside the table, such
    // as -1 and 1000, must give none as well.
    for (const HostCase& c : cases)
        EXPECT_EQ(KeyNumberForHostKey(c.code).value_or(0), c.number) << std::hex << c.code;
}

// The result names the key and not the Shift state: 'a' and 'A' both give 30, '`' and '~' both
// give 41.
TEST(HostCharTable, CharactersGiveKeyNumbers) {
    const HostCase cases[] = {
        {'*', 9},   {' ', 57}, {'a', 30}, {'A', 30}, {'z', 44}, {'0', 11}, {'9', 10}, {'!', 2},  {')', 11},
        {'_', 12},  {'+', 13}, {'{', 26}, {'}', 27}, {':', 39}, {'"', 40}, {'`', 41}, {'~', 41}, {'|', 43},
        {'\\', 43}, {'<', 51}, {'?', 53}, {0x1F, 0}, {0x7F, 0}, {'\n', 0}, {0, 0},    {0xE9, 0}, {0x20AC, 0},
    };
    for (const HostCase& c : cases)
        EXPECT_EQ(KeyNumberForHostChar(static_cast<char32_t>(c.code)).value_or(0), c.number)
            << std::hex << c.code;
}

// Every printable character types with a key whose name or shifted name is that character.
TEST(HostCharTable, KeysTypeTheirCharacters) {
    // Starts after the space, whose row is named "Space" and not by its character.
    for (char32_t ch = 0x21; ch <= 0x7E; ++ch) {
        const auto number = KeyNumberForHostChar(ch);
        ASSERT_TRUE(number.has_value()) << std::hex << int(ch);
        const KeyBytes bytes = BytesForKeyNumber(*number);
        // A single byte is required because the row is then looked up in the plain table; an
        // extended code would put its E0 prefix in bytes[0].
        ASSERT_EQ(bytes.count, 1) << *number;
        const KeyNameEntry* row = FindKeyNameRow(bytes.bytes[0]);
        ASSERT_NE(row, nullptr);
        const std::string text(1, static_cast<char>(ch));
        // '!' gives key number 2, whose row has "1" as its name and "!" as its shifted name, so
        // the second comparison holds.
        EXPECT_TRUE(row->name == text || row->shiftedName == text) << text << " from key " << *number;
        // Digits and capital letters are their own host key codes.
        if ((ch >= U'A' && ch <= U'Z') || (ch >= U'0' && ch <= U'9')) {
            EXPECT_EQ(KeyNumberForHostKey(static_cast<int>(ch)), number);
        }
    }
}

} // namespace
} // namespace keyloom::codes
