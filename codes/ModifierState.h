#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace keyloom::codes {

// Which modifier keys are down after a code of a level, and whether Caps Lock is on.
using ModifierState = std::uint32_t;

namespace modifier {
inline constexpr ModifierState None = 0x000;
inline constexpr ModifierState LeftCtrl = 0x001;
inline constexpr ModifierState LeftShift = 0x002;
inline constexpr ModifierState LeftAlt = 0x004;
inline constexpr ModifierState LeftWin = 0x008;
inline constexpr ModifierState RightCtrl = 0x010;
inline constexpr ModifierState RightShift = 0x020;
inline constexpr ModifierState RightAlt = 0x040;
inline constexpr ModifierState RightWin = 0x080;
inline constexpr ModifierState CapsLock = 0x100;
inline constexpr ModifierState AnyShift = LeftShift | RightShift;
} // namespace modifier

// The make code that toggles Caps Lock when it stands alone.
inline constexpr std::uint8_t kCapsLockCode = 0x58;

// One of the eight modifier keys: its make code (behind E0 when extended), the flag it holds down, the
// key number of its on-screen key, and the release code the editor writes for it.
struct ModifierKey {
    std::uint8_t code;
    bool extended;
    ModifierState flag;
    int keyNumber;
    std::string_view releaseName;
    std::string_view releaseCodeText;
};

// clang-format off
inline constexpr std::array<ModifierKey, 8> ModifierKeys{{
    {0x14, false, modifier::LeftCtrl,   29,  "L Ctrl Up",  "f0 14"},
    {0x12, false, modifier::LeftShift,  42,  "L Shift Up", "f0 12"},
    {0x11, false, modifier::LeftAlt,    56,  "L Alt Up",   "f0 11"},
    {0x1F, true,  modifier::LeftWin,    101, "L Win Up",   "e0 f0 1f"},
    {0x14, true,  modifier::RightCtrl,  87,  "R Ctrl Up",  "e0 f0 14"},
    {0x59, false, modifier::RightShift, 54,  "R Shift Up", "f0 59"},
    {0x11, true,  modifier::RightAlt,   90,  "R Alt Up",   "e0 f0 11"},
    {0x27, true,  modifier::RightWin,   102, "R Win Up",   "e0 f0 27"},
}};
// clang-format on

// The modifier key whose make code is `code` (after E0 when `extended`), or nullptr.
constexpr const ModifierKey* FindModifierKey(std::uint8_t code, bool extended) {
    for (const ModifierKey& key : ModifierKeys)
        if (key.code == code && key.extended == extended) return &key;
    return nullptr;
}

// The modifier key whose on-screen key carries `keyNumber`, or nullptr.
constexpr const ModifierKey* FindModifierKeyByNumber(int keyNumber) {
    for (const ModifierKey& key : ModifierKeys)
        if (key.keyNumber == keyNumber) return &key;
    return nullptr;
}

} // namespace keyloom::codes
