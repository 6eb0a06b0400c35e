/*
 * Holds the code buttons' menus as constant tables, in the order of their items. An item names a
 * control, and TagOf turns that name into a key number through the key number table, unless the
 * item brings a tag of its own. The detail::Key helper writes the items that rely on this lookup;
 * double clicks and movements are written out with their tags. Separators share the same arrays,
 * so code that walks a menu has to expect items without a name or caption.
 */
#pragma once

#include "codes/KeyNumberTable.h"

namespace keyloom::codes {

// What a code menu item enters: a key's codes, a mouse click or double click, a mouse movement, or the
// codes of a phrase the user types.
enum class CodeMenuKind { Keyboard, Mouse, MouseMove, TypeText };

// One item of the code buttons' menus.
struct CodeMenuItem {
    const char* name = nullptr; // nullptr: a separator
    // Also nullptr for a separator, so check name before using it.
    const char* caption = nullptr;
    int tag = 0; // a double click's number (1163 to 1167) or a movement's code byte (0x90 to 0x95)
    // Says how to read the tag: the numbers of double clicks and the code bytes of movements share
    // one field with nothing else to tell them apart.
    CodeMenuKind kind = CodeMenuKind::Keyboard;
};

// The item's Tag: its own, or else the key number of its control (0 when it has none).
constexpr int TagOf(const CodeMenuItem& item) {
    // An item's own tag wins over the lookup: miMouseMoveXNeg gives 0x90 without a search. A
    // separator leaves here with 0, which also keeps its null name away from the lookup.
    if (item.tag != 0 || !item.name) return item.tag;
    return KeyNumberForControl(item.name).value_or(0);
}

namespace detail {
// Leaves the tag at 0, which tells TagOf to look the name up. The names are therefore more than
// labels: renaming one can change its number or turn it into 0.
constexpr CodeMenuItem Key(const char* name, const char* caption,
                           CodeMenuKind kind = CodeMenuKind::Keyboard) {
    return {name, caption, 0, kind};
}
} // namespace detail

// Known by its null name alone. Its kind is the default, Keyboard, so testing the kind first would
// take a separator for a key.
inline constexpr CodeMenuItem kMenuSeparator{};

// clang-format off
inline constexpr CodeMenuItem kMediaMenu[] = {
    detail::Key("keyNext", " >> Next Track"), detail::Key("keyPrev", "<< Prev Track"), detail::Key("keyStop", "Stop"),
    detail::Key("keyPlay", "Play/Pause"),
    kMenuSeparator,
    detail::Key("keyMute", "Vol Mute"), detail::Key("keyVolUp", "Vol Up"), detail::Key("keyVolDown", "Vol Down"),
    kMenuSeparator,
    detail::Key("keyMediaPlayer", "Media Player"), detail::Key("keyEmail", "eMail"),
    detail::Key("keyCalc", "Calculator"), detail::Key("keyMyPC", "My Computer"), detail::Key("keySearch", "Search"),
    detail::Key("keyWWW", "Web Browser"), detail::Key("KeyWebBack", "Web Back"), detail::Key("keyWebFwd", "Web Fwd"),
    detail::Key("keyWebEsc", "Web Esc"), detail::Key("keyWebRefresh", "Web Refresh"),
    detail::Key("keyWebFaves", "Web Faves"),
    kMenuSeparator,
    detail::Key("keyEject", "Eject (Mac)"), detail::Key("keyPower", "KB Power"),
};

// The break and extension code items are of the Keyboard kind like the keys around them, so the
// kind does not set them apart. Only the last item differs: it stands for a phrase still to be
// typed and has no tag of its own.
inline constexpr CodeMenuItem kMoreMenu[] = {
    detail::Key("keyF13old", "F13 (alt)"), detail::Key("keyF14old", "F14 (alt)"), detail::Key("keyF15old", "F15 (alt)"),
    kMenuSeparator,
    detail::Key("keyIntl1", "Int'l 1"), detail::Key("keyIntl2a", "Int'l 2a"), detail::Key("keyIntl2b", "Int'l 2b"),
    detail::Key("keyIntl4", "Int' l 4"), detail::Key("keyIntl5", "Int' l 5"), detail::Key("keyIntl6", "Int' l 6"),
    detail::Key("keyEurope2", "Europe 2"), detail::Key("keyLang3", "Lang 3"), detail::Key("keyLang4", "Lang 4"),
    kMenuSeparator,
    detail::Key("kpComma", "KP Comma"), detail::Key("kpEqual", "KP Equal"),
    kMenuSeparator,
    detail::Key("keyBreakCode", "Insert Break Code (F0)"), detail::Key("keyExtCode", "Insert Ext Code (E0)"),
    kMenuSeparator,
    {"miTypeText", "Type Text...", 0, CodeMenuKind::TypeText},
};

// The menus of keyLED1 to keyLED3.
inline constexpr CodeMenuItem kLedMenus[3][3] = {
    {detail::Key("keyLed1Off", "Insert LED1 OFF Code"), detail::Key("keyLed1On", "Insert LED1 ON Code"),
     detail::Key("keyLed1Flash", "Insert LED1 Flash Code")},
    {detail::Key("keyLed2Off", "Insert LED2 OFF Code"), detail::Key("keyLed2On", "Insert LED2 ON Code"),
     detail::Key("keyLed2Flash", "Insert LED2 Flash Code")},
    {detail::Key("keyLed3Off", "Insert LED3 OFF Code"), detail::Key("keyLed3On", "Insert LED3 ON Code"),
     detail::Key("keyLed3Flash", "Insert LED3 Flash Code")},
};

// Single clicks get their numbers from the lookup, while double clicks and movements carry theirs.
// For X and Y, the Pos and Neg in the names run against the signs in the captions: miMouseMoveXPos
// is "X- (Left)" with 0x91. Go by caption and tag when changing a movement, and keep those two
// together.
inline constexpr CodeMenuItem kMouseMenu[] = {
    detail::Key("miMouseLeftClick", "Button Down/Click:  Left", CodeMenuKind::Mouse),
    detail::Key("miMouseRightClick", "Button Down/Click:  Right", CodeMenuKind::Mouse),
    detail::Key("miMouseCenterClick", "Button Down/Click:  Center (Wheel)", CodeMenuKind::Mouse),
    detail::Key("miMouseClickRev", "Button Down/Click:  Reverse", CodeMenuKind::Mouse),
    detail::Key("miMouseClickFwd", "Button Down/Click:  Forward", CodeMenuKind::Mouse),
    kMenuSeparator,
    {"miMouseLeftDoubleClick", "Double-Click:  Left", 1163, CodeMenuKind::Mouse},
    {"miMouseRightDoubleClick", "Double-Click:  Right", 1164, CodeMenuKind::Mouse},
    {"miMouseCenterDoubleClick", "Double-Click:  Center (Wheel)", 1165, CodeMenuKind::Mouse},
    {"miMouseReverseDoubleClick", "Double-Click:  Reverse", 1166, CodeMenuKind::Mouse},
    {"miMouseForwardDoubleClick", "Double-Click:  Forward", 1167, CodeMenuKind::Mouse},
    kMenuSeparator,
    {"miMouseMoveXPos", "Move:  X- (Left) <value>", 0x91, CodeMenuKind::MouseMove},
    {"miMouseMoveXNeg", "Move:  X+ (Right) <value>", 0x90, CodeMenuKind::MouseMove},
    {"miMouseMoveYPos", "Move:  Y- (Up) <value>", 0x93, CodeMenuKind::MouseMove},
    {"miMouseMoveYNeg", "Move:  Y+ (Down) <value>", 0x92, CodeMenuKind::MouseMove},
    {"miMouseMoveWheelPos", "Move:  Wheel Down <value>", 0x95, CodeMenuKind::MouseMove},
    {"miMouseMoveWheelNeg", "Move:  Wheel Up <value>", 0x94, CodeMenuKind::MouseMove},
};
// clang-format on

} // namespace keyloom::codes
