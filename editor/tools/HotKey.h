#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace keyloom::editor::tools {

// Windows virtual-key codes the hot-key rules name.
inline constexpr int kVkShift = 0x10;
inline constexpr int kVkControl = 0x11;
inline constexpr int kVkMenu = 0x12; // Alt
inline constexpr int kVkNumpad0 = 0x60;
inline constexpr int kVkF1 = 0x70;
inline constexpr int kVkF24 = 0x87;

// HotKeyWord modifier bits (high byte).
inline constexpr std::uint16_t kHotKeyShift = 0x01;
inline constexpr std::uint16_t kHotKeyControl = 0x02;
inline constexpr std::uint16_t kHotKeyAlt = 0x04;
inline constexpr std::uint16_t kHotKeyExtended = 0x08;

// The hot key taken from the shortcut box.
struct CapturedHotKey {
    std::uint8_t keyCode = 0;      // a function or navigation key; 0 when none
    std::uint8_t characterKey = 0; // a character key or keypad digit (0x60-0x69); 0 when none
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool navigation = false;
    std::uint8_t keypadDigit = 0; // not 0 while the last digit pressed came from the numeric keypad
};

// Which keys are held while a key event is handled.
class KeyboardState {
public:
    virtual ~KeyboardState() = default;
    virtual bool IsKeyDown(int virtualKey) const = 0;
};

// The virtual key a toolkit key (codes::toolkit) gives the shortcut box, keypad keys by their
// numeric-keypad codes; 0xFF for a key with no such code, 0 for none at all.
int ShortcutBoxVirtualKey(int toolkitKey, bool keypad);
// Keys that keep their usual meaning in the shortcut box: leaving it, and closing the wizard.
bool PassesThroughShortcutBox(int toolkitKey);

// The character a key press gives the shortcut box: the one it types (codes::TypedCharacter), or, where a
// held Ctrl turned that into a control character, the key's own Latin character. 0 for none.
char32_t ShortcutBoxCharacter(int toolkitKey, std::u32string_view text);

// edShortcutKeyDown. ch: the character the key types, 0 for none.
void ShortcutKeyDown(CapturedHotKey& hotKey, int vk, char32_t ch, const KeyboardState& keyboard);
// edShortcutKeyUp: the text the shortcut box shows now, or nothing when the box stays as it was.
std::optional<std::string> ShortcutKeyUp(CapturedHotKey& hotKey, int vk, char32_t ch,
                                         const KeyboardState& keyboard);

// The shell-link hot key: virtual key in the low byte, modifier bits in the high byte; 0 for none.
std::uint16_t HotKeyWord(const CapturedHotKey& hotKey);

// The hot key as Qt and KDE write key sequences ("Ctrl+Alt+A", "Num+5", "Ctrl+Alt+PgUp"); empty for
// none and for keys such a list cannot hold.
std::string HotKeyPortableText(std::uint16_t hotKeyWord);

// The shortcut box: the wizard's one CapturedHotKey, plus what each physical key (keyId, e.g. its scan
// code) gave when it went down. At key up the key-down's code and character serve: a release can come
// after Shift was let go ("1" for "!") or after the keypad's Num Lock state changed, and some platforms
// send no character with a release at all.
class ShortcutKeyBox {
public:
    // onShown: clears the key code and the character key.
    void Reset();
    void KeyDown(int keyId, int vk, char32_t ch, const KeyboardState& keyboard);
    std::optional<std::string> KeyUp(int keyId, int vk, char32_t ch, const KeyboardState& keyboard);
    const CapturedHotKey& hotKey() const { return hotKey_; }

private:
    struct Pressed {
        int vk;
        char32_t ch;
    };

    CapturedHotKey hotKey_;
    std::map<int, Pressed> pressed_;
};

} // namespace keyloom::editor::tools
