#include "editor/main/OnScreenKeyboardLayout.h"

#include "codes/KeyNumberTable.h"
#include "codes/KeyboardTable.h"
#include "codes/ModifierState.h"
#include "editor/main/MacroEntry.h"

#include <algorithm>

namespace keyloom::editor {

namespace {

// Key geometry: quarters of a key width, rows from the top of the keyboard.
constexpr int kQuarter = 8;
constexpr int kLeft = 6;
constexpr int kKeyHeight = 22;
constexpr int kRowTops[] = {20, 44, 70, 94, 118, 142, 166};
constexpr int kRowPitch = 24;
constexpr int kCaptionCharWidth = 6; // of the normal key type, roughly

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

std::string ToolkitCaptionToText(std::string_view caption) {
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        text += caption[i];
        if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] == '&') ++i;
    }
    return text;
}

} // namespace

int KeyTag(const OnScreenKey& key) {
    return codes::KeyNumberForControl(key.name).value_or(0);
}

ControlPlace KeyPlace(const OnScreenKey& key) {
    return {kLeft + key.x * kQuarter, kRowTops[key.row], key.width * kQuarter - 2,
            kKeyHeight + (key.rows - 1) * kRowPitch};
}

std::string ShownCaption(const OnScreenKey& key) {
    return ToolkitCaptionToText(key.caption);
}

std::string KeyAccessibleName(const OnScreenKey& key) {
    const auto spoken = std::find_if(std::begin(kSpokenNames), std::end(kSpokenNames),
                                     [&key](const SpokenName& name) { return name.control == key.name; });
    std::string name = spoken != std::end(kSpokenNames) ? std::string(spoken->name) : ShownCaption(key);
    const codes::PhysicalKey* physical = codes::FindPhysicalKey(KeyTag(key));
    if (physical && physical->block == codes::KeyBlock::Keypad) name.insert(0, kKeypadPrefix);
    return name;
}

KeyGroup GroupOf(const OnScreenKey& key) {
    if (key.x >= kKeypadColumn) return KeyGroup::NumericKeypad;
    if (key.row < kFirstMainRow) return KeyGroup::FunctionKeys;
    return key.x >= kNavigationColumn ? KeyGroup::NavigationKeys : KeyGroup::MainKeys;
}

bool HasSmallCaption(const OnScreenKey& key) {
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
    const ControlPlace place = KeyPlace(*caps);
    return {place.x + 5, place.y + 7, 9, 9};
}

} // namespace keyloom::editor
