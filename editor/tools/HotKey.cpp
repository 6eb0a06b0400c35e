/*
 * Captures a hot key from key events and converts it to a shell-link word and to text.
 * ShortcutKeyBox remembers what each key gave when pressed and passes that on at release, where
 * ShortcutKeyUp settles the hot key and the text to show. HotKeyWord packs the captured state into
 * 16 bits, and HotKeyPortableText starts from that word alone. In the captured state characterKey
 * and keyCode exclude each other: whichever is set at a release, the other is zeroed.
 */
#include "editor/tools/HotKey.h"

#include "codes/KeyCharacter.h"
#include "codes/KeyboardTable.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace keyloom::editor::tools {

namespace {

struct NavigationKey {
    int vk;
    const char* name;
    const char* portable; // the same key as Qt names it
};

constexpr std::array<NavigationKey, 9> kNavigationKeys = {{
    {0x21, "Page Up", "PgUp"},
    {0x22, "Page Down", "PgDown"},
    {0x23, "End", "End"},
    {0x24, "Home", "Home"},
    {0x25, "Left", "Left"},
    {0x26, "Up", "Up"},
    {0x27, "Right", "Right"},
    {0x28, "Down", "Down"},
    {0x2D, "Insert", "Ins"},
}};

// Indexed by Alt 1 + Shift 2 + Ctrl 4.
constexpr std::array<const char*, 8> kFunctionKeyFormats = {
    "F%d",        "Alt + F%d",        "Shift + F%d",        "Shift + Alt + F%d",
    "Ctrl + F%d", "Ctrl + Alt + F%d", "Ctrl + Shift + F%d", "Ctrl + Shift + Alt + F%d"};

const NavigationKey* FindNavigationKey(int vk) {
    for (const auto& key : kNavigationKeys)
        if (key.vk == vk) return &key;
    return nullptr;
}

// The punctuation key that types a character, with or without Shift; nullptr for any other.
const codes::PhysicalKey* FindPunctuation(char32_t ch) {
    const codes::PhysicalKey* key = codes::FindTypingKey(ch);
    return key && codes::IsPunctuationKey(*key) ? key : nullptr;
}

// Works back from the code in a hot-key word to its key; keys outside the standard block are
// passed over.
const codes::PhysicalKey* FindPunctuationByVk(int vk) {
    for (const codes::PhysicalKey& key : codes::kPhysicalKeys)
        if (key.block == codes::KeyBlock::Standard && key.virtualKey == vk && codes::IsPunctuationKey(key))
            return &key;
    return nullptr;
}

bool IsDigit(char32_t ch) {
    return ch >= U'0' && ch <= U'9';
}

// Only printable ASCII names a hot-key character: the 8-bit key code cannot hold any other character,
// and control characters (Enter, Tab, Ctrl+letter) come from keys that type none.
char32_t HotKeyCharacter(char32_t ch) {
    return ch >= 0x20 && ch < 0x7F ? ch : 0;
}

bool IsFunctionKey(int vk) {
    return vk >= kVkF1 && vk <= kVkF24;
}

// The arguments go through C varargs, so pass int or const char*, not std::string. A result longer
// than 63 characters is cut off.
template <typename... Args> std::string Format(const char* format, Args... args) {
    char text[64];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

} // namespace

int ShortcutBoxVirtualKey(int toolkitKey, bool keypad) {
    if (toolkitKey == 0 || toolkitKey == codes::toolkit::kUnknown) return 0;
    const int virtualKey = codes::VirtualKeyOfToolkitKey(toolkitKey, keypad);
    // The difference between 0xFF and 0 matters at release: 0xFF gets past the test for no key and
    // clears the box, while 0 leaves the box as it was.
    return virtualKey != 0 ? virtualKey : 0xFF;
}

bool PassesThroughShortcutBox(int toolkitKey) {
    return toolkitKey == codes::toolkit::kTab || toolkitKey == codes::toolkit::kBacktab ||
           toolkitKey == codes::toolkit::kEscape;
}

char32_t ShortcutBoxCharacter(int toolkitKey, std::u32string_view text) {
    if (const char32_t character = codes::TypedCharacter(text)) return character;
    // Toolkit keys in this range equal their ASCII characters, so key 0x41 without a typed
    // character gives A.
    return toolkitKey >= 0x20 && toolkitKey < 0x7F ? static_cast<char32_t>(toolkitKey) : 0;
}

void ShortcutKeyDown(CapturedHotKey& hotKey, int /*vk*/, char32_t ch, const KeyboardState& keyboard) {
    // Other keys leave keypadDigit alone, so it keeps describing the last digit pressed.
    if (!IsDigit(ch)) return;
    const int digit = static_cast<int>(ch - U'0');
    // The character 5 is the same from both digit rows, so the held key decides: 0x65 down means
    // the keypad. A digit from the main row sets this back to 0.
    hotKey.keypadDigit = keyboard.IsKeyDown(kVkNumpad0 + digit) ? static_cast<std::uint8_t>(ch) : 0;
}

// The result has three meanings: nothing leaves the box alone, an empty string clears it, and
// other text replaces it.
std::optional<std::string> ShortcutKeyUp(CapturedHotKey& hotKey, int vk, char32_t ch,
                                         const KeyboardState& keyboard) {
    // After Ctrl+F5 the Ctrl key is released too. Without this test that release would reach the
    // end of the method and wipe the captured key.
    if (vk == kVkShift || vk == kVkControl || vk == kVkMenu) return std::nullopt;
    ch = HotKeyCharacter(ch);
    if (ch != 0) {
        // A shifted digit stands for its digit.
        const codes::PhysicalKey* key = codes::FindTypingKey(ch);
        // On the US keyboard ! becomes 1 here. This branch also skips the keypad test, so a
        // keypadDigit left from earlier cannot turn it into a keypad key.
        if (key && static_cast<char32_t>(key->shifted) == ch && IsDigit(static_cast<char32_t>(key->plain))) {
            ch = static_cast<char32_t>(key->plain);
        } else if (IsDigit(ch) && hotKey.keypadDigit != 0) {
            const int digit = static_cast<int>(ch - U'0');
            hotKey.keyCode = 0;
            hotKey.characterKey = static_cast<std::uint8_t>(kVkNumpad0 + digit);
            return Format("Num %d", digit);
        }
        char shown = static_cast<char>(ch);
        std::uint8_t code = static_cast<std::uint8_t>(ch);
        // Punctuation needs the key's virtual code, since its ASCII value can be another key's
        // code: a minus sign is 0x2D, which is Insert in the navigation table.
        if (const auto* punctuation = FindPunctuation(ch)) {
            shown = punctuation->plain;
            code = punctuation->virtualKey;
        } else if (ch >= U'a' && ch <= U'z') {
            // Letters must be stored as capitals: a is 0x61, which HotKeyWord would take for
            // keypad digit 1.
            shown = static_cast<char>(ch - U'a' + U'A');
            code = static_cast<std::uint8_t>(shown);
        }
        hotKey.keyCode = 0;
        hotKey.characterKey = code;
        // Ctrl and Alt are part of each hot key of this kind, whether or not they were held.
        return std::string("Ctrl + Alt + ") + shown;
    }
    if (vk == 0) return std::nullopt;

    // The modifiers are read at release, so letting go of Ctrl before F5 captures plain F5.
    const bool shift = keyboard.IsKeyDown(kVkShift);
    const bool ctrl = keyboard.IsKeyDown(kVkControl);
    const bool alt = keyboard.IsKeyDown(kVkMenu);
    // Both are cleared first because HotKeyWord prefers characterKey, and navigation would
    // override the modifier flags of a function key.
    hotKey.navigation = false;
    hotKey.characterKey = 0;
    if (const auto* navigation = FindNavigationKey(vk)) {
        hotKey.navigation = true;
        hotKey.keyCode = static_cast<std::uint8_t>(vk);
        return Format("Ctrl + Alt + %s", navigation->name);
    }
    if (IsFunctionKey(vk)) {
        // The weights must match the order of kFunctionKeyFormats. Ctrl and Alt give 5, the "Ctrl
        // + Alt + F%d" entry, and 0x74 - 0x6F makes it F5.
        const int sum = (alt ? 1 : 0) + (shift ? 2 : 0) + (ctrl ? 4 : 0);
        hotKey.shift = shift;
        hotKey.ctrl = ctrl;
        hotKey.alt = alt;
        hotKey.keyCode = static_cast<std::uint8_t>(vk);
        return Format(kFunctionKeyFormats[sum], vk - 0x6F);
    }
    // A key that cannot be a hot key, such as one reported as 0xFF, discards the earlier capture
    // and empties the box.
    hotKey.keyCode = 0;
    return std::string();
}

std::uint16_t HotKeyWord(const CapturedHotKey& hotKey) {
    if (hotKey.characterKey != 0) {
        // Keypad digits carry no modifiers: Num 5 is the word 0x0065, whereas A becomes 0x0641.
        if (hotKey.characterKey >= kVkNumpad0 && hotKey.characterKey <= kVkNumpad0 + 9)
            return hotKey.characterKey;
        return static_cast<std::uint16_t>(((kHotKeyControl | kHotKeyAlt) << 8) | hotKey.characterKey);
    }
    if (hotKey.keyCode != 0) {
        std::uint16_t modifiers = 0;
        if (hotKey.navigation) {
            // Navigation keys have fixed modifiers with the extended bit added, so Home is 0x0E24.
            modifiers = kHotKeyControl | kHotKeyAlt | kHotKeyExtended;
        } else {
            if (hotKey.shift) modifiers |= kHotKeyShift;
            if (hotKey.ctrl) modifiers |= kHotKeyControl;
            if (hotKey.alt) modifiers |= kHotKeyAlt;
        }
        return static_cast<std::uint16_t>(modifiers * 256 + hotKey.keyCode);
    }
    return 0;
}

std::string HotKeyPortableText(std::uint16_t hotKeyWord) {
    const int vk = hotKeyWord & 0xFF;
    const int modifiers = hotKeyWord >> 8;
    std::string key;
    if (vk >= kVkNumpad0 && vk <= kVkNumpad0 + 9) {
        key = Format("Num+%d", vk - kVkNumpad0);
    } else if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
        key = std::string(1, static_cast<char>(vk));
    } else if (vk == ' ') {
        key = "Space";
    } else if (IsFunctionKey(vk)) {
        key = Format("F%d", vk - 0x6F);
    } else if (const auto* navigation = FindNavigationKey(vk)) {
        key = navigation->portable;
    } else if (const auto* punctuation = FindPunctuationByVk(vk)) {
        // A comma would split the comma-separated list desktops read this from.
        if (punctuation->plain == ',') return {};
        key = std::string(1, punctuation->plain);
    } else {
        // A word of 0 ends here too, and modifier bits without a known key give no text.
        return {};
    }
    std::string text;
    // The extended bit has no text of its own: 0x0E24 becomes Ctrl+Alt+Home.
    if (modifiers & kHotKeyControl) text += "Ctrl+";
    if (modifiers & kHotKeyAlt) text += "Alt+";
    if (modifiers & kHotKeyShift) text += "Shift+";
    return text + key;
}

void ShortcutKeyBox::Reset() {
    // The modifier and navigation flags may stay, since HotKeyWord reads them only beside a
    // nonzero keyCode and each capture of one sets those it needs.
    hotKey_.keyCode = 0;
    hotKey_.characterKey = 0;
}

void ShortcutKeyBox::KeyDown(int keyId, int vk, char32_t ch, const KeyboardState& keyboard) {
    // A repeated key down for a held key overwrites its entry, so the latest code and character
    // count.
    pressed_[keyId] = {vk, ch};
    ShortcutKeyDown(hotKey_, vk, ch, keyboard);
}

std::optional<std::string> ShortcutKeyBox::KeyUp(int keyId, int vk, char32_t ch,
                                                 const KeyboardState& keyboard) {
    if (auto it = pressed_.find(keyId); it != pressed_.end()) {
        vk = it->second.vk;
        // The press's code replaces the release's in any case, its character only if there was
        // one. A release without a recorded press keeps its own values.
        if (it->second.ch != 0) ch = it->second.ch;
        pressed_.erase(it);
    }
    return ShortcutKeyUp(hotKey_, vk, ch, keyboard);
}

} // namespace keyloom::editor::tools
