#pragma once

#include "codes/KeyboardTable.h"
#include "codes/ModifierState.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace keyloom::codes {

enum class RowKind : std::uint8_t {
    NoCode = 0,
    Key = 1,
    MovementOrExtended = 2, // a mouse movement row, or any valid row of the extended table
};

// Whether a key shows its shifted name. Any other value counts as None.
enum class ShiftClass : std::uint8_t { None = 0, Letter = 1, Symbol = 2 };

// One row of KeyNameTable or ExtendedKeyNameTable.
struct KeyNameEntry {
    RowKind kind = RowKind::NoCode;
    ShiftClass shiftClass = ShiftClass::None;
    std::string_view codeText;
    std::string_view name;
    std::string_view shiftedName; // empty when the class is None

    constexpr bool valid() const { return kind != RowKind::NoCode; }
};

// KeyNameTable covers the bytes below 0x96, the extended table the bytes below 0x7F after E0.
inline constexpr std::size_t kKeyNameTableSize = 0x96;
inline constexpr std::size_t kExtendedTableSize = 0x7F;

inline constexpr std::uint8_t kExtendedPrefix = 0xE0;
inline constexpr std::uint8_t kBreakPrefix = 0xF0;
inline constexpr std::uint8_t kSpecialPrefix = 0xE2;
inline constexpr std::uint8_t kDelayCommand = 0x01; // E2 01 n: a delay of n x 4 ms
inline constexpr int kDelayUnitMs = 4;

// Mouse movement codes carry an amount byte behind them.
inline constexpr std::uint8_t kFirstMovementCode = 0x90;
inline constexpr std::uint8_t kLastMovementCode = 0x95;
constexpr bool IsMovementCode(std::uint8_t byte) {
    return byte >= kFirstMovementCode && byte <= kLastMovementCode;
}

namespace rows {
inline constexpr KeyNameEntry NoCode{};
// A valid one-byte code that shows nothing.
inline constexpr KeyNameEntry Unnamed{RowKind::Key, ShiftClass::None, "", "", ""};
constexpr KeyNameEntry Key(std::string_view code, std::string_view name) {
    return {RowKind::Key, ShiftClass::None, code, name, ""};
}
constexpr KeyNameEntry Letter(std::string_view code, std::string_view name, std::string_view shifted) {
    return {RowKind::Key, ShiftClass::Letter, code, name, shifted};
}
constexpr KeyNameEntry Symbol(std::string_view code, std::string_view name, std::string_view shifted) {
    return {RowKind::Key, ShiftClass::Symbol, code, name, shifted};
}
constexpr KeyNameEntry Movement(std::string_view code, std::string_view name) {
    return {RowKind::MovementOrExtended, ShiftClass::None, code, name, ""};
}
constexpr KeyNameEntry Extended(std::string_view code, std::string_view name) {
    return {RowKind::MovementOrExtended, ShiftClass::None, code, name, ""};
}
} // namespace rows

namespace detail {
constexpr KeyNameEntry NameEntryOf(const PhysicalKey& key) {
    const std::string_view code = CodeText(key.prefix, key.code);
    if (key.prefix != 0) return rows::Extended(code, key.name);
    if (key.plain >= 'a' && key.plain <= 'z')
        return rows::Letter(code, CharText(key.plain), CharText(key.shifted));
    if (key.shifted != 0) return rows::Symbol(code, CharText(key.plain), CharText(key.shifted));
    return rows::Key(code, key.name);
}

inline constexpr std::string_view kMovementNames[] = {"X+", "X-", "Y+", "Y-", "Wh+", "Wh-"};
inline constexpr std::uint8_t kUnnamedCode = 0x4F; // a valid one-byte code that shows nothing

constexpr std::array<KeyNameEntry, kKeyNameTableSize> BuildKeyNameTable() {
    std::array<KeyNameEntry, kKeyNameTableSize> table{};
    for (const PhysicalKey& key : kPhysicalKeys)
        if (key.keyNumber != 0 && key.prefix == 0 && key.code < kKeyNameTableSize)
            table[key.code] = NameEntryOf(key);
    table[kUnnamedCode] = rows::Unnamed;
    for (std::uint8_t code = kFirstMovementCode; code <= kLastMovementCode; ++code)
        table[code] = rows::Movement(CodeText(0, code), kMovementNames[code - kFirstMovementCode]);
    return table;
}

constexpr std::array<KeyNameEntry, kExtendedTableSize> BuildExtendedKeyNameTable() {
    std::array<KeyNameEntry, kExtendedTableSize> table{};
    for (const PhysicalKey& key : kPhysicalKeys)
        if (key.keyNumber != 0 && key.prefix == kExtendedPrefix) table[key.code] = NameEntryOf(key);
    for (const CodeKey& key : kCodeKeys)
        if (key.prefix == kExtendedPrefix)
            table[key.code] = rows::Extended(CodeText(key.prefix, key.code), key.name);
    return table;
}
} // namespace detail

// Make codes of scan code set 2 and the keypad's own one-byte codes, indexed by byte.
inline constexpr std::array<KeyNameEntry, kKeyNameTableSize> KeyNameTable = detail::BuildKeyNameTable();

// Extended keys, multimedia keys and mouse buttons, indexed by the byte after E0.
inline constexpr std::array<KeyNameEntry, kExtendedTableSize> ExtendedKeyNameTable =
    detail::BuildExtendedKeyNameTable();

// clang-format off
// The nine LED commands: E2 followed by 0x10 x (LED - 1) + 4 + state (0 off, 1 on, 2 flash).
struct LedCommand {
    std::uint8_t command;
    std::string_view name;
    std::string_view codeText;
};

inline constexpr std::array<LedCommand, 9> LedCommands{{
    {0x04, "LED1 Off",   "e2 04"},
    {0x05, "LED1 On",    "e2 05"},
    {0x06, "LED1 Flash", "e2 06"},
    {0x14, "LED2 Off",   "e2 14"},
    {0x15, "LED2 On",    "e2 15"},
    {0x16, "LED2 Flash", "e2 16"},
    {0x24, "LED3 Off",   "e2 24"},
    {0x25, "LED3 On",    "e2 25"},
    {0x26, "LED3 Flash", "e2 26"},
}};

// clang-format on

// The KeyNameTable row of a byte, or nullptr when the byte is no key code.
constexpr const KeyNameEntry* FindKeyNameRow(std::uint8_t byte) {
    if (byte >= kKeyNameTableSize || !KeyNameTable[byte].valid()) return nullptr;
    return &KeyNameTable[byte];
}

// The ExtendedKeyNameTable row of the byte after E0, or nullptr.
constexpr const KeyNameEntry* FindExtendedKeyNameRow(std::uint8_t byte) {
    if (byte >= kExtendedTableSize || !ExtendedKeyNameTable[byte].valid()) return nullptr;
    return &ExtendedKeyNameTable[byte];
}

// The LED command of the byte after E2, or nullptr.
constexpr const LedCommand* FindLedCommand(std::uint8_t command) {
    for (const LedCommand& led : LedCommands)
        if (led.command == command) return &led;
    return nullptr;
}

// The name a key row shows when the modifiers of `state` are down: letters follow Shift and Caps Lock
// (either one, not both), symbols follow Shift alone.
constexpr std::string_view DisplayedName(const KeyNameEntry& row, ModifierState state) {
    const bool shift = (state & modifier::AnyShift) != 0;
    const bool caps = (state & modifier::CapsLock) != 0;
    switch (row.shiftClass) {
    case ShiftClass::Letter:
        return shift != caps ? row.shiftedName : row.name;
    case ShiftClass::Symbol:
        return shift ? row.shiftedName : row.name;
    default:
        return row.name;
    }
}

} // namespace keyloom::codes
