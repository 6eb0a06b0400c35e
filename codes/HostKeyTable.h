#pragma once

#include "codes/KeyboardTable.h"

#include <array>
#include <cstdint>
#include <optional>

namespace keyloom::codes {

// Host key codes (the Windows virtual-key codes, which the user-interface platform also uses) below
// this one may have a key number.
inline constexpr int kHostKeyLimit = 160;

// The host's Clear key enters keypad =, which the keypads' own layouts put there.
inline constexpr int kHostClearKey = 0x0C;
inline constexpr int kKeypadEqualKeyNumber = 129;

namespace detail {
// Every key outside the numeric keypad and the international keys, by its virtual key. Where two share
// one (left and right Shift, Ctrl and Alt) the first in the table, the left-hand key, wins: the host's
// codes do not tell them apart.
constexpr std::array<std::uint8_t, kHostKeyLimit> BuildHostKeyTable() {
    std::array<std::uint8_t, kHostKeyLimit> table{};
    for (const PhysicalKey& key : kPhysicalKeys) {
        if (key.keyNumber == 0 || key.virtualKey == 0 || key.virtualKey >= kHostKeyLimit) continue;
        if (key.block == KeyBlock::Keypad || key.block == KeyBlock::International) continue;
        if (table[key.virtualKey] == 0) table[key.virtualKey] = key.keyNumber;
    }
    table[kHostClearKey] = kKeypadEqualKeyNumber;
    return table;
}
} // namespace detail

// Key number by host key code; 0 where the code gives none.
inline constexpr std::array<std::uint8_t, kHostKeyLimit> HostKeyTable = detail::BuildHostKeyTable();

inline constexpr char32_t kFirstHostChar = 0x20;
inline constexpr char32_t kLastHostChar = 0x7E;

namespace detail {
// The key that types each character on a US layout, without regard to Shift (which arrives as a key
// code of its own).
constexpr std::array<std::uint8_t, kLastHostChar - kFirstHostChar + 1> BuildHostCharTable() {
    std::array<std::uint8_t, kLastHostChar - kFirstHostChar + 1> table{};
    for (char32_t ch = kFirstHostChar; ch <= kLastHostChar; ++ch)
        if (const PhysicalKey* key = FindTypingKey(ch)) table[ch - kFirstHostChar] = key->keyNumber;
    return table;
}
} // namespace detail

// Key number by character from 0x20 to 0x7E; 0 where the character gives none.
inline constexpr std::array<std::uint8_t, kLastHostChar - kFirstHostChar + 1> HostCharTable =
    detail::BuildHostCharTable();

constexpr std::optional<int> KeyNumberForHostKey(int hostKey) {
    if (hostKey < 0 || hostKey >= kHostKeyLimit || HostKeyTable[static_cast<std::size_t>(hostKey)] == 0)
        return std::nullopt;
    return HostKeyTable[static_cast<std::size_t>(hostKey)];
}

constexpr std::optional<int> KeyNumberForHostChar(char32_t character) {
    if (character < kFirstHostChar || character > kLastHostChar ||
        HostCharTable[character - kFirstHostChar] == 0)
        return std::nullopt;
    return HostCharTable[character - kFirstHostChar];
}

} // namespace keyloom::codes
