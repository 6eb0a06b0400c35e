#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace keyloom::layouts {

namespace data {
struct LayoutRow;
struct DeadKeyRow;
} // namespace data

// The modifiers a character needs: AltGr is the Right Alt key where the layout makes it one.
enum class Level : std::uint8_t { Plain = 0, Shift = 1, AltGr = 2, ShiftAltGr = 3 };
inline constexpr std::array<Level, 4> kLevels{Level::Plain, Level::Shift, Level::AltGr, Level::ShiftAltGr};
constexpr bool HasShift(Level level) {
    return (static_cast<int>(level) & 1) != 0;
}
constexpr bool HasAltGr(Level level) {
    return static_cast<int>(level) >= 2;
}
constexpr Level LevelWith(bool shift, bool altGr) {
    return static_cast<Level>((altGr ? 2 : 0) + (shift ? 1 : 0));
}

// A key of the host keyboard by its set-1 scan code, as the keyboard table numbers keys.
struct KeyPosition {
    std::uint8_t scanCode = 0;
    bool extended = false;
    friend bool operator==(const KeyPosition&, const KeyPosition&) = default;
};

// A key that types nothing by itself and changes the character typed after it.
class DeadKey {
public:
    explicit DeadKey(const data::DeadKeyRow& row) : row_(&row) {}
    // xkeyboard-config's name without "dead_": "circumflex", "acute".
    std::string_view name() const;
    // The accent alone, as a key's caption shows it; 0 when it has none.
    char32_t legend() const;
    // What the dead key and then base type together; 0 when they compose nothing.
    char32_t Compose(char32_t base) const;
    // The characters that compose result after this dead key, space first where it is one.
    std::vector<char32_t> BasesFor(char32_t result) const;

private:
    const data::DeadKeyRow* row_;
};

// What a key types at a level: a character, a dead key, or nothing.
struct Symbol {
    char32_t character = 0;
    const DeadKey* dead = nullptr;
    bool empty() const { return character == 0 && dead == nullptr; }
    friend bool operator==(const Symbol&, const Symbol&) = default;
};

// One keyboard layout of the computer a keypad is plugged into, as xkeyboard-config defines it.
class HostLayout {
public:
    explicit HostLayout(const data::LayoutRow& row) : row_(&row) {}
    // xkeyboard-config's name: "us", "de", "ch(fr)", "de(mac)".
    std::string_view name() const;
    std::string_view description() const;
    // One of the few layouts a macro is compared against, to warn where it types otherwise there.
    bool common() const;
    // Right Alt is AltGr; without it the AltGr levels type nothing.
    bool altGr() const;
    // Where Windows' layout of this name is known to type otherwise on its AltGr levels, and in what its
    // dead keys compose; empty when nothing is known.
    std::string_view windowsAltGrNote() const;
    std::string_view windowsDeadKeyNote() const;

    // What the key types at the level, with Caps Lock on or off; nothing for a key no layout types with.
    Symbol At(KeyPosition key, Level level, bool capsLock = false) const;
    // The key's AltGr levels type nothing in Windows' layout of this name.
    bool AltGrMissingOnWindows(KeyPosition key) const;

    friend bool operator==(const HostLayout& a, const HostLayout& b) { return a.row_ == b.row_; }

private:
    const data::LayoutRow* row_;
};

inline constexpr std::string_view kDefaultLayoutName = "us";

// Every layout, in the order of the tables.
std::span<const HostLayout> Layouts();
// The layout of that exact name, or nullptr.
const HostLayout* FindLayout(std::string_view name);
// The US layout, which a definition that names none is for.
const HostLayout& DefaultLayout();
// The layout of that name; the US layout for an empty name or one the tables do not have.
const HostLayout& LayoutOrDefault(std::string_view name);
// The keys any layout types with, in the keyboard table's order.
std::span<const KeyPosition> TypingKeys();
// A key and the character its plain level types, as a browser's layout map tells them.
struct KeyCharacter {
    KeyPosition key;
    char32_t character = 0;
};
// The layout whose plain level types those characters on those keys (a dead key by its accent): the one
// that agrees on the most of them, provided it agrees on nine in ten; preferred where it agrees as well,
// then a layout before its variants. nullptr when none agrees well enough.
const HostLayout* LayoutTyping(std::span<const KeyCharacter> keys, const HostLayout* preferred = nullptr);
// What the tables were made from: "xkeyboard-config 2.35.1".
std::string_view TablesSource();

} // namespace keyloom::layouts
