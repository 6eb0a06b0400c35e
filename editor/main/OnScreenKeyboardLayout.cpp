/*
 * Turns each row of the on-screen key table into what a window needs to draw and announce the key:
 * its place, caption, spoken name, hint, shading, group and pictures. KeyTag maps the control's
 * name to a key number, and that number opens the code tables and the host layout. FaceOf brings
 * the text together: it takes the legend of the host layout for keys that follow it and falls back
 * to the table's own caption and name for the others. Nothing is stored between calls, so a change
 * of layout only needs FaceOf called again.
 */
#include "editor/main/OnScreenKeyboardLayout.h"

#include "codes/HostTyping.h"
#include "codes/KeyNumberTable.h"
#include "codes/KeyboardTable.h"
#include "codes/ModifierState.h"
#include "editor/main/CodeHints.h"
#include "editor/main/MacroEntry.h"

#include <algorithm>
#include <array>
#include <vector>

namespace keyloom::editor {

namespace {

// Key geometry: quarters of a key width, rows from the top of the keyboard.
constexpr int kQuarter = 8;
constexpr int kLeft = 6;
constexpr int kKeyHeight = 22;
// The first main row starts 26 below the row above it, not 24, which sets the function keys apart.
// KeyPlace stretches tall keys by the even pitch, so a two-row key that began in row 1 would end 2
// short.
constexpr int kRowTops[] = {20, 44, 70, 94, 118, 142, 166};
constexpr int kRowPitch = 24;
constexpr int kCaptionCharWidth = 6; // of the normal key type, roughly
constexpr std::string_view kThinSpace = "\u2009";
constexpr int kThinSpaceWidth = 2;

constexpr std::string_view kHiddenKey = "kpEquals";
constexpr std::string_view kCapsKey = "keyCaps";

// Where the blocks of keys begin, in quarters of a key width.
constexpr int kNavigationColumn = 62;
constexpr int kKeypadColumn = 76;
constexpr int kFirstMainRow = 2;

struct SpokenName {
    std::string_view control;
    std::string_view name;
};
// The keys whose caption shortens their name or has none; the keypad's keys add "Keypad ".
constexpr SpokenName kSpokenNames[] = {
    {"keySpace", "Space"},        {"keyCaps", "Caps Lock"},      {"keyLShift", "Left Shift"},
    {"keyRShift", "Right Shift"}, {"keyLCtrl", "Left Ctrl"},     {"keyRCtrl", "Right Ctrl"},
    {"keyLAlt", "Left Alt"},      {"keyRAlt", "Right Alt"},      {"keyLWin", "Left Win"},
    {"keyRWin", "Right Win"},     {"keyPrtScn", "Print Screen"}, {"keyScroll", "Scroll Lock"},
    {"keyInsert", "Insert"},      {"keyDelete", "Delete"},       {"keyPgUp", "Page Up"},
    {"keyPgDn", "Page Down"},     {"keyUp", "Up Arrow"},         {"keyDown", "Down Arrow"},
    {"keyLeft", "Left Arrow"},    {"keyRight", "Right Arrow"},   {"keyNumLock", "Num Lock"},
    {"kpEnter", "Enter"},
};
constexpr std::string_view kKeypadPrefix = "Keypad ";

// Counts code points by leaving out UTF-8 continuation bytes (10xxxxxx): "€" is three bytes but
// counts as 1.
int CharacterCount(std::string_view utf8) {
    return static_cast<int>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The reverse of ToolkitCaptionToText: a single "&" in a toolkit caption marks a shortcut key, so
// each one to be shown is doubled.
std::string ToolkitCaption(std::string_view shown) {
    std::string caption;
    for (const char c : shown)
        caption += c == '&' ? std::string("&&") : std::string(1, c);
    return caption;
}

// What the key types on the layout, each level its caption shows; none where it types no character of
// its own or types what it types on the US layout.
std::vector<std::string> LayoutLegend(int keyNumber, const layouts::HostLayout& layout) {
    using layouts::Level;
    const codes::PhysicalKey* key = codes::FindPhysicalKey(keyNumber);
    if (!key) return {};
    const auto position = codes::HostPositionOf(*key);
    const auto levels = [keyNumber, position](const layouts::HostLayout& on) {
        const codes::KeyLegend legend = codes::LegendOfKey(on, keyNumber);
        // A level left empty here is skipped further down, so an AltGr character that Windows
        // lacks never reaches the key.
        const bool altGrShown = on.altGr() && !on.AltGrMissingOnWindows(position);
        return std::array<std::string, 3>{legend.at(Level::Plain), legend.at(Level::Shift),
                                          altGrShown ? legend.at(Level::AltGr) : std::string()};
    };
    const std::array<std::string, 3> here = levels(layout);
    // All three levels are compared, so AltGr alone can make a key differ: "e", "E", "€" against
    // "e", "E" and nothing still gives a legend.
    if (here[0].empty() || here[0] == " " || here == levels(layouts::DefaultLayout())) return {};
    // A letter, whose Shift level Caps Lock gives too, shows its capital alone.
    const layouts::Symbol plain = layout.At(position, Level::Plain);
    const bool letter = !plain.dead && plain.character &&
                        layout.At(position, Level::Plain, true) == layout.At(position, Level::Shift) &&
                        !(layout.At(position, Level::Shift) == plain);
    std::vector<std::string> parts{letter ? here[1] : here[0]};
    // A letter already shows its capital, so its loop begins at AltGr; another key's begins at
    // Shift. A letter's AltGr equal to its small form needs its own test, because parts does not
    // hold that form. Levels "ä", "Ä" and nothing give "Ä" alone, while "2", a quotation mark and
    // "²" give three parts.
    for (std::size_t at = letter ? 2 : 1; at < here.size(); ++at) {
        if (here[at].empty() || std::find(parts.begin(), parts.end(), here[at]) != parts.end() ||
            (letter && here[at] == here[0]))
            continue;
        // A combining accent alone (U+0300 to U+036F) sits on a dotted circle, as charts show it.
        const auto first = static_cast<unsigned char>(here[at][0]);
        // In UTF-8 the range runs from CC 80 to CD AF, so the second byte matters only after CD,
        // which in valid UTF-8 is always followed by one.
        const bool combining =
            first == 0xCC || (first == 0xCD && static_cast<unsigned char>(here[at][1]) <= 0xAF);
        parts.push_back((combining ? "\u25CC" : "") + here[at]);
    }
    return parts;
}

} // namespace

KeyFace FaceOf(const OnScreenKey& key, const layouts::HostLayout& layout) {
    const int tag = KeyTag(key);
    KeyFace face;
    const std::vector<std::string> legend =
        FollowsHostLayout(key) ? LayoutLegend(tag, layout) : std::vector<std::string>{};
    if (legend.empty()) {
        face.caption = std::string(key.caption);
        face.accessibleName = KeyAccessibleName(key);
        face.smallCaption = HasSmallCaption(key);
    } else {
        // Thin spaces between the levels keep three of them on a key.
        int width = 0;
        for (const std::string& part : legend) {
            // This compares addresses, so the loop must take its parts by reference; a copy would
            // never count as the first.
            const bool first = &part == &legend.front();
            face.caption += std::string(first ? "" : kThinSpace) + ToolkitCaption(part);
            face.accessibleName += (first ? "" : " ") + part;
            // Measures the part before its "&" is doubled, since only one is shown. Three single
            // characters take 6 + 8 + 8 = 22 of a normal key's 32; five characters in three parts
            // take 34 and get the small type.
            width += CharacterCount(part) * kCaptionCharWidth + (first ? 0 : kThinSpaceWidth);
        }
        face.smallCaption = width > key.width * kQuarter;
    }
    face.hint = KeyNumberHint(tag);
    if (const std::string types = codes::TypesHint(layout, tag); !types.empty()) face.hint += "\n" + types;
    return face;
}

bool FollowsHostLayout(const OnScreenKey& key) {
    const codes::PhysicalKey* physical = codes::FindPhysicalKey(KeyTag(key));
    if (!physical ||
        (physical->block != codes::KeyBlock::Standard && physical->block != codes::KeyBlock::International))
        return false;
    // Judged by the US layout and not by the computer's, so the set of keys that follow stays the
    // same whichever layout is chosen.
    const codes::KeyLegend legend = codes::LegendOfKey(layouts::DefaultLayout(), physical->keyNumber);
    const std::string& plain = legend.at(layouts::Level::Plain);
    return !plain.empty() && plain != " ";
}

// 0 stands for a control name that has no key number.
int KeyTag(const OnScreenKey& key) {
    return codes::KeyNumberForControl(key.name).value_or(0);
}

ControlPlace KeyPlace(const OnScreenKey& key) {
    // The 2 taken off the width leaves a gap between neighbours. The keypad's plus (x 88, row 3,
    // two rows) gets left 710, top 94, width 30 and height 46, so it ends at 140, level with the
    // keys of row 4.
    return {kLeft + key.x * kQuarter, kRowTops[key.row], key.width * kQuarter - 2,
            kKeyHeight + (key.rows - 1) * kRowPitch};
}

std::string ToolkitCaptionToText(std::string_view caption) {
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        text += caption[i];
        // Skips only the second of a pair, so a single "&" stays and "&&&" becomes "&&".
        if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] == '&') ++i;
    }
    return text;
}

std::string ShownCaption(const OnScreenKey& key) {
    return ToolkitCaptionToText(key.caption);
}

std::string KeyAccessibleName(const OnScreenKey& key) {
    const auto spoken = std::find_if(std::begin(kSpokenNames), std::end(kSpokenNames),
                                     [&key](const SpokenName& name) { return name.control == key.name; });
    std::string name = spoken != std::end(kSpokenNames) ? std::string(spoken->name) : ShownCaption(key);
    const codes::PhysicalKey* physical = codes::FindPhysicalKey(KeyTag(key));
    // Added after the spoken name is chosen, so the "Enter" of kpEnter becomes "Keypad Enter" and
    // differs from the main Enter key.
    if (physical && physical->block == codes::KeyBlock::Keypad) name.insert(0, kKeypadPrefix);
    return name;
}

std::string KeyNameWithCaption(const OnScreenKey& key) {
    const std::string name = KeyAccessibleName(key);
    const std::string caption = ShownCaption(key);
    const auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    // The spaces around both texts make this a search for whole words: "Ins" is not found in
    // "insert", which gives "Ins, Insert", while "Shift" is found in "left shift" and the name
    // stands alone.
    const std::string words = " " + lower(name) + " ";
    if (caption.empty() || words.find(" " + lower(caption) + " ") != std::string::npos) return name;
    return caption + ", " + name;
}

KeyGroup GroupOf(const OnScreenKey& key) {
    // The order of the tests matters. The keypad's column comes first, so its "=" in row 1 is not
    // taken for a function key; the row comes before the navigation column, so Print Screen at x
    // 62 in row 0 stays with the function keys.
    if (key.x >= kKeypadColumn) return KeyGroup::NumericKeypad;
    if (key.row < kFirstMainRow) return KeyGroup::FunctionKeys;
    return key.x >= kNavigationColumn ? KeyGroup::NavigationKeys : KeyGroup::MainKeys;
}

bool HasSmallCaption(const OnScreenKey& key) {
    // Bytes can stand for characters because the table's captions are plain ASCII. "PrtScn" needs
    // 36 of 32 and goes small; "Backspace" needs 54 of its 64 and does not.
    return static_cast<int>(key.caption.size()) * kCaptionCharWidth > key.width * kQuarter;
}

bool IsShaded(const OnScreenKey& key) {
    return !TypingCanEnter(KeyTag(key));
}

bool IsShownAtStart(const OnScreenKey& key) {
    return key.name != kHiddenKey;
}

KeyPictures PicturesOf(const OnScreenKey& key) {
    std::string base;
    // Modifiers build their picture name from the control's name, so their table rows need no
    // picture, but the name must keep its three-letter prefix.
    if (codes::FindModifierKeyByNumber(KeyTag(key)))
        base = "img" + std::string(key.name.substr(3)); // keyLShift: imgLShiftDown, imgLShiftUp
    else if (!key.picture.empty())
        base = "img" + std::string(key.picture);
    if (base.empty()) return {};
    return {base + "Down", base + "Up"};
}

ControlPlace CapsLockLightPlace() {
    const auto caps = std::find_if(std::begin(kOnScreenKeys), std::end(kOnScreenKeys),
                                   [](const OnScreenKey& key) { return key.name == kCapsKey; });
    // The search result is used directly, so the table must keep a key named keyCaps. That key
    // lies at 6, 118, which puts the light at 11, 125, and the leading spaces of its caption leave
    // room for it.
    const ControlPlace place = KeyPlace(*caps);
    return {place.x + 5, place.y + 7, 9, 9};
}

} // namespace keyloom::editor
