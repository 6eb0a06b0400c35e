// The US keyboard as the editor, Scanscope and the shortcut box each see it. Every lookup must tell the
// same story about a physical key; the few places where they differ on purpose are named here.
#include "codes/HostKeyTable.h"
#include "codes/KeyNameTable.h"
#include "codes/KeyNumberTable.h"
#include "codes/ToolkitKeys.h"
#include "codes/TypedText.h"
#include "editor/tools/HotKey.h"
#include "viewer/HostKeyTranslation.h"
#include "viewer/ViewerTables.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace keyloom {
namespace {

using ScanKey = std::pair<int, bool>; // set-1 scan code, extended

// Where the keys numbered beyond the set-1 numbering sit, and Num Lock, which the host reports extended.
const std::map<int, ScanKey> kScanOfKeyNumber = {
    {69, {0x45, true}},   {84, {0x57, false}},  {85, {0x58, false}},  {86, {0x1C, true}},
    {87, {0x1D, true}},   {88, {0x35, true}},   {90, {0x38, true}},   {91, {0x47, true}},
    {92, {0x48, true}},   {93, {0x49, true}},   {94, {0x4B, true}},   {95, {0x4D, true}},
    {96, {0x4F, true}},   {97, {0x50, true}},   {98, {0x51, true}},   {99, {0x52, true}},
    {100, {0x53, true}},  {101, {0x5B, true}},  {102, {0x5C, true}},  {103, {0x5D, true}},
    {104, {0x64, false}}, {105, {0x65, false}}, {106, {0x66, false}}, {107, {0x67, false}},
    {108, {0x68, false}}, {109, {0x69, false}}, {110, {0x6A, false}}, {111, {0x6B, false}},
    {112, {0x6C, false}}, {113, {0x6D, false}}, {114, {0x6E, false}}, {115, {0x76, false}},
    {116, {0x5D, false}}, {117, {0x5E, false}}, {118, {0x5F, false}}, {119, {0x73, false}},
    {120, {0x70, false}}, {121, {0x7D, false}}, {122, {0x79, false}}, {123, {0x7B, false}},
    {124, {0x5C, false}}, {125, {0x56, false}}, {126, {0x78, false}}, {127, {0x77, false}},
    {128, {0x7E, false}}, {129, {0x59, false}}, {130, {0x19, true}},  {131, {0x10, true}},
    {132, {0x24, true}},  {133, {0x22, true}},  {134, {0x20, true}},  {135, {0x30, true}},
    {136, {0x2E, true}},  {137, {0x6D, true}},  {138, {0x6C, true}},  {139, {0x21, true}},
    {140, {0x6B, true}},  {141, {0x65, true}},  {142, {0x32, true}},  {143, {0x6A, true}},
    {144, {0x69, true}},  {145, {0x68, true}},  {146, {0x67, true}},  {147, {0x66, true}},
    {148, {0x2C, true}},  {149, {0x5E, true}},  {159, {0x45, false}}, {160, {0x37, true}},
};

constexpr int kPauseKey = 159;
constexpr int kPrintScreenKey = 160;
constexpr int kKeypadEqualKey = 129;

// The set-1 place of a key number; none for the codes that are no key (LEDs, prefixes, mouse buttons).
std::optional<ScanKey> ScanOf(int keyNumber) {
    if (auto it = kScanOfKeyNumber.find(keyNumber); it != kScanOfKeyNumber.end()) return it->second;
    if (keyNumber >= 1 && keyNumber <= 83) return ScanKey{keyNumber, false};
    return std::nullopt;
}

std::string HexText(codes::KeyBytes bytes) {
    std::string text;
    for (std::uint8_t byte : bytes.span()) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x", byte);
        text += (text.empty() ? "" : " ") + std::string(hex);
    }
    return text;
}

const viewer::ViewerExtendedRow* ExtendedRow(int scanCode) {
    for (const viewer::ViewerExtendedRow& row : viewer::ViewerExtendedTable)
        if (row.scanCode == scanCode) return &row;
    return nullptr;
}

std::string_view ViewerMakeText(ScanKey key) {
    if (!key.second) return viewer::ViewerScanTable[static_cast<std::size_t>(key.first)].atText;
    const viewer::ViewerExtendedRow* row = ExtendedRow(key.first);
    return row ? row->makeText : std::string_view{};
}

// The virtual key Scanscope gives each key it knows by its Linux input code (+ 8). Zenkaku/Hankaku
// shares 0x76 with F24 and stays out.
std::map<ScanKey, int> ViewerVirtualKeys() {
    constexpr std::uint32_t kZenkakuHankaku = 85 + 8;
    std::map<ScanKey, int> keys;
    for (std::uint32_t native = 8; native < 264; ++native) {
        if (native == kZenkakuHankaku) continue;
        const viewer::HostKey key = viewer::TranslateHostKey({native, 0, 0});
        if (key.scanCode != 0) keys.emplace(ScanKey{key.scanCode, key.extended}, key.virtualKey);
    }
    return keys;
}

TEST(KeyboardTables, KeyNumbersEnterTheSetTwoCodesScanscopeShows) {
    std::set<ScanKey> reached;
    for (int number = 1; number < codes::kKeyNumberCount; ++number) {
        const std::optional<ScanKey> scan = ScanOf(number);
        if (!scan) continue;
        reached.insert(*scan);
        SCOPED_TRACE(testing::Message() << "key number " << number);
        const std::string entered = HexText(codes::BytesForKeyNumber(number));
        if (number == kPauseKey) {
            // The keypad plays Pause and Print Screen as one-byte codes of its own.
            EXPECT_EQ(entered, "85");
            EXPECT_EQ(ViewerMakeText(*scan), "e1 14 77");
        } else if (number == kPrintScreenKey) {
            EXPECT_EQ(entered, "86");
            EXPECT_EQ(ViewerMakeText(*scan), ""); // the host reports only its release
        } else {
            EXPECT_EQ(entered, ViewerMakeText(*scan));
        }
    }
    // Scanscope's rows that no key number reaches: the second meanings of Pause and Print Screen and
    // the E0 forms of letter keys that no keyboard sends.
    std::set<ScanKey> viewerOnly;
    for (int scan = 1; scan < static_cast<int>(viewer::ViewerScanTable.size()); ++scan)
        if (!viewer::ViewerScanTable[static_cast<std::size_t>(scan)].atText.empty() &&
            !reached.contains({scan, false}))
            viewerOnly.insert({scan, false});
    int unassigned = 0;
    for (const viewer::ViewerExtendedRow& row : viewer::ViewerExtendedTable) {
        if (reached.contains({row.scanCode, true})) continue;
        if (row.comment.text() == "-unassigned-")
            ++unassigned;
        else
            viewerOnly.insert({row.scanCode, true});
    }
    EXPECT_EQ(viewerOnly, (std::set<ScanKey>{{0x54, false}, {0x46, true}}));
    EXPECT_EQ(unassigned, 10);
}

TEST(KeyboardTables, HostKeyCodesAreTheVirtualKeysScanscopeShows) {
    const std::map<ScanKey, int> viewerKeys = ViewerVirtualKeys();
    for (int virtualKey = 0; virtualKey < codes::kHostKeyLimit; ++virtualKey) {
        const std::optional<int> number = codes::KeyNumberForHostKey(virtualKey);
        if (!number) continue;
        SCOPED_TRACE(testing::Message() << "virtual key " << std::hex << virtualKey);
        const ScanKey scan = *ScanOf(*number);
        if (*number == kKeypadEqualKey) {
            // The editor takes Clear for keypad =, which the host reports as 0x92; Clear itself is
            // keypad 5 with Num Lock off.
            EXPECT_EQ(virtualKey, 0x0C);
            EXPECT_EQ(viewerKeys.at(scan), 0x92);
            EXPECT_EQ(viewer::ScanCodeForVirtualKey(0x0C), 0x4C);
            continue;
        }
        ASSERT_TRUE(viewerKeys.contains(scan));
        EXPECT_EQ(viewerKeys.at(scan), virtualKey);
    }
    // The other way round: a virtual key below the limit gives the key that reports it, except where
    // the host's code does not tell the key: the right-hand modifiers and keypad Enter give the
    // left-hand and main ones; the numeric keypad, the Japanese conversion keys and Sleep give none.
    const std::set<ScanKey> sharing = {{0x36, false}, {0x1D, true}, {0x38, true}, {0x1C, true}};
    const std::set<ScanKey> untaken = {{0x37, false}, {0x47, false}, {0x48, false}, {0x49, false},
                                       {0x4A, false}, {0x4B, false}, {0x4C, false}, {0x4D, false},
                                       {0x4E, false}, {0x4F, false}, {0x50, false}, {0x51, false},
                                       {0x52, false}, {0x53, false}, {0x35, true},  {0x59, false},
                                       {0x79, false}, {0x7B, false}, {0x5F, true}};
    for (const auto& [scan, virtualKey] : viewerKeys) {
        if (virtualKey == 0 || virtualKey >= codes::kHostKeyLimit) continue;
        SCOPED_TRACE(testing::Message() << "scan " << std::hex << scan.first << (scan.second ? " e0" : ""));
        const std::optional<int> number = codes::KeyNumberForHostKey(virtualKey);
        if (untaken.contains(scan)) {
            EXPECT_FALSE(number.has_value() && ScanOf(*number) == scan);
        } else if (sharing.contains(scan)) {
            ASSERT_TRUE(number.has_value());
            EXPECT_NE(ScanOf(*number), scan);
            EXPECT_EQ(viewerKeys.at(*ScanOf(*number)), virtualKey);
        } else {
            ASSERT_TRUE(number.has_value());
            EXPECT_EQ(ScanOf(*number), scan);
        }
    }
}

// Whether the shortcut box takes the character as the given virtual key.
std::uint8_t HotKeyCode(char32_t character) {
    struct NothingHeld : editor::tools::KeyboardState {
        bool IsKeyDown(int) const override { return false; }
    } keyboard;
    editor::tools::CapturedHotKey hotKey;
    editor::tools::ShortcutKeyUp(hotKey, 0, character, keyboard);
    return hotKey.characterKey;
}

TEST(KeyboardTables, EveryPrintableCharacterTypesWithOneKeyEverywhere) {
    const std::map<ScanKey, int> viewerKeys = ViewerVirtualKeys();
    for (char32_t character = 0x20; character <= 0x7E; ++character) {
        SCOPED_TRACE(testing::Message() << "character " << static_cast<char>(character));
        const std::optional<int> number = codes::KeyNumberForHostChar(character);
        ASSERT_TRUE(number.has_value());
        const ScanKey scan = *ScanOf(*number);
        ASSERT_FALSE(scan.second);
        const std::string text(1, static_cast<char>(character));

        const viewer::ViewerScanRow& viewerRow =
            viewer::ViewerScanTable[static_cast<std::size_t>(scan.first)];
        const codes::KeyBytes bytes = codes::BytesForKeyNumber(*number);
        ASSERT_EQ(bytes.count, 1);
        const codes::KeyNameEntry& nameRow = codes::KeyNameTable[bytes.bytes[0]];
        const bool shifted = viewerRow.shifted == text;
        if (character == U' ') {
            EXPECT_EQ(viewerRow.comment.text(), "Space       VK_SPACE");
            EXPECT_EQ(nameRow.name, "Space");
        } else {
            EXPECT_EQ(shifted ? viewerRow.shifted : viewerRow.comment.text(), text);
            EXPECT_EQ(shifted ? nameRow.shiftedName : nameRow.name, text);
        }

        // Letters reach the toolkit as capitals.
        const int virtualKey = viewerKeys.at(scan);
        const char32_t toolkitKey = character >= U'a' && character <= U'z' ? character - 0x20 : character;
        EXPECT_EQ(codes::VirtualKeyOfToolkitKey(static_cast<int>(toolkitKey)), virtualKey);
        EXPECT_EQ(HotKeyCode(character), virtualKey);

        // Typing the character presses left Shift around it exactly when it is the key's shifted one.
        const codes::TypedText typed = codes::CodesForText(std::u32string(1, character));
        EXPECT_EQ(typed.codes.size(), shifted ? 3u : 1u);
        EXPECT_EQ(typed.codes[shifted ? 1 : 0],
                  std::vector<std::uint8_t>(bytes.span().begin(), bytes.span().end()));
    }
}

TEST(KeyboardTables, KeypadCharactersAreTheKeypadKeys) {
    const std::map<ScanKey, int> viewerKeys = ViewerVirtualKeys();
    const std::pair<char, ScanKey> keys[] = {
        {'0', {0x52, false}},
        {'1', {0x4F, false}},
        {'2', {0x50, false}},
        {'3', {0x51, false}},
        {'4', {0x4B, false}},
        {'5', {0x4C, false}},
        {'6', {0x4D, false}},
        {'7', {0x47, false}},
        {'8', {0x48, false}},
        {'9', {0x49, false}},
        {'*', {0x37, false}},
        {'+', {0x4E, false}},
        {'-', {0x4A, false}},
        {'.', {0x53, false}},
        {'/', {0x35, true}},
        // The keypad's point types a comma in many layouts; the keypad comma key (0x7E) reports 0xC2.
        {',', {0x53, false}},
    };
    for (const auto& [character, scan] : keys)
        EXPECT_EQ(codes::VirtualKeyOfToolkitKey(character, true), viewerKeys.at(scan)) << character;
    EXPECT_EQ(viewerKeys.at({0x7E, false}), 0xC2);
}

} // namespace
} // namespace keyloom
