#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace keyloom::codes {

struct HostKeyRow {
    int hostKey; // Windows virtual-key code, which the user-interface platform also uses
    std::uint8_t keyNumber;
};

// Host key codes below this one may have a key number.
inline constexpr int kHostKeyLimit = 160;

// The host's Shift, Ctrl and Alt do not tell left from right, so they give the left-hand keys.
// clang-format off
inline constexpr HostKeyRow HostKeyRows[] = {
    {0x08,   14}, // Backspace
    {0x09,   15}, // Tab
    {0x0C,  129}, // Clear
    {0x0D,   28}, // Enter
    {0x10,   42}, // Shift (left or right)
    {0x11,   29}, // Ctrl (left or right)
    {0x12,   56}, // Alt (left or right)
    {0x13,  159}, // Pause
    {0x14,   58}, // Caps Lock
    {0x1B,    1}, // Esc
    {0x20,   57}, // Space
    {0x21,   93}, // Page Up
    {0x22,   98}, // Page Down
    {0x23,   96}, // End
    {0x24,   91}, // Home
    {0x25,   94}, // Left
    {0x26,   92}, // Up
    {0x27,   95}, // Right
    {0x28,   97}, // Down
    {0x2C,  160}, // Print Screen
    {0x2D,   99}, // Insert
    {0x2E,  100}, // Delete
    {'0',    11}, // digit 0
    {'1',     2}, // digit 1
    {'2',     3}, // digit 2
    {'3',     4}, // digit 3
    {'4',     5}, // digit 4
    {'5',     6}, // digit 5
    {'6',     7}, // digit 6
    {'7',     8}, // digit 7
    {'8',     9}, // digit 8
    {'9',    10}, // digit 9
    {'A',    30}, // letter A
    {'B',    48}, // letter B
    {'C',    46}, // letter C
    {'D',    32}, // letter D
    {'E',    18}, // letter E
    {'F',    33}, // letter F
    {'G',    34}, // letter G
    {'H',    35}, // letter H
    {'I',    23}, // letter I
    {'J',    36}, // letter J
    {'K',    37}, // letter K
    {'L',    38}, // letter L
    {'M',    50}, // letter M
    {'N',    49}, // letter N
    {'O',    24}, // letter O
    {'P',    25}, // letter P
    {'Q',    16}, // letter Q
    {'R',    19}, // letter R
    {'S',    31}, // letter S
    {'T',    20}, // letter T
    {'U',    22}, // letter U
    {'V',    47}, // letter V
    {'W',    17}, // letter W
    {'X',    45}, // letter X
    {'Y',    21}, // letter Y
    {'Z',    44}, // letter Z
    {0x5B,  101}, // left Win
    {0x5C,  102}, // right Win
    {0x5D,  103}, // Apps (menu)
    {0x70,   59}, // F1
    {0x71,   60}, // F2
    {0x72,   61}, // F3
    {0x73,   62}, // F4
    {0x74,   63}, // F5
    {0x75,   64}, // F6
    {0x76,   65}, // F7
    {0x77,   66}, // F8
    {0x78,   67}, // F9
    {0x79,   68}, // F10
    {0x7A,   84}, // F11
    {0x7B,   85}, // F12
    {0x7C,  104}, // F13
    {0x7D,  105}, // F14
    {0x7E,  106}, // F15
    {0x7F,  107}, // F16
    {0x80,  108}, // F17
    {0x81,  109}, // F18
    {0x82,  110}, // F19
    {0x83,  111}, // F20
    {0x84,  112}, // F21
    {0x85,  113}, // F22
    {0x86,  114}, // F23
    {0x87,  115}, // F24
    {0x90,   69}, // Num Lock
    {0x91,   70}, // Scroll Lock
};

// Characters that type on a US layout with a key other than space, a digit or a letter, without regard
// to Shift (which arrives as a key code of its own).
struct HostCharRow {
    char character;
    std::uint8_t keyNumber;
};

inline constexpr HostCharRow HostCharRows[] = {
    {'!',  2},
    {'@',  3},
    {'#',  4},
    {'$',  5},
    {'%',  6},
    {'^',  7},
    {'&',  8},
    {'*',  9},
    {'(',  10},
    {')',  11},
    {'-',  12},
    {'_',  12},
    {'=',  13},
    {'+',  13},
    {'[',  26},
    {'{',  26},
    {']',  27},
    {'}',  27},
    {';',  39},
    {':',  39},
    {'\'', 40},
    {'"',  40},
    {'`',  41},
    {'~',  41},
    {'\\', 43},
    {'|',  43},
    {',',  51},
    {'<',  51},
    {'.',  52},
    {'>',  52},
    {'/',  53},
    {'?',  53},
};
// clang-format on

namespace detail {
constexpr std::array<std::uint8_t, kHostKeyLimit> BuildHostKeyTable() {
    std::array<std::uint8_t, kHostKeyLimit> table{};
    for (const HostKeyRow& row : HostKeyRows)
        table[static_cast<std::size_t>(row.hostKey)] = row.keyNumber;
    return table;
}
} // namespace detail

// Key number by host key code; 0 where the code gives none.
inline constexpr std::array<std::uint8_t, kHostKeyLimit> HostKeyTable = detail::BuildHostKeyTable();

inline constexpr char32_t kFirstHostChar = 0x20;
inline constexpr char32_t kLastHostChar = 0x7E;

namespace detail {
constexpr std::array<std::uint8_t, kLastHostChar - kFirstHostChar + 1> BuildHostCharTable() {
    std::array<std::uint8_t, kLastHostChar - kFirstHostChar + 1> table{};
    auto set = [&table](char32_t ch, std::uint8_t keyNumber) { table[ch - kFirstHostChar] = keyNumber; };
    // Space, digits and letters type with the key whose host key code is the upper-case character.
    set(U' ', HostKeyTable[' ']);
    for (char32_t ch = U'0'; ch <= U'9'; ++ch)
        set(ch, HostKeyTable[ch]);
    for (char32_t ch = U'A'; ch <= U'Z'; ++ch) {
        set(ch, HostKeyTable[ch]);
        set(ch - U'A' + U'a', HostKeyTable[ch]);
    }
    for (const HostCharRow& row : HostCharRows)
        set(static_cast<char32_t>(row.character), row.keyNumber);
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
