#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace keyloom::bench {

// A full Level 1 (220 bytes) that uses every form: keys under Shift and Caps Lock, releases, the bare
// prefixes, extended and multimedia keys, mouse buttons and movements, delays and LED commands.
inline std::array<std::uint8_t, 221> MixedLevel() {
    static const std::vector<std::uint8_t> pattern = {
        0x12, 0x1C, 0x16, 0xF0, 0x12,       // L Shift Dn, A, !, L Shift Up
        0xE2, 0x01, 0x32,                   // Dly 200ms
        0x58, 0x1C, 0x58,                   // Caps Lock, A, Caps Lock
        0x91, 0x0A, 0x94, 0x03,             // X- 10, Wh+ 3
        0xE0, 0x14, 0xE0, 0xF0, 0x14,       // R Ctrl Dn, R Ctrl Up
        0xE0, 0xF0, 0x75,                   // Ext, Break, 8 (KP)
        0xE2, 0x15, 0xE2, 0x07,             // LED2 On, a nameless special code
        0xE0, 0x61, 0xE0, 0x34, 0xE0, 0x75, // L Click, Play, Up
        0x5A, 0x29, 0x05, 0x4F,             // Enter, Space, F1, the nameless key
    };
    std::array<std::uint8_t, 221> level{}; // the zero after byte 220 ends it
    std::size_t position = 0;
    while (position + pattern.size() <= 220) {
        std::copy(pattern.begin(), pattern.end(), level.begin() + static_cast<std::ptrdiff_t>(position));
        position += pattern.size();
    }
    for (; position < 220; ++position)
        level[position] = 0x1C; // one-byte codes to the end
    return level;
}

} // namespace keyloom::bench
