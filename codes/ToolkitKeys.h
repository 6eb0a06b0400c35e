#pragma once

#include "codes/KeyboardTable.h"

#include <cstdint>

namespace keyloom::codes {

// The window toolkit's key numbers (Qt::Key), held as plain numbers so that the core needs no toolkit;
// the forms layer checks them against Qt. Keys that type a printable ASCII character carry its
// upper-case code.
namespace toolkit {
inline constexpr int kEscape = 0x01000000;
inline constexpr int kTab = 0x01000001;
inline constexpr int kBacktab = 0x01000002;
inline constexpr int kBackspace = 0x01000003;
inline constexpr int kReturn = 0x01000004;
inline constexpr int kEnter = 0x01000005;
inline constexpr int kInsert = 0x01000006;
inline constexpr int kDelete = 0x01000007;
inline constexpr int kPause = 0x01000008;
inline constexpr int kPrint = 0x01000009;
inline constexpr int kSysReq = 0x0100000a;
inline constexpr int kClear = 0x0100000b;
inline constexpr int kHome = 0x01000010;
inline constexpr int kEnd = 0x01000011;
inline constexpr int kLeft = 0x01000012;
inline constexpr int kUp = 0x01000013;
inline constexpr int kRight = 0x01000014;
inline constexpr int kDown = 0x01000015;
inline constexpr int kPageUp = 0x01000016;
inline constexpr int kPageDown = 0x01000017;
inline constexpr int kShift = 0x01000020;
inline constexpr int kControl = 0x01000021;
inline constexpr int kMeta = 0x01000022;
inline constexpr int kAlt = 0x01000023;
inline constexpr int kCapsLock = 0x01000024;
inline constexpr int kNumLock = 0x01000025;
inline constexpr int kScrollLock = 0x01000026;
inline constexpr int kF1 = 0x01000030; // F1 to F24 follow one by one
inline constexpr int kF24 = 0x01000047;
inline constexpr int kSuperL = 0x01000053;
inline constexpr int kSuperR = 0x01000054;
inline constexpr int kMenu = 0x01000055;
inline constexpr int kBack = 0x01000061;
inline constexpr int kForward = 0x01000062;
inline constexpr int kStop = 0x01000063;
inline constexpr int kRefresh = 0x01000064;
inline constexpr int kVolumeDown = 0x01000070;
inline constexpr int kVolumeMute = 0x01000071;
inline constexpr int kVolumeUp = 0x01000072;
inline constexpr int kMediaPlay = 0x01000080;
inline constexpr int kMediaStop = 0x01000081;
inline constexpr int kMediaPrevious = 0x01000082;
inline constexpr int kMediaNext = 0x01000083;
inline constexpr int kHomePage = 0x01000090;
inline constexpr int kFavorites = 0x01000091;
inline constexpr int kSearch = 0x01000092;
inline constexpr int kLaunchMail = 0x010000a0;
inline constexpr int kLaunchMedia = 0x010000a1;
inline constexpr int kCalculator = 0x010000cb;
inline constexpr int kAltGr = 0x01001103;
inline constexpr int kMuhenkan = 0x01001122;
inline constexpr int kHenkan = 0x01001123;
inline constexpr int kHiraganaKatakana = 0x01001127;
inline constexpr int kZenkakuHankaku = 0x0100112a;
inline constexpr int kSleep = 0x01020004;
inline constexpr int kUnknown = 0x01ffffff;
} // namespace toolkit

struct ToolkitKeyRow {
    int toolkitKey;
    std::uint8_t virtualKey; // Windows virtual-key code, US English layout
    // The second of two keys that share the virtual key and differ by the E0 prefix: keypad Enter,
    // right Alt.
    bool extended = false;
};

// Toolkit keys that type no character, except F1 to F24. The toolkit does not tell left and right
// Shift, Ctrl and Alt apart, so they give the left-hand keys.
// clang-format off
inline constexpr ToolkitKeyRow kToolkitKeyRows[] = {
    {toolkit::kBackspace, 0x08}, {toolkit::kTab, 0x09}, {toolkit::kBacktab, 0x09}, {toolkit::kClear, 0x0C},
    {toolkit::kReturn, 0x0D}, {toolkit::kEnter, 0x0D, true},
    {toolkit::kShift, 0x10}, {toolkit::kControl, 0x11}, {toolkit::kAlt, 0x12}, {toolkit::kAltGr, 0x12, true},
    {toolkit::kPause, 0x13}, {toolkit::kCapsLock, 0x14}, {toolkit::kEscape, 0x1B},
    {toolkit::kPageUp, 0x21}, {toolkit::kPageDown, 0x22}, {toolkit::kEnd, 0x23}, {toolkit::kHome, 0x24},
    {toolkit::kLeft, 0x25}, {toolkit::kUp, 0x26}, {toolkit::kRight, 0x27}, {toolkit::kDown, 0x28},
    {toolkit::kPrint, 0x2C}, {toolkit::kSysReq, 0x2C}, {toolkit::kInsert, 0x2D}, {toolkit::kDelete, 0x2E},
    // The Windows keys reach the toolkit as Meta (most desktops) or as Super.
    {toolkit::kMeta, 0x5B}, {toolkit::kSuperL, 0x5B}, {toolkit::kSuperR, 0x5C}, {toolkit::kMenu, 0x5D},
    {toolkit::kSleep, 0x5F},
    {toolkit::kNumLock, 0x90}, {toolkit::kScrollLock, 0x91},
    {toolkit::kBack, 0xA6}, {toolkit::kForward, 0xA7}, {toolkit::kRefresh, 0xA8}, {toolkit::kStop, 0xA9},
    {toolkit::kSearch, 0xAA}, {toolkit::kFavorites, 0xAB}, {toolkit::kHomePage, 0xAC},
    {toolkit::kVolumeMute, 0xAD}, {toolkit::kVolumeDown, 0xAE}, {toolkit::kVolumeUp, 0xAF},
    {toolkit::kMediaNext, 0xB0}, {toolkit::kMediaPrevious, 0xB1}, {toolkit::kMediaStop, 0xB2},
    {toolkit::kMediaPlay, 0xB3}, {toolkit::kLaunchMail, 0xB4}, {toolkit::kLaunchMedia, 0xB5},
    {toolkit::kCalculator, 0xB7},
    {toolkit::kHenkan, 0x1C}, {toolkit::kMuhenkan, 0x1D}, {toolkit::kHiraganaKatakana, 0xF2},
    {toolkit::kZenkakuHankaku, 0xF3},
};
// clang-format on

// The row of a toolkit key that types no character; nullptr for any other key.
constexpr const ToolkitKeyRow* FindToolkitKey(int toolkitKey) {
    for (const ToolkitKeyRow& row : kToolkitKeyRows)
        if (row.toolkitKey == toolkitKey) return &row;
    return nullptr;
}

// The virtual key of a toolkit key (keypad: typed on the numeric keypad); 0 when it has none. A
// printable character gives the key that types it on a US layout, with or without Shift; letters
// reach the toolkit as capitals.
constexpr int VirtualKeyOfToolkitKey(int toolkitKey, bool keypad = false) {
    if (toolkitKey >= toolkit::kF1 && toolkitKey <= toolkit::kF24) return 0x70 + (toolkitKey - toolkit::kF1);
    if (toolkitKey > 0 && toolkitKey < 0x7F) {
        const auto character = static_cast<char32_t>(toolkitKey);
        if (keypad)
            if (const PhysicalKey* key = FindKeypadKey(character)) return key->virtualKey;
        if (character >= U'a' && character <= U'z') return 0;
        const PhysicalKey* key = FindTypingKey(character);
        return key ? key->virtualKey : 0;
    }
    const ToolkitKeyRow* row = FindToolkitKey(toolkitKey);
    return row ? row->virtualKey : 0;
}

} // namespace keyloom::codes
