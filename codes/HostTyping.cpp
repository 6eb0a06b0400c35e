/*
 * Answers two opposite questions about a host layout: which keystrokes type a character, and what
 * a given key types. For the first, BuildIndex walks the keys and levels in order of preference,
 * IndexOf keeps the results for every layout and Caps Lock state, and StrokesForCharacter searches
 * them, composing with dead keys where no single key will do. For the second, LegendOfKey reads
 * the layout directly, TypesHint words the result, and TypesHintOfCode first finds the key that
 * belongs to a code.
 */
#include "codes/HostTyping.h"

#include <unordered_map>
#include <vector>

namespace keyloom::codes {

namespace {

using layouts::HostLayout;
using layouts::Level;

// The keys Type Text may press, in the order it prefers them.
constexpr KeyBlock kTypingBlocks[] = {KeyBlock::Standard, KeyBlock::International};

// Every key and level of a layout that types, in the order of preference; dead keys apart.
struct TypingIndex {
    // Holds one keystroke per character, the most preferred.
    std::unordered_map<char32_t, Keystroke> direct;
    // In order of preference. The pointers come from the layout tables, which must live as long as
    // the index.
    std::vector<std::pair<Keystroke, const layouts::DeadKey*>> deadKeys;

    // Gives nullptr also when the character's one stored keystroke lies on the other side of
    // AltGr.
    const Keystroke* Direct(char32_t character, bool altGr) const {
        const auto found = direct.find(character);
        if (found == direct.end() || layouts::HasAltGr(found->second.level) != altGr) return nullptr;
        return &found->second;
    }
};

TypingIndex BuildIndex(const HostLayout& layout, bool capsLock) {
    TypingIndex index;
    // The nesting of these loops is the order of preference: AltGr or not, then block, then level,
    // then place in the key table. Since emplace keeps the first entry for a character, reordering
    // the loops changes which keys get pressed.
    for (const bool altGr : {false, true})
        for (const KeyBlock block : kTypingBlocks)
            for (const Level level : layouts::kLevels) {
                if (layouts::HasAltGr(level) != altGr) continue;
                for (const PhysicalKey& key : kPhysicalKeys) {
                    if (key.keyNumber == 0 || key.block != block) continue;
                    const layouts::Symbol symbol = layout.At(HostPositionOf(key), level, capsLock);
                    const Keystroke stroke{key.keyNumber, level};
                    if (symbol.character)
                        index.direct.emplace(symbol.character, stroke);
                    else if (symbol.dead)
                        index.deadKeys.emplace_back(stroke, symbol.dead);
                }
            }
    return index;
}

// Built once for every layout, with Caps Lock off and on.
const TypingIndex& IndexOf(const HostLayout& layout, bool capsLock) {
    // A function-local static, so the first call builds the indexes for all layouts and later
    // calls only read them.
    static const std::vector<TypingIndex> indexes = [] {
        std::vector<TypingIndex> all;
        for (const HostLayout& l : layouts::Layouts()) {
            all.push_back(BuildIndex(l, false));
            all.push_back(BuildIndex(l, true));
        }
        return all;
    }();
    // Pointer arithmetic, so layout must be an element of Layouts() itself and not a copy. Each
    // layout has two neighbouring entries: position 3 with Caps Lock on is entry 7.
    const auto position = static_cast<std::size_t>(&layout - layouts::Layouts().data());
    return indexes[2 * position + (capsLock ? 1 : 0)];
}

std::string LevelText(const layouts::Symbol& symbol, bool& dead) {
    dead = symbol.dead != nullptr;
    // A dead key without a legend character is shown by its name.
    if (symbol.dead)
        return symbol.dead->legend() ? Utf8(symbol.dead->legend()) : std::string(symbol.dead->name());
    return symbol.character ? Utf8(symbol.character) : std::string();
}

} // namespace

// Expects a valid code point and does not check for surrogates or values above 0x10FFFF. For
// example, U+20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& text, char32_t character) {
    const auto byte = [&text](char32_t value) { text.push_back(static_cast<char>(value)); };
    if (character < 0x80) {
        byte(character);
    } else if (character < 0x800) {
        byte(0xC0 | (character >> 6));
        byte(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        byte(0xE0 | (character >> 12));
        byte(0x80 | ((character >> 6) & 0x3F));
        byte(0x80 | (character & 0x3F));
    } else {
        byte(0xF0 | (character >> 18));
        byte(0x80 | ((character >> 12) & 0x3F));
        byte(0x80 | ((character >> 6) & 0x3F));
        byte(0x80 | (character & 0x3F));
    }
}

std::string Utf8(char32_t character) {
    std::string text;
    AppendUtf8(text, character);
    return text;
}

std::optional<CharacterStrokes> StrokesForCharacter(const HostLayout& layout, char32_t character,
                                                    bool capsLock) {
    // In a Symbol, 0 means that no character is typed, so there is nothing to search for.
    if (character == 0) return std::nullopt;
    const TypingIndex& index = IndexOf(layout, capsLock);
    // Without AltGr where it can, whose characters systems agree on least: a key of its own, then a
    // dead key; with AltGr the same.
    for (const bool altGr : {false, true}) {
        if (const Keystroke* stroke = index.Direct(character, altGr))
            return CharacterStrokes{{*stroke, {}}, 1};
        for (const auto& [deadStroke, dead] : index.deadKeys) {
            if (layouts::HasAltGr(deadStroke.level) != altGr) continue;
            // Each base is a character that this dead key turns into the wanted one. It counts
            // only if it has a key of its own, here on the same side of AltGr as the dead key.
            for (const char32_t base : dead->BasesFor(character)) {
                const auto found = index.direct.find(base);
                if (found != index.direct.end() && layouts::HasAltGr(found->second.level) == altGr)
                    return CharacterStrokes{{deadStroke, found->second}, 2};
            }
        }
    }
    // A dead key and its character at different levels.
    for (const auto& [deadStroke, dead] : index.deadKeys)
        for (const char32_t base : dead->BasesFor(character))
            if (const auto found = index.direct.find(base); found != index.direct.end())
                return CharacterStrokes{{deadStroke, found->second}, 2};
    return std::nullopt;
}

bool KeyLegend::empty() const {
    for (const std::string& t : text)
        if (!t.empty()) return false;
    return true;
}

KeyLegend LegendOfKey(const HostLayout& layout, int keyNumber) {
    KeyLegend legend;
    const PhysicalKey* key = FindPhysicalKey(keyNumber);
    if (!key) return legend;
    for (const Level level : layouts::kLevels) {
        // The level's value is the index, so the levels must stay within 0 to 3, and kLevelWords
        // in TypesHint must keep the same order.
        const auto at = static_cast<std::size_t>(level);
        legend.text[at] = LevelText(layout.At(HostPositionOf(*key), level), legend.dead[at]);
    }
    return legend;
}

std::string TypesHint(const HostLayout& layout, int keyNumber) {
    static constexpr std::string_view kLevelWords[] = {"", "Shift ", "AltGr ", "Shift+AltGr "};
    const KeyLegend legend = LegendOfKey(layout, keyNumber);
    std::string hint;
    for (const Level level : layouts::kLevels) {
        const auto at = static_cast<std::size_t>(level);
        // A level that types what the key types plain says nothing new.
        if (legend.text[at].empty() || (at > 0 && legend.text[at] == legend.text[0])) continue;
        const std::string shown = legend.text[at] == " " ? "space" : legend.text[at];
        hint += (hint.empty() ? "Types " : ", ") + std::string(kLevelWords[at]) + shown +
                (legend.dead[at] ? " (dead key)" : "");
    }
    return hint;
}

std::string TypesHintOfCode(const HostLayout& layout, std::span<const std::uint8_t> code) {
    const bool extended = code.size() == 2 && code[0] == 0xE0;
    // Also turns away an empty code, so code.back() below has a byte to read. A lone E0 has size 1
    // and is looked up as a plain code.
    if (code.size() != (extended ? 2u : 1u)) return {};
    for (const PhysicalKey& key : kPhysicalKeys)
        if (key.keyNumber != 0 && key.code == code.back() && (key.prefix != 0) == extended)
            return TypesHint(layout, key.keyNumber);
    return {};
}

} // namespace keyloom::codes
