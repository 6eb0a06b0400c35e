#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace keyloom::codes {

// Which part of the keyboard a key sits in; the editor's host key codes leave out the numeric keypad
// and the international keys.
enum class KeyBlock : std::uint8_t { Standard, Keypad, International, Media };

// One physical key of a US keyboard, as every program sees it.
struct PhysicalKey {
    std::uint8_t keyNumber;   // the editor's key number; 0 for a key the editor does not offer
    std::string_view control; // the editor's control that enters it
    std::uint8_t scanCode;    // set-1, as the host reports it
    bool extended;            // the host reports it with the E0 flag
    std::uint8_t prefix;      // set-2: 0xE0 before the code, or 0
    std::uint8_t code;        // set-2 make code the keypad plays; 0: none
    std::uint8_t inputCode;   // Linux input code (X11 key code - 8); 0: none
    std::string_view webCode; // the browser's name of the key (KeyboardEvent.code); empty: none
    std::uint8_t virtualKey;  // Windows virtual-key code, US layout; 0: none
    char plain;               // the character it types on a US 101-key layout, without Shift
    char shifted;             // and with Shift; 0 when Shift does not change it
    std::string_view name;    // the grid's name of a key that types no character
    KeyBlock block;
    std::uint8_t numLockOffKey; // a keypad key's virtual key while it moves the cursor
    std::string_view alias;     // a second control carrying the same key number
};

inline constexpr bool E0 = true;

namespace keyrows {
using B = KeyBlock;
// A one-byte key that types no character.
constexpr PhysicalKey Key(std::uint8_t number, std::string_view control, std::uint8_t scan, std::uint8_t code,
                          std::uint8_t input, std::string_view web, std::uint8_t vk, std::string_view name,
                          B block = B::Standard) {
    return {number, control, scan, false, 0, code, input, web, vk, 0, 0, name, block, 0, {}};
}
// A key that types a character, and another with Shift.
constexpr PhysicalKey Typing(std::uint8_t number, std::string_view control, std::uint8_t scan,
                             std::uint8_t code, std::uint8_t input, std::string_view web, std::uint8_t vk,
                             char plain, char shifted) {
    return {number, control, scan, false, 0, code, input, web, vk, plain, shifted, {}, B::Standard, 0, {}};
}
// A key of the numeric keypad; navigation is its virtual key while Num Lock is off.
constexpr PhysicalKey Pad(std::uint8_t number, std::string_view control, std::uint8_t scan, std::uint8_t code,
                          std::uint8_t input, std::string_view web, std::uint8_t vk, std::uint8_t navigation,
                          char plain, std::string_view name) {
    return {number, control, scan, false, 0, code, input, web, vk, plain, 0, name, B::Keypad, navigation, {}};
}
// A key reported with E0 whose set-2 code carries the E0 prefix.
constexpr PhysicalKey Ext(std::uint8_t number, std::string_view control, std::uint8_t scan, std::uint8_t code,
                          std::uint8_t input, std::string_view web, std::uint8_t vk, std::string_view name,
                          B block = B::Standard, char plain = 0) {
    return {number, control, scan, E0, 0xE0, code, input, web, vk, plain, 0, name, block, 0, {}};
}
constexpr PhysicalKey WithAlias(PhysicalKey key, std::string_view alias) {
    key.alias = alias;
    return key;
}
} // namespace keyrows

// In key-number order: where two keys share a virtual key (left and right Shift, Enter and keypad
// Enter, backslash and Yen), the first is the one a bare virtual key means.
// clang-format off
inline constexpr PhysicalKey kPhysicalKeys[] = {
    //                   no.  control          set-1 set-2 input browser          VK    characters / name
    keyrows::Key(          1, "keyEsc",        0x01, 0x76,   1, "Escape",         0x1B, "Esc"),
    keyrows::Typing(       2, "keyNum1",       0x02, 0x16,   2, "Digit1",         '1',  '1', '!'),
    keyrows::Typing(       3, "keyNum2",       0x03, 0x1E,   3, "Digit2",         '2',  '2', '@'),
    keyrows::Typing(       4, "keyNum3",       0x04, 0x26,   4, "Digit3",         '3',  '3', '#'),
    keyrows::Typing(       5, "keyNum4",       0x05, 0x25,   5, "Digit4",         '4',  '4', '$'),
    keyrows::Typing(       6, "keyNum5",       0x06, 0x2E,   6, "Digit5",         '5',  '5', '%'),
    keyrows::Typing(       7, "keyNum6",       0x07, 0x36,   7, "Digit6",         '6',  '6', '^'),
    keyrows::Typing(       8, "keyNum7",       0x08, 0x3D,   8, "Digit7",         '7',  '7', '&'),
    keyrows::Typing(       9, "keyNum8",       0x09, 0x3E,   9, "Digit8",         '8',  '8', '*'),
    keyrows::Typing(      10, "keyNum9",       0x0A, 0x46,  10, "Digit9",         '9',  '9', '('),
    keyrows::Typing(      11, "keyNum0",       0x0B, 0x45,  11, "Digit0",         '0',  '0', ')'),
    keyrows::Typing(      12, "keyDash",       0x0C, 0x4E,  12, "Minus",          0xBD, '-', '_'),
    keyrows::Typing(      13, "keyPlus",       0x0D, 0x55,  13, "Equal",          0xBB, '=', '+'),
    keyrows::Key(         14, "keyBackspace",  0x0E, 0x66,  14, "Backspace",      0x08, "Backsp"),
    keyrows::Key(         15, "keyTab",        0x0F, 0x0D,  15, "Tab",            0x09, "Tab"),
    keyrows::Typing(      16, "keyQ",          0x10, 0x15,  16, "KeyQ",           'Q',  'q', 'Q'),
    keyrows::Typing(      17, "keyW",          0x11, 0x1D,  17, "KeyW",           'W',  'w', 'W'),
    keyrows::Typing(      18, "keyE",          0x12, 0x24,  18, "KeyE",           'E',  'e', 'E'),
    keyrows::Typing(      19, "keyR",          0x13, 0x2D,  19, "KeyR",           'R',  'r', 'R'),
    keyrows::Typing(      20, "keyT",          0x14, 0x2C,  20, "KeyT",           'T',  't', 'T'),
    keyrows::Typing(      21, "keyY",          0x15, 0x35,  21, "KeyY",           'Y',  'y', 'Y'),
    keyrows::Typing(      22, "keyU",          0x16, 0x3C,  22, "KeyU",           'U',  'u', 'U'),
    keyrows::Typing(      23, "keyI",          0x17, 0x43,  23, "KeyI",           'I',  'i', 'I'),
    keyrows::Typing(      24, "keyO",          0x18, 0x44,  24, "KeyO",           'O',  'o', 'O'),
    keyrows::Typing(      25, "keyP",          0x19, 0x4D,  25, "KeyP",           'P',  'p', 'P'),
    keyrows::Typing(      26, "keyLBrace",     0x1A, 0x54,  26, "BracketLeft",    0xDB, '[', '{'),
    keyrows::Typing(      27, "keyRBrace",     0x1B, 0x5B,  27, "BracketRight",   0xDD, ']', '}'),
    keyrows::Key(         28, "keyEnter",      0x1C, 0x5A,  28, "Enter",          0x0D, "Enter"),
    keyrows::Key(         29, "keyLCtrl",      0x1D, 0x14,  29, "ControlLeft",    0x11, "L Ctrl Dn"),
    keyrows::Typing(      30, "keyA",          0x1E, 0x1C,  30, "KeyA",           'A',  'a', 'A'),
    keyrows::Typing(      31, "keyS",          0x1F, 0x1B,  31, "KeyS",           'S',  's', 'S'),
    keyrows::Typing(      32, "keyD",          0x20, 0x23,  32, "KeyD",           'D',  'd', 'D'),
    keyrows::Typing(      33, "keyF",          0x21, 0x2B,  33, "KeyF",           'F',  'f', 'F'),
    keyrows::Typing(      34, "keyG",          0x22, 0x34,  34, "KeyG",           'G',  'g', 'G'),
    keyrows::Typing(      35, "keyH",          0x23, 0x33,  35, "KeyH",           'H',  'h', 'H'),
    keyrows::Typing(      36, "keyJ",          0x24, 0x3B,  36, "KeyJ",           'J',  'j', 'J'),
    keyrows::Typing(      37, "keyK",          0x25, 0x42,  37, "KeyK",           'K',  'k', 'K'),
    keyrows::Typing(      38, "keyL",          0x26, 0x4B,  38, "KeyL",           'L',  'l', 'L'),
    keyrows::Typing(      39, "keyColon",      0x27, 0x4C,  39, "Semicolon",      0xBA, ';', ':'),
    keyrows::Typing(      40, "keyQuote",      0x28, 0x52,  40, "Quote",          0xDE, '\'', '"'),
    keyrows::Typing(      41, "keyTilde",      0x29, 0x0E,  41, "Backquote",      0xC0, '`', '~'),
    keyrows::Key(         42, "keyLShift",     0x2A, 0x12,  42, "ShiftLeft",      0x10, "L Shift Dn"),
    keyrows::Typing(      43, "keyBSlash",     0x2B, 0x5D,  43, "Backslash",      0xDC, '\\', '|'),
    keyrows::Typing(      44, "keyZ",          0x2C, 0x1A,  44, "KeyZ",           'Z',  'z', 'Z'),
    keyrows::Typing(      45, "keyX",          0x2D, 0x22,  45, "KeyX",           'X',  'x', 'X'),
    keyrows::Typing(      46, "keyC",          0x2E, 0x21,  46, "KeyC",           'C',  'c', 'C'),
    keyrows::Typing(      47, "keyV",          0x2F, 0x2A,  47, "KeyV",           'V',  'v', 'V'),
    keyrows::Typing(      48, "keyB",          0x30, 0x32,  48, "KeyB",           'B',  'b', 'B'),
    keyrows::Typing(      49, "keyN",          0x31, 0x31,  49, "KeyN",           'N',  'n', 'N'),
    keyrows::Typing(      50, "keyM",          0x32, 0x3A,  50, "KeyM",           'M',  'm', 'M'),
    keyrows::Typing(      51, "keyComma",      0x33, 0x41,  51, "Comma",          0xBC, ',', '<'),
    keyrows::Typing(      52, "keyPeriod",     0x34, 0x49,  52, "Period",         0xBE, '.', '>'),
    keyrows::Typing(      53, "keyFSlash",     0x35, 0x4A,  53, "Slash",          0xBF, '/', '?'),
    keyrows::Key(         54, "keyRShift",     0x36, 0x59,  54, "ShiftRight",     0x10, "R Shift Dn"),
    keyrows::Pad(         55, "kpStar",        0x37, 0x7C,  55, "NumpadMultiply", 0x6A, 0,    '*', "* (KP)"),
    keyrows::Key(         56, "keyLAlt",       0x38, 0x11,  56, "AltLeft",        0x12, "L Alt Dn"),
    // Space types a blank; its grid name is a word.
    {57, "keySpace", 0x39, false, 0, 0x29, 57, "Space", 0x20, ' ', 0, "Space", KeyBlock::Standard, 0, {}},
    keyrows::WithAlias(
    keyrows::Key(         58, "keyCaps",       0x3A, 0x58,  58, "CapsLock",       0x14, "Caps Lock"), "ledCapsLock"),
    keyrows::Key(         59, "keyF1",         0x3B, 0x05,  59, "F1",             0x70, "F1"),
    keyrows::Key(         60, "keyF2",         0x3C, 0x06,  60, "F2",             0x71, "F2"),
    keyrows::Key(         61, "keyF3",         0x3D, 0x04,  61, "F3",             0x72, "F3"),
    keyrows::Key(         62, "keyF4",         0x3E, 0x0C,  62, "F4",             0x73, "F4"),
    keyrows::Key(         63, "keyF5",         0x3F, 0x03,  63, "F5",             0x74, "F5"),
    keyrows::Key(         64, "keyF6",         0x40, 0x0B,  64, "F6",             0x75, "F6"),
    keyrows::Key(         65, "keyF7",         0x41, 0x83,  65, "F7",             0x76, "F7"),
    keyrows::Key(         66, "keyF8",         0x42, 0x0A,  66, "F8",             0x77, "F8"),
    keyrows::Key(         67, "keyF9",         0x43, 0x01,  67, "F9",             0x78, "F9"),
    keyrows::Key(         68, "keyF10",        0x44, 0x09,  68, "F10",            0x79, "F10"),
    // The host reports Num Lock with the E0 flag (it shares 0x45 with Pause), yet its set-2 code has
    // no prefix.
    {69, "keyNumLock", 0x45, E0, 0, 0x77, 69, "NumLock", 0x90, 0, 0, "NumLock", KeyBlock::Standard, 0, {}},
    keyrows::Key(         70, "keyScroll",     0x46, 0x7E,  70, "ScrollLock",     0x91, "ScrollLk"),
    keyrows::Pad(         71, "kp7",           0x47, 0x6C,  71, "Numpad7",        0x67, 0x24, '7', "7 (KP)"),
    keyrows::Pad(         72, "kp8",           0x48, 0x75,  72, "Numpad8",        0x68, 0x26, '8', "8 (KP)"),
    keyrows::Pad(         73, "kp9",           0x49, 0x7D,  73, "Numpad9",        0x69, 0x21, '9', "9 (KP)"),
    keyrows::Pad(         74, "kpMinus",       0x4A, 0x7B,  74, "NumpadSubtract", 0x6D, 0,    '-', "- (KP)"),
    keyrows::Pad(         75, "kp4",           0x4B, 0x6B,  75, "Numpad4",        0x64, 0x25, '4', "4 (KP)"),
    keyrows::Pad(         76, "kp5",           0x4C, 0x73,  76, "Numpad5",        0x65, 0x0C, '5', "5 (KP)"),
    keyrows::Pad(         77, "kp6",           0x4D, 0x74,  77, "Numpad6",        0x66, 0x27, '6', "6 (KP)"),
    keyrows::Pad(         78, "kpPlus",        0x4E, 0x79,  78, "NumpadAdd",      0x6B, 0,    '+', "+ (KP)"),
    keyrows::Pad(         79, "kp1",           0x4F, 0x69,  79, "Numpad1",        0x61, 0x23, '1', "1 (KP)"),
    keyrows::Pad(         80, "kp2",           0x50, 0x72,  80, "Numpad2",        0x62, 0x28, '2', "2 (KP)"),
    keyrows::Pad(         81, "kp3",           0x51, 0x7A,  81, "Numpad3",        0x63, 0x22, '3', "3 (KP)"),
    keyrows::Pad(         82, "kp0",           0x52, 0x70,  82, "Numpad0",        0x60, 0x2D, '0', "0 (KP)"),
    keyrows::Pad(         83, "kpPeriod",      0x53, 0x71,  83, "NumpadDecimal",  0x6E, 0x2E, '.', ". (KP)"),
    keyrows::Key(         84, "keyF11",        0x57, 0x78,  87, "F11",            0x7A, "F11"),
    keyrows::Key(         85, "keyF12",        0x58, 0x07,  88, "F12",            0x7B, "F12"),
    keyrows::Ext(         86, "kpEnter",       0x1C, 0x5A,  96, "NumpadEnter",    0x0D, "Ent(KP)", KeyBlock::Keypad),
    keyrows::Ext(         87, "keyRCtrl",      0x1D, 0x14,  97, "ControlRight",   0x11, "R Ctrl Dn"),
    keyrows::Ext(         88, "kpFSlash",      0x35, 0x4A,  98, "NumpadDivide",   0x6F, "/ (KP)", KeyBlock::Keypad, '/'),
    keyrows::Ext(         90, "keyRAlt",       0x38, 0x11, 100, "AltRight",       0x12, "R Alt Dn"),
    keyrows::Ext(         91, "keyHome",       0x47, 0x6C, 102, "Home",           0x24, "Home"),
    keyrows::Ext(         92, "keyUp",         0x48, 0x75, 103, "ArrowUp",        0x26, "Up"),
    keyrows::Ext(         93, "keyPgUp",       0x49, 0x7D, 104, "PageUp",         0x21, "Page Up"),
    keyrows::Ext(         94, "keyLeft",       0x4B, 0x6B, 105, "ArrowLeft",      0x25, "Left"),
    keyrows::Ext(         95, "keyRight",      0x4D, 0x74, 106, "ArrowRight",     0x27, "Right"),
    keyrows::Ext(         96, "keyEnd",        0x4F, 0x69, 107, "End",            0x23, "End"),
    keyrows::Ext(         97, "keyDown",       0x50, 0x72, 108, "ArrowDown",      0x28, "Down"),
    keyrows::Ext(         98, "keyPgDn",       0x51, 0x7A, 109, "PageDown",       0x22, "Page Dn"),
    keyrows::Ext(         99, "keyInsert",     0x52, 0x70, 110, "Insert",         0x2D, "Insert"),
    keyrows::Ext(        100, "keyDelete",     0x53, 0x71, 111, "Delete",         0x2E, "Delete"),
    keyrows::Ext(        101, "keyLWin",       0x5B, 0x1F, 125, "MetaLeft",       0x5B, "L Win Dn"),
    keyrows::Ext(        102, "keyRWin",       0x5C, 0x27, 126, "MetaRight",      0x5C, "R Win Dn"),
    keyrows::Ext(        103, "keyMenu",       0x5D, 0x2F, 127, "ContextMenu",    0x5D, "Menu"),
    keyrows::Key(        104, "keyF13",        0x64, 0x08, 183, "F13",            0x7C, "F13"),
    keyrows::Key(        105, "keyF14",        0x65, 0x10, 184, "F14",            0x7D, "F14"),
    keyrows::Key(        106, "keyF15",        0x66, 0x18, 185, "F15",            0x7E, "F15"),
    keyrows::Key(        107, "keyF16",        0x67, 0x20, 186, "F16",            0x7F, "F16"),
    keyrows::Key(        108, "keyF17",        0x68, 0x28, 187, "F17",            0x80, "F17"),
    keyrows::Key(        109, "keyF18",        0x69, 0x30, 188, "F18",            0x81, "F18"),
    keyrows::Key(        110, "keyF19",        0x6A, 0x38, 189, "F19",            0x82, "F19"),
    keyrows::Key(        111, "keyF20",        0x6B, 0x40, 190, "F20",            0x83, "F20"),
    keyrows::Key(        112, "keyF21",        0x6C, 0x48, 191, "F21",            0x84, "F21"),
    keyrows::Key(        113, "keyF22",        0x6D, 0x50, 192, "F22",            0x85, "F22"),
    keyrows::Key(        114, "keyF23",        0x6E, 0x57, 193, "F23",            0x86, "F23"),
    keyrows::Key(        115, "keyF24",        0x76, 0x5F, 194, "F24",            0x87, "F24"),
    keyrows::Key(        116, "keyF13old",     0x5D, 0x2F,   0, {},               0x7C, "F13(old)"),
    keyrows::Key(        117, "keyF14old",     0x5E, 0x37,   0, {},               0x7D, "F14(old)"),
    keyrows::Key(        118, "keyF15old",     0x5F, 0x3F,   0, {},               0x7E, "F15(old)"),
    keyrows::Key(        119, "keyIntl1",      0x73, 0x51,  89, "IntlRo",         0xC1, "Intl 1",  KeyBlock::International),
    keyrows::Key(        120, "keyIntl2a",     0x70, 0x13,  93, "KanaMode",       0xF2, "Intl 2a", KeyBlock::International),
    keyrows::Key(        121, "keyIntl2b",     0x7D, 0x6A, 124, "IntlYen",        0xDC, "Intl 2b", KeyBlock::International),
    keyrows::Key(        122, "keyIntl4",      0x79, 0x64,  92, "Convert",        0x1C, "Intl 4",  KeyBlock::International),
    keyrows::Key(        123, "keyIntl5",      0x7B, 0x67,  94, "NonConvert",     0x1D, "Intl 5",  KeyBlock::International),
    keyrows::Key(        124, "keyIntl6",      0x5C, 0x27,   0, {},               0x00, "Intl 6",  KeyBlock::International),
    keyrows::Key(        125, "keyEurope2",    0x56, 0x61,  86, "IntlBackslash",  0xE2, "Europe2", KeyBlock::International),
    keyrows::Key(        126, "keyLang3",      0x78, 0x63,   0, {},               0x00, "Lang 3",  KeyBlock::International),
    keyrows::Key(        127, "keyLang4",      0x77, 0x62,   0, {},               0x00, "Lang 4",  KeyBlock::International),
    keyrows::Pad(        128, "kpComma",       0x7E, 0x6D, 121, "NumpadComma",    0xC2, 0,    0,   ", (KP)"),
    keyrows::WithAlias(
    keyrows::Pad(        129, "kpEqual",       0x59, 0x0F, 117, "NumpadEqual",    0x92, 0,    0,   "= (KP)"), "kpEquals"),
    keyrows::Ext(        130, "keyNext",       0x19, 0x4D, 163, "MediaTrackNext", 0xB0, "Next",     KeyBlock::Media),
    keyrows::Ext(        131, "keyPrev",       0x10, 0x15, 165, "MediaTrackPrevious",0xB1, "Previous", KeyBlock::Media),
    keyrows::Ext(        132, "keyStop",       0x24, 0x3B, 166, "MediaStop",      0xB2, "Stop",     KeyBlock::Media),
    keyrows::Ext(        133, "keyPlay",       0x22, 0x34, 164, "MediaPlayPause", 0xB3, "Play",     KeyBlock::Media),
    keyrows::Ext(        134, "keyMute",       0x20, 0x23, 113, "AudioVolumeMute",0xAD, "Vol Mute", KeyBlock::Media),
    keyrows::Ext(        135, "keyVolUp",      0x30, 0x32, 115, "AudioVolumeUp",  0xAF, "Vol +",    KeyBlock::Media),
    keyrows::Ext(        136, "keyVolDown",    0x2E, 0x21, 114, "AudioVolumeDown",0xAE, "Vol -",    KeyBlock::Media),
    keyrows::Ext(        137, "keyMediaPlayer",0x6D, 0x50, 226, "MediaSelect",    0xB5, "Media",    KeyBlock::Media),
    keyrows::Ext(        138, "keyEmail",      0x6C, 0x48, 155, "LaunchMail",     0xB4, "eMail",    KeyBlock::Media),
    keyrows::Ext(        139, "keyCalc",       0x21, 0x2B, 140, "LaunchApp2",     0xB7, "Calc",     KeyBlock::Media),
    keyrows::Ext(        140, "keyMyPC",       0x6B, 0x40, 157, "LaunchApp1",     0xB6, "My PC",    KeyBlock::Media),
    keyrows::Ext(        141, "keySearch",     0x65, 0x10, 217, "BrowserSearch",  0xAA, "Search",   KeyBlock::Media),
    keyrows::Ext(        142, "keyWWW",        0x32, 0x3A, 172, "BrowserHome",    0xAC, "WebHome",  KeyBlock::Media),
    keyrows::Ext(        143, "KeyWebBack",    0x6A, 0x38, 158, "BrowserBack",    0xA6, "Web <-",   KeyBlock::Media),
    keyrows::Ext(        144, "keyWebFwd",     0x69, 0x30, 159, "BrowserForward", 0xA7, "Web ->",   KeyBlock::Media),
    keyrows::Ext(        145, "keyWebEsc",     0x68, 0x28, 128, "BrowserStop",    0xA9, "Web Stop", KeyBlock::Media),
    keyrows::Ext(        146, "keyWebRefresh", 0x67, 0x20, 173, "BrowserRefresh", 0xA8, "Refresh",  KeyBlock::Media),
    keyrows::Ext(        147, "keyWebFaves",   0x66, 0x18, 156, "BrowserFavorites",0xAB, "Faves",    KeyBlock::Media),
    keyrows::Ext(        148, "keyEject",      0x2C, 0x1A,   0, {},               0x00, "Eject",    KeyBlock::Media),
    keyrows::Ext(        149, "keyPower",      0x5E, 0x37, 116, "Power",          0x00, "Kb Power", KeyBlock::Media),
    // The keypad plays Pause and Print Screen as one-byte codes of its own.
    keyrows::Key(        159, "keyPause",      0x45, 0x85, 119, "Pause",          0x13, "Pause"),
    {160, "keyPrtScn", 0x37, E0, 0, 0x86, 99, "PrintScreen", 0x2C, 0, 0, "PrtScrn", KeyBlock::Standard, 0, {}},
    // Keys the editor does not offer. Zenkaku/Hankaku shares 0x76 with F24.
    keyrows::Key(          0, {},              0x76, 0x00,  85, "Lang5",          0xF3, {},         KeyBlock::International),
    keyrows::Ext(          0, {},              0x5F, 0x00, 142, "Sleep",          0x5F, {},         KeyBlock::Media), // Sleep
};
// clang-format on

// Key numbers of codes that are no key: LED commands, the bare prefixes and the mouse buttons.
struct CodeKey {
    std::uint8_t keyNumber;
    std::string_view control;
    std::uint8_t prefix;
    std::uint8_t code;
    std::string_view name; // the grid's name of a mouse button after E0
};

// clang-format off
inline constexpr CodeKey kCodeKeys[] = {
    {150, "keyLed1Off",   0xE2, 0x04, {}}, {151, "keyLed1On",   0xE2, 0x05, {}}, {152, "keyLed1Flash", 0xE2, 0x06, {}},
    {153, "keyLed2Off",   0xE2, 0x14, {}}, {154, "keyLed2On",   0xE2, 0x15, {}}, {155, "keyLed2Flash", 0xE2, 0x16, {}},
    {156, "keyLed3Off",   0xE2, 0x24, {}}, {157, "keyLed3On",   0xE2, 0x25, {}}, {158, "keyLed3Flash", 0xE2, 0x26, {}},
    {161, "keyBreakCode", 0, 0xF0, {}},
    {162, "keyExtCode",   0, 0xE0, {}},
    {163, "miMouseLeftClick",   0xE0, 0x61, "L Click"},
    {164, "miMouseRightClick",  0xE0, 0x62, "R Click"},
    {165, "miMouseCenterClick", 0xE0, 0x63, "C Click"},
    {166, "miMouseClickRev",    0xE0, 0x64, "Rev Cllck"},
    {167, "miMouseClickFwd",    0xE0, 0x65, "Fwd Click"},
};
// clang-format on

// The key that types a character on a US layout, with or without Shift (keypad keys aside); nullptr
// when no key does.
constexpr const PhysicalKey* FindTypingKey(char32_t character) {
    if (character == 0 || character > 0x7F) return nullptr;
    for (const PhysicalKey& key : kPhysicalKeys)
        if (key.block == KeyBlock::Standard && (static_cast<char32_t>(key.plain) == character ||
                                                static_cast<char32_t>(key.shifted) == character))
            return &key;
    return nullptr;
}

// The keypad key that types a character; the keypad's point stands for a comma too, as it types one in
// many layouts.
constexpr const PhysicalKey* FindKeypadKey(char32_t character) {
    if (character == U',') character = U'.';
    for (const PhysicalKey& key : kPhysicalKeys)
        if (key.block == KeyBlock::Keypad && key.plain != 0 && static_cast<char32_t>(key.plain) == character)
            return &key;
    return nullptr;
}

// The physical key of a key number, or nullptr.
constexpr const PhysicalKey* FindPhysicalKey(int keyNumber) {
    if (keyNumber <= 0) return nullptr;
    for (const PhysicalKey& key : kPhysicalKeys)
        if (key.keyNumber == keyNumber) return &key;
    return nullptr;
}

// The physical key the browser names so (KeyboardEvent.code), or nullptr.
constexpr const PhysicalKey* FindKeyByWebCode(std::string_view webCode) {
    if (webCode.empty()) return nullptr;
    for (const PhysicalKey& key : kPhysicalKeys)
        if (key.webCode == webCode) return &key;
    return nullptr;
}

// Whether a key's character is punctuation, which reaches the host by its own virtual key.
constexpr bool IsPunctuationKey(const PhysicalKey& key) {
    const char c = key.plain;
    return c > ' ' && c < 0x7F && !(c >= '0' && c <= '9') && !(c >= 'a' && c <= 'z');
}

// Texts of single characters and of set-2 codes ("1c", "e0 75", "f0 1c", "e0 f0 75"), kept for the
// life of the program so that tables can point at them.
namespace detail {
struct CodeTextStore {
    std::array<char, 128> ascii{};
    std::array<std::array<char, 2>, 256> code{};
    std::array<std::array<char, 5>, 256> extended{}; // "e0 xx"
    std::array<std::array<char, 5>, 256> release{};  // "f0 xx"
    std::array<std::array<char, 8>, 256> extendedRelease{};
};
constexpr CodeTextStore MakeCodeTexts() {
    constexpr char kHex[] = "0123456789abcdef";
    CodeTextStore store;
    for (int c = 0; c < 128; ++c)
        store.ascii[static_cast<std::size_t>(c)] = static_cast<char>(c);
    for (std::size_t b = 0; b < 256; ++b) {
        const char high = kHex[b >> 4], low = kHex[b & 0xF];
        store.code[b] = {high, low};
        store.extended[b] = {'e', '0', ' ', high, low};
        store.release[b] = {'f', '0', ' ', high, low};
        store.extendedRelease[b] = {'e', '0', ' ', 'f', '0', ' ', high, low};
    }
    return store;
}
inline constexpr CodeTextStore kCodeTexts = MakeCodeTexts();
} // namespace detail

// One character as text; empty for 0.
constexpr std::string_view CharText(char c) {
    if (c <= 0) return {};
    return {&detail::kCodeTexts.ascii[static_cast<std::size_t>(c)], 1};
}

// A set-2 code as lower-case hexadecimal text, its release when release is set.
constexpr std::string_view CodeText(std::uint8_t prefix, std::uint8_t code, bool release = false) {
    const auto view = [](const auto& chars) { return std::string_view(chars.data(), chars.size()); };
    if (prefix == 0xE0)
        return release ? view(detail::kCodeTexts.extendedRelease[code])
                       : view(detail::kCodeTexts.extended[code]);
    return release ? view(detail::kCodeTexts.release[code]) : view(detail::kCodeTexts.code[code]);
}

} // namespace keyloom::codes
