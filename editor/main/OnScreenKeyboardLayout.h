#pragma once

#include "editor/main/ControlPlace.h"
#include "layouts/HostLayout.h"

#include <string>
#include <string_view>

namespace keyloom::editor {

inline constexpr std::string_view kKeyboardInstruction =
    "To enter macro data:   Light keys can be typed or mouse-clicked.    Shaded keys, "
    "if required, must be mouse-clicked.";
inline constexpr std::string_view kInstructionName = "lblInstruction";
inline constexpr ControlPlace kInstructionPlace{6, 2, 870, 16};

// One key of the on-screen PC keyboard. Its name is the control's, which carries its key number
// (codes::KeyNumberForControl); the eight modifier keys toggle, every other key enters its codes.
struct OnScreenKey {
    std::string_view name;
    std::string_view caption; // "&&" stands for one "&", as in the toolkits' captions
    int x;                    // in quarters of a key width from the left
    int row;                  // 0 for the top row
    int width = 4;            // in quarters
    int rows = 1;
    std::string_view picture = {}; // the press pictures img<picture>Down and img<picture>Up
};

// clang-format off
inline constexpr OnScreenKey kOnScreenKeys[] = {
    {"keyEsc", "Esc", 0, 0},
    {"keyF1", "F1", 8, 0}, {"keyF2", "F2", 12, 0}, {"keyF3", "F3", 16, 0}, {"keyF4", "F4", 20, 0},
    {"keyF5", "F5", 26, 0}, {"keyF6", "F6", 30, 0}, {"keyF7", "F7", 34, 0}, {"keyF8", "F8", 38, 0},
    {"keyF9", "F9", 44, 0}, {"keyF10", "F10", 48, 0}, {"keyF11", "F11", 52, 0}, {"keyF12", "F12", 56, 0},
    {"keyPrtScn", "PrtScn", 62, 0, 4, 1, "PrntScrn"}, {"keyScroll", "Scroll", 66, 0, 4, 1, "Scroll"},
    {"keyPause", "Pause", 70, 0, 4, 1, "Pause"},

    {"keyF13", "F13", 8, 1}, {"keyF14", "F14", 12, 1}, {"keyF15", "F15", 16, 1}, {"keyF16", "F16", 20, 1},
    {"keyF17", "F17", 26, 1}, {"keyF18", "F18", 30, 1}, {"keyF19", "F19", 34, 1}, {"keyF20", "F20", 38, 1},
    {"keyF21", "F21", 44, 1}, {"keyF22", "F22", 48, 1}, {"keyF23", "F23", 52, 1}, {"keyF24", "F24", 56, 1},
    {"kpEquals", "=", 88, 1},

    {"keyTilde", "`~", 0, 2}, {"keyNum1", "1!", 4, 2}, {"keyNum2", "2@", 8, 2}, {"keyNum3", "3#", 12, 2},
    {"keyNum4", "4$", 16, 2}, {"keyNum5", "5%", 20, 2}, {"keyNum6", "6^", 24, 2}, {"keyNum7", "7&&", 28, 2},
    {"keyNum8", "8*", 32, 2}, {"keyNum9", "9 (", 36, 2}, {"keyNum0", "0 )", 40, 2}, {"keyDash", "-_", 44, 2},
    {"keyPlus", "=+", 48, 2}, {"keyBackspace", "Backspace", 52, 2, 8, 1, "Backspace"},
    {"keyInsert", "Ins", 62, 2, 4, 1, "Ins"}, {"keyHome", "Home", 66, 2, 4, 1, "Home"},
    {"keyPgUp", "PgUp", 70, 2, 4, 1, "PgUp"},
    {"keyNumLock", "Num", 76, 2, 4, 1, "NumLock"}, {"kpFSlash", "/", 80, 2, 4, 1, "FSlash"},
    {"kpStar", "*", 84, 2, 4, 1, "KpStar"}, {"kpMinus", "-", 88, 2, 4, 1, "KpMinus"},

    {"keyTab", "Tab", 0, 3, 6}, {"keyQ", "Q", 6, 3}, {"keyW", "W", 10, 3}, {"keyE", "E", 14, 3},
    {"keyR", "R", 18, 3}, {"keyT", "T", 22, 3}, {"keyY", "Y", 26, 3}, {"keyU", "U", 30, 3}, {"keyI", "I", 34, 3},
    {"keyO", "O", 38, 3}, {"keyP", "P", 42, 3}, {"keyLBrace", "[ {", 46, 3}, {"keyRBrace", "] }", 50, 3},
    {"keyBSlash", "\\ |", 54, 3, 6},
    {"keyDelete", "Del", 62, 3, 4, 1, "Del"}, {"keyEnd", "End", 66, 3, 4, 1, "End"},
    {"keyPgDn", "PgDn", 70, 3, 4, 1, "PgDn"},
    {"kp7", "7", 76, 3, 4, 1, "Kp7"}, {"kp8", "8", 80, 3, 4, 1, "Kp8"}, {"kp9", "9", 84, 3, 4, 1, "Kp9"},
    {"kpPlus", "+", 88, 3, 4, 2, "KpPlus"},

    {"keyCaps", "   Caps", 0, 4, 7}, {"keyA", "A", 7, 4}, {"keyS", "S", 11, 4}, {"keyD", "D", 15, 4},
    {"keyF", "F", 19, 4}, {"keyG", "G", 23, 4}, {"keyH", "H", 27, 4}, {"keyJ", "J", 31, 4}, {"keyK", "K", 35, 4},
    {"keyL", "L", 39, 4}, {"keyColon", "; :", 43, 4}, {"keyQuote", "' \"", 47, 4}, {"keyEnter", "Enter", 51, 4, 9},
    {"kp4", "4", 76, 4, 4, 1, "Kp4"}, {"kp5", "5", 80, 4, 4, 1, "Kp5"}, {"kp6", "6", 84, 4, 4, 1, "Kp6"},

    {"keyLShift", "Shift", 0, 5, 9}, {"keyZ", "Z", 9, 5}, {"keyX", "X", 13, 5}, {"keyC", "C", 17, 5},
    {"keyV", "V", 21, 5}, {"keyB", "B", 25, 5}, {"keyN", "N", 29, 5}, {"keyM", "M", 33, 5},
    {"keyComma", ", <", 37, 5}, {"keyPeriod", ". >", 41, 5}, {"keyFSlash", "/ ?", 45, 5},
    {"keyRShift", "Shift", 49, 5, 11},
    {"keyUp", "Up", 66, 5, 4, 1, "Up"},
    {"kp1", "1", 76, 5, 4, 1, "Kp1"}, {"kp2", "2", 80, 5, 4, 1, "Kp2"}, {"kp3", "3", 84, 5, 4, 1, "Kp3"},
    {"kpEnter", "Ent", 88, 5, 4, 2, "KpEnt"},

    {"keyLCtrl", "Ctrl", 0, 6, 5}, {"keyLWin", "Win", 5, 6, 5}, {"keyLAlt", "Alt", 10, 6, 5},
    {"keySpace", "", 15, 6, 25}, {"keyRAlt", "Alt", 40, 6, 5}, {"keyRWin", "Win", 45, 6, 5},
    {"keyMenu", "Menu", 50, 6, 5, 1, "Menu"}, {"keyRCtrl", "Ctrl", 55, 6, 5},
    {"keyLeft", "<-", 62, 6, 4, 1, "Left"}, {"keyDown", "Dn", 66, 6, 4, 1, "Down"},
    {"keyRight", "->", 70, 6, 4, 1, "Right"},
    {"kp0", "0", 76, 6, 8, 1, "Kp0"}, {"kpPeriod", ".", 84, 6, 4, 1, "KpPeriod"},
};
// clang-format on

// The key number a key carries in its Tag.
int KeyTag(const OnScreenKey& key);
ControlPlace KeyPlace(const OnScreenKey& key);
// Its caption as shown ("7&", not the toolkit's "7&&"), and the name a screen reader says: the caption,
// or the whole words where the caption shortens them or leaves them out ("Left Shift", "Keypad 7",
// "Page Up", "Space").
std::string ShownCaption(const OnScreenKey& key);
// A caption in the toolkits' form as it shows: "&&" is one "&".
std::string ToolkitCaptionToText(std::string_view caption);
std::string KeyAccessibleName(const OnScreenKey& key);
// The same led by the shown caption where the name does not hold it as a word ("PgUp, Page Up"): a
// page's name must hold the text it shows, so that speech input finds the key by what it reads.
std::string KeyNameWithCaption(const OnScreenKey& key);
// A long caption on a narrow key takes the small type.
bool HasSmallCaption(const OnScreenKey& key);
// Light keys can be typed, shaded keys must be clicked.
bool IsShaded(const OnScreenKey& key);
// Only the other keyboard layout shows the keypad "=" key.
bool IsShownAtStart(const OnScreenKey& key);

// What a key shows on a computer with the host layout. A key that types there what it types on the US
// layout keeps its caption above; another shows what it types plain and with Shift (a letter by its
// capital alone), and with AltGr where Windows' layout of that name has it too. The codes it enters stay.
struct KeyFace {
    std::string caption; // in the toolkits' form, "&&" for "&"
    std::string accessibleName;
    std::string hint; // the codes it enters, and what they type there
    bool smallCaption = false;
    friend bool operator==(const KeyFace&, const KeyFace&) = default;
};
KeyFace FaceOf(const OnScreenKey& key, const layouts::HostLayout& layout);
// The keys whose face can change with the layout: those that type a character of their own. The others
// (modifiers, function keys, the keypad) keep what they were given.
bool FollowsHostLayout(const OnScreenKey& key);

// The blocks of keys, in the order Ctrl+Tab stops at each once; the arrow keys go on across them. The
// Caps Lock light is one of the main keys.
enum class KeyGroup { FunctionKeys, MainKeys, NavigationKeys, NumericKeypad };
KeyGroup GroupOf(const OnScreenKey& key);

// The pictures that show a key pressed (mouse down) and not pressed; or, for a modifier key, down or up
// at the selected cell. Empty for a key without them.
struct KeyPictures {
    std::string down;
    std::string up;
};
KeyPictures PicturesOf(const OnScreenKey& key);

// The Caps Lock light: in the free left part of the Caps key, it shows Caps Lock at the selected cell
// (CapsLockColour) and enters the Caps Lock code too.
inline constexpr std::string_view kCapsLockLightName = "ledCapsLock";
inline constexpr std::string_view kCapsLockLightAccessibleName = "Caps Lock light";
ControlPlace CapsLockLightPlace();

} // namespace keyloom::editor
