#pragma once

// The shape of the generated tables (LayoutTables.cpp); HostLayout.h is what the rest of the code uses.

#include <cstdint>
#include <span>
#include <string_view>

namespace keyloom::layouts::data {

// A symbol of a row: 0 for nothing, kDeadKeyBase + n for dead key n, else the character.
inline constexpr char16_t kDeadKeyBase = 0xE000;
inline constexpr char16_t kDeadKeyLimit = 0xE100;

namespace rowflag {
inline constexpr std::uint8_t CapsShifts = 0x01;      // Caps Lock swaps the plain and Shift levels
inline constexpr std::uint8_t CapsShiftsAltGr = 0x02; // and the two AltGr levels
inline constexpr std::uint8_t AltGrNotOnWindows = 0x04;
} // namespace rowflag

// What one key types: plain, Shift, AltGr, Shift+AltGr.
struct Row {
    char16_t symbols[4];
    std::uint8_t flags;
};

// A symbol that Caps Lock puts in place of the row's at one level.
struct CapsLockRow {
    std::uint16_t row;
    std::uint8_t level;
    char16_t symbol;
};

struct Composition {
    char16_t base;
    char16_t result;
};

struct DeadKeyRow {
    std::string_view name; // xkeyboard-config's keysym without "dead_": "circumflex"
    char16_t legend;       // the accent it shows alone (the dead key pressed twice)
    std::uint16_t firstComposition;
    std::uint16_t compositionCount;
};

struct PositionRow {
    std::uint8_t scanCode; // set-1, as the keyboard table numbers keys
    bool extended;
};

struct LayoutRow {
    std::string_view name;            // xkeyboard-config's: "de", "ch(fr)", "de(mac)"
    std::string_view description;     // libxkbregistry's
    bool common;                      // compared against in the preview's warnings
    bool altGr;                       // Right Alt is AltGr (ISO_Level3_Shift)
    std::string_view windowsAltGr;    // where Windows' layout of this name differs on AltGr
    std::string_view windowsDeadKeys; // and in what its dead keys compose
    const std::uint16_t* rows;        // one index into Tables::rows per position
};

struct Tables {
    std::string_view source;
    std::span<const PositionRow> positions;
    std::span<const Row> rows;
    std::span<const CapsLockRow> capsLocked; // in row order
    std::span<const DeadKeyRow> deadKeys;
    std::span<const Composition> compositions;
    std::span<const LayoutRow> layouts;
};

const Tables& GeneratedTables();

} // namespace keyloom::layouts::data
