#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace keyloom::codes {

// What a key number enters: its prefix byte, if any, and then its code byte. Every control that enters a
// code carries a key number; the names are those controls, so that forms can build their keys from here.
struct KeyNumberEntry {
    std::uint8_t code = 0;   // 0: the number enters nothing
    std::uint8_t prefix = 0; // entered before the code byte when not 0
    std::array<std::string_view, 2> controls{};
};

inline constexpr int kKeyNumberCount = 168;
// The double-click items of the mouse menu carry their button's key number plus this.
inline constexpr int kDoubleClickOffset = 1000;

namespace kn {
inline constexpr KeyNumberEntry Nothing{};
constexpr KeyNumberEntry Code(std::uint8_t code, std::string_view control, std::string_view other = {}) {
    return {code, 0, {control, other}};
}
constexpr KeyNumberEntry Prefixed(std::uint8_t prefix, std::uint8_t code, std::string_view control) {
    return {code, prefix, {control, {}}};
}
} // namespace kn

// Indexed by key number; 1 to 83 follow the scan code set 1 numbering of the PC keyboard.
// clang-format off
inline constexpr std::array<KeyNumberEntry, kKeyNumberCount> KeyNumberTable{{
    kn::Nothing,                                      // 0
    kn::Code(0x76, "keyEsc"),                         // 1
    kn::Code(0x16, "keyNum1"),                        // 2
    kn::Code(0x1E, "keyNum2"),                        // 3
    kn::Code(0x26, "keyNum3"),                        // 4
    kn::Code(0x25, "keyNum4"),                        // 5
    kn::Code(0x2E, "keyNum5"),                        // 6
    kn::Code(0x36, "keyNum6"),                        // 7
    kn::Code(0x3D, "keyNum7"),                        // 8
    kn::Code(0x3E, "keyNum8"),                        // 9
    kn::Code(0x46, "keyNum9"),                        // 10
    kn::Code(0x45, "keyNum0"),                        // 11
    kn::Code(0x4E, "keyDash"),                        // 12
    kn::Code(0x55, "keyPlus"),                        // 13
    kn::Code(0x66, "keyBackspace"),                   // 14
    kn::Code(0x0D, "keyTab"),                         // 15
    kn::Code(0x15, "keyQ"),                           // 16
    kn::Code(0x1D, "keyW"),                           // 17
    kn::Code(0x24, "keyE"),                           // 18
    kn::Code(0x2D, "keyR"),                           // 19
    kn::Code(0x2C, "keyT"),                           // 20
    kn::Code(0x35, "keyY"),                           // 21
    kn::Code(0x3C, "keyU"),                           // 22
    kn::Code(0x43, "keyI"),                           // 23
    kn::Code(0x44, "keyO"),                           // 24
    kn::Code(0x4D, "keyP"),                           // 25
    kn::Code(0x54, "keyLBrace"),                      // 26
    kn::Code(0x5B, "keyRBrace"),                      // 27
    kn::Code(0x5A, "keyEnter"),                       // 28
    kn::Code(0x14, "keyLCtrl"),                       // 29
    kn::Code(0x1C, "keyA"),                           // 30
    kn::Code(0x1B, "keyS"),                           // 31
    kn::Code(0x23, "keyD"),                           // 32
    kn::Code(0x2B, "keyF"),                           // 33
    kn::Code(0x34, "keyG"),                           // 34
    kn::Code(0x33, "keyH"),                           // 35
    kn::Code(0x3B, "keyJ"),                           // 36
    kn::Code(0x42, "keyK"),                           // 37
    kn::Code(0x4B, "keyL"),                           // 38
    kn::Code(0x4C, "keyColon"),                       // 39
    kn::Code(0x52, "keyQuote"),                       // 40
    kn::Code(0x0E, "keyTilde"),                       // 41
    kn::Code(0x12, "keyLShift"),                      // 42
    kn::Code(0x5D, "keyBSlash"),                      // 43
    kn::Code(0x1A, "keyZ"),                           // 44
    kn::Code(0x22, "keyX"),                           // 45
    kn::Code(0x21, "keyC"),                           // 46
    kn::Code(0x2A, "keyV"),                           // 47
    kn::Code(0x32, "keyB"),                           // 48
    kn::Code(0x31, "keyN"),                           // 49
    kn::Code(0x3A, "keyM"),                           // 50
    kn::Code(0x41, "keyComma"),                       // 51
    kn::Code(0x49, "keyPeriod"),                      // 52
    kn::Code(0x4A, "keyFSlash"),                      // 53
    kn::Code(0x59, "keyRShift"),                      // 54
    kn::Code(0x7C, "kpStar"),                         // 55
    kn::Code(0x11, "keyLAlt"),                        // 56
    kn::Code(0x29, "keySpace"),                       // 57
    kn::Code(0x58, "keyCaps", "ledCapsLock"),         // 58
    kn::Code(0x05, "keyF1"),                          // 59
    kn::Code(0x06, "keyF2"),                          // 60
    kn::Code(0x04, "keyF3"),                          // 61
    kn::Code(0x0C, "keyF4"),                          // 62
    kn::Code(0x03, "keyF5"),                          // 63
    kn::Code(0x0B, "keyF6"),                          // 64
    kn::Code(0x83, "keyF7"),                          // 65
    kn::Code(0x0A, "keyF8"),                          // 66
    kn::Code(0x01, "keyF9"),                          // 67
    kn::Code(0x09, "keyF10"),                         // 68
    kn::Code(0x77, "keyNumLock"),                     // 69
    kn::Code(0x7E, "keyScroll"),                      // 70
    kn::Code(0x6C, "kp7"),                            // 71
    kn::Code(0x75, "kp8"),                            // 72
    kn::Code(0x7D, "kp9"),                            // 73
    kn::Code(0x7B, "kpMinus"),                        // 74
    kn::Code(0x6B, "kp4"),                            // 75
    kn::Code(0x73, "kp5"),                            // 76
    kn::Code(0x74, "kp6"),                            // 77
    kn::Code(0x79, "kpPlus"),                         // 78
    kn::Code(0x69, "kp1"),                            // 79
    kn::Code(0x72, "kp2"),                            // 80
    kn::Code(0x7A, "kp3"),                            // 81
    kn::Code(0x70, "kp0"),                            // 82
    kn::Code(0x71, "kpPeriod"),                       // 83
    kn::Code(0x78, "keyF11"),                         // 84
    kn::Code(0x07, "keyF12"),                         // 85
    kn::Prefixed(0xE0, 0x5A, "kpEnter"),              // 86
    kn::Prefixed(0xE0, 0x14, "keyRCtrl"),             // 87
    kn::Prefixed(0xE0, 0x4A, "kpFSlash"),             // 88
    kn::Nothing,                                      // 89
    kn::Prefixed(0xE0, 0x11, "keyRAlt"),              // 90
    kn::Prefixed(0xE0, 0x6C, "keyHome"),              // 91
    kn::Prefixed(0xE0, 0x75, "keyUp"),                // 92
    kn::Prefixed(0xE0, 0x7D, "keyPgUp"),              // 93
    kn::Prefixed(0xE0, 0x6B, "keyLeft"),              // 94
    kn::Prefixed(0xE0, 0x74, "keyRight"),             // 95
    kn::Prefixed(0xE0, 0x69, "keyEnd"),               // 96
    kn::Prefixed(0xE0, 0x72, "keyDown"),              // 97
    kn::Prefixed(0xE0, 0x7A, "keyPgDn"),              // 98
    kn::Prefixed(0xE0, 0x70, "keyInsert"),            // 99
    kn::Prefixed(0xE0, 0x71, "keyDelete"),            // 100
    kn::Prefixed(0xE0, 0x1F, "keyLWin"),              // 101
    kn::Prefixed(0xE0, 0x27, "keyRWin"),              // 102
    kn::Prefixed(0xE0, 0x2F, "keyMenu"),              // 103
    kn::Code(0x08, "keyF13"),                         // 104
    kn::Code(0x10, "keyF14"),                         // 105
    kn::Code(0x18, "keyF15"),                         // 106
    kn::Code(0x20, "keyF16"),                         // 107
    kn::Code(0x28, "keyF17"),                         // 108
    kn::Code(0x30, "keyF18"),                         // 109
    kn::Code(0x38, "keyF19"),                         // 110
    kn::Code(0x40, "keyF20"),                         // 111
    kn::Code(0x48, "keyF21"),                         // 112
    kn::Code(0x50, "keyF22"),                         // 113
    kn::Code(0x57, "keyF23"),                         // 114
    kn::Code(0x5F, "keyF24"),                         // 115
    kn::Code(0x2F, "keyF13old"),                      // 116
    kn::Code(0x37, "keyF14old"),                      // 117
    kn::Code(0x3F, "keyF15old"),                      // 118
    kn::Code(0x51, "keyIntl1"),                       // 119
    kn::Code(0x13, "keyIntl2a"),                      // 120
    kn::Code(0x6A, "keyIntl2b"),                      // 121
    kn::Code(0x64, "keyIntl4"),                       // 122
    kn::Code(0x67, "keyIntl5"),                       // 123
    kn::Code(0x27, "keyIntl6"),                       // 124
    kn::Code(0x61, "keyEurope2"),                     // 125
    kn::Code(0x63, "keyLang3"),                       // 126
    kn::Code(0x62, "keyLang4"),                       // 127
    kn::Code(0x6D, "kpComma"),                        // 128
    kn::Code(0x0F, "kpEqual", "kpEquals"),            // 129
    kn::Prefixed(0xE0, 0x4D, "keyNext"),              // 130
    kn::Prefixed(0xE0, 0x15, "keyPrev"),              // 131
    kn::Prefixed(0xE0, 0x3B, "keyStop"),              // 132
    kn::Prefixed(0xE0, 0x34, "keyPlay"),              // 133
    kn::Prefixed(0xE0, 0x23, "keyMute"),              // 134
    kn::Prefixed(0xE0, 0x32, "keyVolUp"),             // 135
    kn::Prefixed(0xE0, 0x21, "keyVolDown"),           // 136
    kn::Prefixed(0xE0, 0x50, "keyMediaPlayer"),       // 137
    kn::Prefixed(0xE0, 0x48, "keyEmail"),             // 138
    kn::Prefixed(0xE0, 0x2B, "keyCalc"),              // 139
    kn::Prefixed(0xE0, 0x40, "keyMyPC"),              // 140
    kn::Prefixed(0xE0, 0x10, "keySearch"),            // 141
    kn::Prefixed(0xE0, 0x3A, "keyWWW"),               // 142
    kn::Prefixed(0xE0, 0x38, "KeyWebBack"),           // 143
    kn::Prefixed(0xE0, 0x30, "keyWebFwd"),            // 144
    kn::Prefixed(0xE0, 0x28, "keyWebEsc"),            // 145
    kn::Prefixed(0xE0, 0x20, "keyWebRefresh"),        // 146
    kn::Prefixed(0xE0, 0x18, "keyWebFaves"),          // 147
    kn::Prefixed(0xE0, 0x1A, "keyEject"),             // 148
    kn::Prefixed(0xE0, 0x37, "keyPower"),             // 149
    kn::Prefixed(0xE2, 0x04, "keyLed1Off"),           // 150
    kn::Prefixed(0xE2, 0x05, "keyLed1On"),            // 151
    kn::Prefixed(0xE2, 0x06, "keyLed1Flash"),         // 152
    kn::Prefixed(0xE2, 0x14, "keyLed2Off"),           // 153
    kn::Prefixed(0xE2, 0x15, "keyLed2On"),            // 154
    kn::Prefixed(0xE2, 0x16, "keyLed2Flash"),         // 155
    kn::Prefixed(0xE2, 0x24, "keyLed3Off"),           // 156
    kn::Prefixed(0xE2, 0x25, "keyLed3On"),            // 157
    kn::Prefixed(0xE2, 0x26, "keyLed3Flash"),         // 158
    kn::Code(0x85, "keyPause"),                       // 159
    kn::Code(0x86, "keyPrtScn"),                      // 160
    kn::Code(0xF0, "keyBreakCode"),                   // 161
    kn::Code(0xE0, "keyExtCode"),                     // 162
    kn::Prefixed(0xE0, 0x61, "miMouseLeftClick"),     // 163
    kn::Prefixed(0xE0, 0x62, "miMouseRightClick"),    // 164
    kn::Prefixed(0xE0, 0x63, "miMouseCenterClick"),   // 165
    kn::Prefixed(0xE0, 0x64, "miMouseClickRev"),      // 166
    kn::Prefixed(0xE0, 0x65, "miMouseClickFwd"),      // 167
}};
// clang-format on

// The one or two bytes a key number enters, in order.
struct KeyBytes {
    std::array<std::uint8_t, 2> bytes{};
    int count = 0;

    std::span<const std::uint8_t> span() const { return {bytes.data(), static_cast<std::size_t>(count)}; }
};

// Nothing (count 0) for 0, 89 and numbers outside the table.
constexpr KeyBytes BytesForKeyNumber(int keyNumber) {
    if (keyNumber < 0 || keyNumber >= kKeyNumberCount) return {};
    const KeyNumberEntry& entry = KeyNumberTable[static_cast<std::size_t>(keyNumber)];
    if (entry.code == 0) return {};
    if (entry.prefix == 0) return {{entry.code, 0}, 1};
    return {{entry.prefix, entry.code}, 2};
}

// The key number a control carries, by its exact name ("keyEsc" gives 1).
constexpr std::optional<int> KeyNumberForControl(std::string_view control) {
    if (control.empty()) return std::nullopt;
    for (int number = 0; number < kKeyNumberCount; ++number)
        for (std::string_view name : KeyNumberTable[static_cast<std::size_t>(number)].controls)
            if (name == control) return number;
    return std::nullopt;
}

} // namespace keyloom::codes
