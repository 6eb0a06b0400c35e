/*
 * Checks the tables that carry a key press from the toolkit's key numbers to Windows virtual keys
 * or to a character, and the menus from which codes are picked. Fixed cases pin single
 * conversions, while loops over whole tables look for duplicates, zeros and gaps. The last two
 * tests turn to the menus, where TagOf has to give a number for the items that stand for a code.
 * Nothing is shared between tests except the constant tables they read.
 */
#include "codes/ToolkitKeys.h"
#include "codes/CodeMenus.h"
#include "codes/HostKeyTable.h"
#include "codes/KeyCharacter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace keyloom::codes {
namespace {

namespace tk = toolkit;

// The keypad flag is part of the input because one toolkit key can mean two virtual keys: '7' is
// 0x37 on the main block and 0x67 on the keypad.
struct VirtualKeyCase {
    int toolkitKey;
    bool keypad;
    int virtualKey;
};

TEST(ToolkitKeys, VirtualKeyOfEachKind) {
    // A shifted sign gives the key it shares on a US keyboard, so '*' is '8', but on the keypad it
    // is the multiply key 0x6A. The function keys run on without a gap: F1 is 0x70 and F24 is 0x70
    // + 23 = 0x87. Letters are known by their capitals only. 'a' must give 0, because its value
    // 0x61 is the virtual key of keypad 1. Zero means that there is no key.
    const VirtualKeyCase cases[] = {
        {'7', false, '7'},
        {'7', true, 0x67},
        {'Q', false, 'Q'},
        {tk::kF1, false, 0x70},
        {tk::kF24, false, 0x87},
        {tk::kReturn, false, 0x0D},
        {tk::kEnter, false, 0x0D},
        {tk::kAltGr, false, 0x12},
        {tk::kMeta, false, 0x5B},
        {tk::kSuperL, false, 0x5B},
        {tk::kSuperR, false, 0x5C},
        {tk::kSysReq, false, 0x2C},
        {'*', false, '8'},
        {'*', true, 0x6A},
        {'?', false, 0xBF},
        {',', true, 0x6E},
        {tk::kLeft, true, 0x25},
        {tk::kVolumeUp, false, 0xAF},
        {tk::kUnknown, false, 0},
        {0, false, 0},
        {'a', false, 0},
    };
    for (const VirtualKeyCase& c : cases)
        EXPECT_EQ(VirtualKeyOfToolkitKey(c.toolkitKey, c.keypad), c.virtualKey)
            << std::hex << c.toolkitKey << (c.keypad ? " keypad" : "");
}

// A press gives either a character or a key code, never both, in these cases. Text of exactly one
// printable character wins and leaves the key code 0; with other text the toolkit key is
// converted, and an unknown key then leaves both at 0.
TEST(KeyCharacter, APressTypesOnePrintableCharacterOrGivesItsKeyCode) {
    struct Case {
        int toolkitKey;
        std::u32string text;
        HostKeyPress press;
    };
    // The expected pair is the key code, then the character. Delete and Return do come with text,
    // 0x7F and a carriage return, but these are control characters, so the key codes 0x2E and 0x0D
    // are expected.
    const Case cases[] = {
        {'A', U"a", {0, U'a'}},          {'A', U"\x01", {'A', 0}}, // Ctrl turned it into a control character
        {' ', U" ", {0, U' '}},          {0xC9, U"\u00e9", {0, 0xE9}},
        {0xA0, U"\u00a0", {0, 0xA0}},    {tk::kDelete, U"\x7f", {0x2E, 0}},
        {tk::kReturn, U"\r", {0x0D, 0}}, {tk::kUnknown, U"\u0085", {0, 0}}, // a C1 control character
        {tk::kUnknown, U"ab", {0, 0}}, // composed text is not one key's character
        {tk::kShift, U"", {0x10, 0}},
    };
    for (const Case& c : cases) {
        const HostKeyPress press = HostKeyDown(c.toolkitKey, c.text);
        EXPECT_EQ(press.keyCode, c.press.keyCode) << std::hex << c.toolkitKey;
        EXPECT_EQ(press.character, c.press.character) << std::hex << c.toolkitKey;
    }
    // The edges of Unicode: a surrogate is no character by itself, and 0x110000 is one past the
    // last code point. 0x1F600 lies above 0xFFFF, so a check made in 16 bits would get it wrong.
    EXPECT_FALSE(IsPrintableCharacter(0xD800));
    EXPECT_FALSE(IsPrintableCharacter(0x110000));
    EXPECT_TRUE(IsPrintableCharacter(0x1F600));
}

TEST(ToolkitKeys, EachKeyOnceAndOnlyTheSecondOfAPairExtended) {
    std::set<int> seen;
    for (const ToolkitKeyRow& row : kToolkitKeyRows) {
        // insert returns false in second when the key is already in the set, which is how a second
        // row for one toolkit key shows up.
        EXPECT_TRUE(seen.insert(row.toolkitKey).second) << std::hex << row.toolkitKey;
        EXPECT_NE(row.virtualKey, 0) << std::hex << row.toolkitKey;
        if (!row.extended) continue;
        // A virtual key alone cannot tell the two keys of a pair apart, so the extended flag does.
        // An extended row without a plain partner would have nothing to be told apart from, hence
        // the search through the whole table for one.
        bool plain = false;
        for (const ToolkitKeyRow& other : kToolkitKeyRows)
            plain = plain || (other.virtualKey == row.virtualKey && !other.extended);
        EXPECT_TRUE(plain) << "an extended key shares its virtual key with a plain one: " << std::hex
                           << row.toolkitKey;
    }
}

// Every key the editor's host typing knows by virtual key is reached from a toolkit key.
TEST(ToolkitKeys, ReachEveryHostKey) {
    // Three sources fill the set: the characters from space to Z, the function keys, and the
    // virtual keys named in the table rows. A key added to HostKeyTable must be reachable by one
    // of them or the last loop reports its number.
    std::set<int> reached;
    for (int key = ' '; key <= 'Z'; ++key)
        reached.insert(VirtualKeyOfToolkitKey(key));
    for (int key = tk::kF1; key <= tk::kF24; ++key)
        reached.insert(VirtualKeyOfToolkitKey(key));
    for (const ToolkitKeyRow& row : kToolkitKeyRows)
        reached.insert(row.virtualKey);
    for (int hostKey = 0; hostKey < kHostKeyLimit; ++hostKey) {
        // A zero entry means that the host table has no code for this virtual key, so it need not
        // be reached.
        if (HostKeyTable[static_cast<std::size_t>(hostKey)] == 0) continue;
        EXPECT_TRUE(reached.contains(hostKey)) << std::hex << hostKey;
    }
}

TEST(CodeMenus, EveryItemHasATag) {
    // The lambda is generic because the menus are separate arrays that may differ in length. Items
    // without a name are separators, and TypeText items are let off as well; another item with tag
    // 0 fails.
    const auto check = [](const auto& menu) {
        for (const CodeMenuItem& item : menu) {
            if (!item.name || item.kind == CodeMenuKind::TypeText) continue;
            EXPECT_NE(TagOf(item), 0) << item.name;
        }
    };
    check(kMediaMenu);
    check(kMoreMenu);
    for (const auto& menu : kLedMenus)
        check(menu);
    check(kMouseMenu);
}

TEST(CodeMenus, MouseMenuCodes) {
    struct Expected {
        const char* name;
        int tag;
        CodeMenuKind kind;
    };
    // The click of each button, its double click (1000 more), and the movement codes by direction.
    const Expected expected[] = {
        {"miMouseLeftClick", 163, CodeMenuKind::Mouse},
        {"miMouseRightClick", 164, CodeMenuKind::Mouse},
        {"miMouseCenterClick", 165, CodeMenuKind::Mouse},
        {"miMouseClickRev", 166, CodeMenuKind::Mouse},
        {"miMouseClickFwd", 167, CodeMenuKind::Mouse},
        {nullptr, 0, CodeMenuKind::Keyboard},
        {"miMouseLeftDoubleClick", 1163, CodeMenuKind::Mouse},
        {"miMouseRightDoubleClick", 1164, CodeMenuKind::Mouse},
        {"miMouseCenterDoubleClick", 1165, CodeMenuKind::Mouse},
        {"miMouseReverseDoubleClick", 1166, CodeMenuKind::Mouse},
        {"miMouseForwardDoubleClick", 1167, CodeMenuKind::Mouse},
        {nullptr, 0, CodeMenuKind::Keyboard},
        {"miMouseMoveXPos", 0x91, CodeMenuKind::MouseMove},
        {"miMouseMoveXNeg", 0x90, CodeMenuKind::MouseMove},
        {"miMouseMoveYPos", 0x93, CodeMenuKind::MouseMove},
        {"miMouseMoveYNeg", 0x92, CodeMenuKind::MouseMove},
        {"miMouseMoveWheelPos", 0x95, CodeMenuKind::MouseMove},
        {"miMouseMoveWheelNeg", 0x94, CodeMenuKind::MouseMove},
    };
    ASSERT_EQ(std::size(kMouseMenu), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const CodeMenuItem& item = kMouseMenu[i];
        // Separators have a null name, and a std::string must not be made from null, so both sides
        // use "-" in its place. They are also expected to have tag 0 and the kind Keyboard.
        EXPECT_EQ(item.name ? std::string(item.name) : "-", expected[i].name ? expected[i].name : "-");
        EXPECT_EQ(TagOf(item), expected[i].tag) << i;
        EXPECT_EQ(item.kind, expected[i].kind) << i;
    }
}

} // namespace
} // namespace keyloom::codes
