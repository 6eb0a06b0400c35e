#pragma once

#include "codes/KeyboardTable.h"
#include "layouts/HostLayout.h"

#include <array>
#include <optional>
#include <span>
#include <string>

namespace keyloom::codes {

// Where the host layout tables find a key of the keyboard table.
constexpr layouts::KeyPosition HostPositionOf(const PhysicalKey& key) {
    return {key.scanCode, key.extended};
}

// One key typed at one level: Shift and AltGr (Right Alt) held as the level says.
struct Keystroke {
    int keyNumber = 0;
    layouts::Level level = layouts::Level::Plain;
    friend bool operator==(const Keystroke&, const Keystroke&) = default;
};

// The keys that type one character: its key, or a dead key and then the key of the character it
// composes with.
struct CharacterStrokes {
    std::array<Keystroke, 2> strokes{};
    int count = 0;
    std::span<const Keystroke> span() const { return {strokes.data(), static_cast<std::size_t>(count)}; }
};

// How a layout types the character where Caps Lock is as given: without AltGr where it can (its key,
// else a dead key and the character it composes with), then with AltGr the same way; among keys the
// main ones before the international ones, then fewer modifiers. The numeric keypad is never used, as
// on the US layout.
std::optional<CharacterStrokes> StrokesForCharacter(const layouts::HostLayout& layout, char32_t character,
                                                    bool capsLock = false);

// What a key types on a layout at each level, for the on-screen keyboard's captions: the character as
// UTF-8, or a dead key's accent; empty where the level types nothing.
struct KeyLegend {
    std::array<std::string, 4> text;
    std::array<bool, 4> dead{};
    const std::string& at(layouts::Level level) const { return text[static_cast<std::size_t>(level)]; }
    bool empty() const;
};
KeyLegend LegendOfKey(const layouts::HostLayout& layout, int keyNumber);
// The grid's and the keyboard's hint of what a key types there: "Types z, Shift Z, AltGr «", leaving
// out the levels that type what it types plain; empty for a key that types no character.
std::string TypesHint(const layouts::HostLayout& layout, int keyNumber);
// The same for a grid cell's key code (its one byte, or E0 and its byte).
std::string TypesHintOfCode(const layouts::HostLayout& layout, std::span<const std::uint8_t> code);

// A character as UTF-8.
std::string Utf8(char32_t character);
void AppendUtf8(std::string& text, char32_t character);

} // namespace keyloom::codes
