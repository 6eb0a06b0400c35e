#pragma once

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

// clang-format off

// Make codes of scan code set 2 and the keypad's own one-byte codes, indexed by byte.
inline constexpr std::array<KeyNameEntry, kKeyNameTableSize> KeyNameTable{{
    rows::NoCode,                             // 0x00
    rows::Key("01", "F9"),                    // 0x01
    rows::NoCode,                             // 0x02
    rows::Key("03", "F5"),                    // 0x03
    rows::Key("04", "F3"),                    // 0x04
    rows::Key("05", "F1"),                    // 0x05
    rows::Key("06", "F2"),                    // 0x06
    rows::Key("07", "F12"),                   // 0x07
    rows::Key("08", "F13"),                   // 0x08
    rows::Key("09", "F10"),                   // 0x09
    rows::Key("0a", "F8"),                    // 0x0A
    rows::Key("0b", "F6"),                    // 0x0B
    rows::Key("0c", "F4"),                    // 0x0C
    rows::Key("0d", "Tab"),                   // 0x0D
    rows::Symbol("0e", "`", "~"),             // 0x0E
    rows::Key("0f", "= (KP)"),                // 0x0F
    rows::Key("10", "F14"),                   // 0x10
    rows::Key("11", "L Alt Dn"),              // 0x11
    rows::Key("12", "L Shift Dn"),            // 0x12
    rows::Key("13", "Intl 2a"),               // 0x13
    rows::Key("14", "L Ctrl Dn"),             // 0x14
    rows::Letter("15", "q", "Q"),             // 0x15
    rows::Symbol("16", "1", "!"),             // 0x16
    rows::NoCode,                             // 0x17
    rows::Key("18", "F15"),                   // 0x18
    rows::NoCode,                             // 0x19
    rows::Letter("1a", "z", "Z"),             // 0x1A
    rows::Letter("1b", "s", "S"),             // 0x1B
    rows::Letter("1c", "a", "A"),             // 0x1C
    rows::Letter("1d", "w", "W"),             // 0x1D
    rows::Symbol("1e", "2", "@"),             // 0x1E
    rows::NoCode,                             // 0x1F
    rows::Key("20", "F16"),                   // 0x20
    rows::Letter("21", "c", "C"),             // 0x21
    rows::Letter("22", "x", "X"),             // 0x22
    rows::Letter("23", "d", "D"),             // 0x23
    rows::Letter("24", "e", "E"),             // 0x24
    rows::Symbol("25", "4", "$"),             // 0x25
    rows::Symbol("26", "3", "#"),             // 0x26
    rows::Key("27", "Intl 6"),                // 0x27
    rows::Key("28", "F17"),                   // 0x28
    rows::Key("29", "Space"),                 // 0x29
    rows::Letter("2a", "v", "V"),             // 0x2A
    rows::Letter("2b", "f", "F"),             // 0x2B
    rows::Letter("2c", "t", "T"),             // 0x2C
    rows::Letter("2d", "r", "R"),             // 0x2D
    rows::Symbol("2e", "5", "%"),             // 0x2E
    rows::Key("2f", "F13(old)"),              // 0x2F
    rows::Key("30", "F18"),                   // 0x30
    rows::Letter("31", "n", "N"),             // 0x31
    rows::Letter("32", "b", "B"),             // 0x32
    rows::Letter("33", "h", "H"),             // 0x33
    rows::Letter("34", "g", "G"),             // 0x34
    rows::Letter("35", "y", "Y"),             // 0x35
    rows::Symbol("36", "6", "^"),             // 0x36
    rows::Key("37", "F14(old)"),              // 0x37
    rows::Key("38", "F19"),                   // 0x38
    rows::NoCode,                             // 0x39
    rows::Letter("3a", "m", "M"),             // 0x3A
    rows::Letter("3b", "j", "J"),             // 0x3B
    rows::Letter("3c", "u", "U"),             // 0x3C
    rows::Symbol("3d", "7", "&"),             // 0x3D
    rows::Symbol("3e", "8", "*"),             // 0x3E
    rows::Key("3f", "F15(old)"),              // 0x3F
    rows::Key("40", "F20"),                   // 0x40
    rows::Symbol("41", ",", "<"),             // 0x41
    rows::Letter("42", "k", "K"),             // 0x42
    rows::Letter("43", "i", "I"),             // 0x43
    rows::Letter("44", "o", "O"),             // 0x44
    rows::Symbol("45", "0", ")"),             // 0x45
    rows::Symbol("46", "9", "("),             // 0x46
    rows::NoCode,                             // 0x47
    rows::Key("48", "F21"),                   // 0x48
    rows::Symbol("49", ".", ">"),             // 0x49
    rows::Symbol("4a", "/", "?"),             // 0x4A
    rows::Letter("4b", "l", "L"),             // 0x4B
    rows::Symbol("4c", ";", ":"),             // 0x4C
    rows::Letter("4d", "p", "P"),             // 0x4D
    rows::Symbol("4e", "-", "_"),             // 0x4E
    rows::Unnamed,                            // 0x4F
    rows::Key("50", "F22"),                   // 0x50
    rows::Key("51", "Intl 1"),                // 0x51
    rows::Symbol("52", "'", "\""),            // 0x52
    rows::NoCode,                             // 0x53
    rows::Symbol("54", "[", "{"),             // 0x54
    rows::Symbol("55", "=", "+"),             // 0x55
    rows::NoCode,                             // 0x56
    rows::Key("57", "F23"),                   // 0x57
    rows::Key("58", "Caps Lock"),             // 0x58
    rows::Key("59", "R Shift Dn"),            // 0x59
    rows::Key("5a", "Enter"),                 // 0x5A
    rows::Symbol("5b", "]", "}"),             // 0x5B
    rows::NoCode,                             // 0x5C
    rows::Symbol("5d", "\\", "|"),            // 0x5D
    rows::NoCode,                             // 0x5E
    rows::Key("5f", "F24"),                   // 0x5F
    rows::NoCode,                             // 0x60
    rows::Key("61", "Europe2"),               // 0x61
    rows::Key("62", "Lang 4"),                // 0x62
    rows::Key("63", "Lang 3"),                // 0x63
    rows::Key("64", "Intl 4"),                // 0x64
    rows::NoCode,                             // 0x65
    rows::Key("66", "Backsp"),                // 0x66
    rows::Key("67", "Intl 5"),                // 0x67
    rows::NoCode,                             // 0x68
    rows::Key("69", "1 (KP)"),                // 0x69
    rows::Key("6a", "Intl 2b"),               // 0x6A
    rows::Key("6b", "4 (KP)"),                // 0x6B
    rows::Key("6c", "7 (KP)"),                // 0x6C
    rows::Key("6d", ", (KP)"),                // 0x6D
    rows::NoCode,                             // 0x6E
    rows::NoCode,                             // 0x6F
    rows::Key("70", "0 (KP)"),                // 0x70
    rows::Key("71", ". (KP)"),                // 0x71
    rows::Key("72", "2 (KP)"),                // 0x72
    rows::Key("73", "5 (KP)"),                // 0x73
    rows::Key("74", "6 (KP)"),                // 0x74
    rows::Key("75", "8 (KP)"),                // 0x75
    rows::Key("76", "Esc"),                   // 0x76
    rows::Key("77", "NumLock"),               // 0x77
    rows::Key("78", "F11"),                   // 0x78
    rows::Key("79", "+ (KP)"),                // 0x79
    rows::Key("7a", "3 (KP)"),                // 0x7A
    rows::Key("7b", "- (KP)"),                // 0x7B
    rows::Key("7c", "* (KP)"),                // 0x7C
    rows::Key("7d", "9 (KP)"),                // 0x7D
    rows::Key("7e", "ScrollLk"),              // 0x7E
    rows::NoCode,                             // 0x7F
    rows::NoCode,                             // 0x80
    rows::NoCode,                             // 0x81
    rows::NoCode,                             // 0x82
    rows::Key("83", "F7"),                    // 0x83
    rows::NoCode,                             // 0x84
    rows::Key("85", "Pause"),                 // 0x85
    rows::Key("86", "PrtScrn"),               // 0x86
    rows::NoCode,                             // 0x87
    rows::NoCode,                             // 0x88
    rows::NoCode,                             // 0x89
    rows::NoCode,                             // 0x8A
    rows::NoCode,                             // 0x8B
    rows::NoCode,                             // 0x8C
    rows::NoCode,                             // 0x8D
    rows::NoCode,                             // 0x8E
    rows::NoCode,                             // 0x8F
    rows::Movement("90", "X+"),               // 0x90
    rows::Movement("91", "X-"),               // 0x91
    rows::Movement("92", "Y+"),               // 0x92
    rows::Movement("93", "Y-"),               // 0x93
    rows::Movement("94", "Wh+"),              // 0x94
    rows::Movement("95", "Wh-"),              // 0x95
}};

// Extended keys, multimedia keys and mouse buttons, indexed by the byte after E0.
inline constexpr std::array<KeyNameEntry, kExtendedTableSize> ExtendedKeyNameTable{{
    rows::NoCode,                             // 0x00
    rows::NoCode,                             // 0x01
    rows::NoCode,                             // 0x02
    rows::NoCode,                             // 0x03
    rows::NoCode,                             // 0x04
    rows::NoCode,                             // 0x05
    rows::NoCode,                             // 0x06
    rows::NoCode,                             // 0x07
    rows::NoCode,                             // 0x08
    rows::NoCode,                             // 0x09
    rows::NoCode,                             // 0x0A
    rows::NoCode,                             // 0x0B
    rows::NoCode,                             // 0x0C
    rows::NoCode,                             // 0x0D
    rows::NoCode,                             // 0x0E
    rows::NoCode,                             // 0x0F
    rows::Extended("e0 10", "Search"),        // 0x10
    rows::Extended("e0 11", "R Alt Dn"),      // 0x11
    rows::NoCode,                             // 0x12
    rows::NoCode,                             // 0x13
    rows::Extended("e0 14", "R Ctrl Dn"),     // 0x14
    rows::Extended("e0 15", "Previous"),      // 0x15
    rows::NoCode,                             // 0x16
    rows::NoCode,                             // 0x17
    rows::Extended("e0 18", "Faves"),         // 0x18
    rows::NoCode,                             // 0x19
    rows::Extended("e0 1a", "Eject"),         // 0x1A
    rows::NoCode,                             // 0x1B
    rows::NoCode,                             // 0x1C
    rows::NoCode,                             // 0x1D
    rows::NoCode,                             // 0x1E
    rows::Extended("e0 1f", "L Win Dn"),      // 0x1F
    rows::Extended("e0 20", "Refresh"),       // 0x20
    rows::Extended("e0 21", "Vol -"),         // 0x21
    rows::NoCode,                             // 0x22
    rows::Extended("e0 23", "Vol Mute"),      // 0x23
    rows::NoCode,                             // 0x24
    rows::NoCode,                             // 0x25
    rows::NoCode,                             // 0x26
    rows::Extended("e0 27", "R Win Dn"),      // 0x27
    rows::Extended("e0 28", "Web Stop"),      // 0x28
    rows::NoCode,                             // 0x29
    rows::NoCode,                             // 0x2A
    rows::Extended("e0 2b", "Calc"),          // 0x2B
    rows::NoCode,                             // 0x2C
    rows::NoCode,                             // 0x2D
    rows::NoCode,                             // 0x2E
    rows::Extended("e0 2f", "Menu"),          // 0x2F
    rows::Extended("e0 30", "Web ->"),        // 0x30
    rows::NoCode,                             // 0x31
    rows::Extended("e0 32", "Vol +"),         // 0x32
    rows::NoCode,                             // 0x33
    rows::Extended("e0 34", "Play"),          // 0x34
    rows::NoCode,                             // 0x35
    rows::NoCode,                             // 0x36
    rows::Extended("e0 37", "Kb Power"),      // 0x37
    rows::Extended("e0 38", "Web <-"),        // 0x38
    rows::NoCode,                             // 0x39
    rows::Extended("e0 3a", "WebHome"),       // 0x3A
    rows::Extended("e0 3b", "Stop"),          // 0x3B
    rows::NoCode,                             // 0x3C
    rows::NoCode,                             // 0x3D
    rows::NoCode,                             // 0x3E
    rows::NoCode,                             // 0x3F
    rows::Extended("e0 40", "My PC"),         // 0x40
    rows::NoCode,                             // 0x41
    rows::NoCode,                             // 0x42
    rows::NoCode,                             // 0x43
    rows::NoCode,                             // 0x44
    rows::NoCode,                             // 0x45
    rows::NoCode,                             // 0x46
    rows::NoCode,                             // 0x47
    rows::Extended("e0 48", "eMail"),         // 0x48
    rows::NoCode,                             // 0x49
    rows::Extended("e0 4a", "/ (KP)"),        // 0x4A
    rows::NoCode,                             // 0x4B
    rows::NoCode,                             // 0x4C
    rows::Extended("e0 4d", "Next"),          // 0x4D
    rows::NoCode,                             // 0x4E
    rows::NoCode,                             // 0x4F
    rows::Extended("e0 50", "Media"),         // 0x50
    rows::NoCode,                             // 0x51
    rows::NoCode,                             // 0x52
    rows::NoCode,                             // 0x53
    rows::NoCode,                             // 0x54
    rows::NoCode,                             // 0x55
    rows::NoCode,                             // 0x56
    rows::NoCode,                             // 0x57
    rows::NoCode,                             // 0x58
    rows::NoCode,                             // 0x59
    rows::Extended("e0 5a", "Ent(KP)"),       // 0x5A
    rows::NoCode,                             // 0x5B
    rows::NoCode,                             // 0x5C
    rows::NoCode,                             // 0x5D
    rows::NoCode,                             // 0x5E
    rows::NoCode,                             // 0x5F
    rows::NoCode,                             // 0x60
    rows::Extended("e0 61", "L Click"),       // 0x61
    rows::Extended("e0 62", "R Click"),       // 0x62
    rows::Extended("e0 63", "C Click"),       // 0x63
    rows::Extended("e0 64", "Rev Cllck"),     // 0x64
    rows::Extended("e0 65", "Fwd Click"),     // 0x65
    rows::NoCode,                             // 0x66
    rows::NoCode,                             // 0x67
    rows::NoCode,                             // 0x68
    rows::Extended("e0 69", "End"),           // 0x69
    rows::NoCode,                             // 0x6A
    rows::Extended("e0 6b", "Left"),          // 0x6B
    rows::Extended("e0 6c", "Home"),          // 0x6C
    rows::NoCode,                             // 0x6D
    rows::NoCode,                             // 0x6E
    rows::NoCode,                             // 0x6F
    rows::Extended("e0 70", "Insert"),        // 0x70
    rows::Extended("e0 71", "Delete"),        // 0x71
    rows::Extended("e0 72", "Down"),          // 0x72
    rows::NoCode,                             // 0x73
    rows::Extended("e0 74", "Right"),         // 0x74
    rows::Extended("e0 75", "Up"),            // 0x75
    rows::NoCode,                             // 0x76
    rows::NoCode,                             // 0x77
    rows::NoCode,                             // 0x78
    rows::NoCode,                             // 0x79
    rows::Extended("e0 7a", "Page Dn"),       // 0x7A
    rows::NoCode,                             // 0x7B
    rows::NoCode,                             // 0x7C
    rows::Extended("e0 7d", "Page Up"),       // 0x7D
    rows::NoCode,                             // 0x7E
}};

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
