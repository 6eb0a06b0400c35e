#pragma once

#include "codes/KeyboardTable.h"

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
inline constexpr std::uint8_t kCapsLockCode = FindPhysicalKey(58)->code;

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

namespace detail {
// The codes come from the keyboard table by key number.
constexpr ModifierKey MakeModifierKey(ModifierState flag, int keyNumber, std::string_view releaseName) {
    const PhysicalKey& key = *FindPhysicalKey(keyNumber);
    return {key.code, key.prefix != 0, flag, keyNumber, releaseName, CodeText(key.prefix, key.code, true)};
}
} // namespace detail

inline constexpr std::array<ModifierKey, 8> ModifierKeys{{
    detail::MakeModifierKey(modifier::LeftCtrl, 29, "L Ctrl Up"),
    detail::MakeModifierKey(modifier::LeftShift, 42, "L Shift Up"),
    detail::MakeModifierKey(modifier::LeftAlt, 56, "L Alt Up"),
    detail::MakeModifierKey(modifier::LeftWin, 101, "L Win Up"),
    detail::MakeModifierKey(modifier::RightCtrl, 87, "R Ctrl Up"),
    detail::MakeModifierKey(modifier::RightShift, 54, "R Shift Up"),
    detail::MakeModifierKey(modifier::RightAlt, 90, "R Alt Up"),
    detail::MakeModifierKey(modifier::RightWin, 102, "R Win Up"),
}};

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
