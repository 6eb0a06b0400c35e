#include "codes/TypedText.h"

#include "codes/HostTyping.h"
#include "codes/KeyNameTable.h"
#include "codes/KeyNumberTable.h"

namespace keyloom::codes {

namespace {

constexpr int kLeftShiftKey = 42;
constexpr int kRightAltKey = 90;

std::vector<std::uint8_t> Press(int keyNumber) {
    const KeyBytes bytes = BytesForKeyNumber(keyNumber);
    return {bytes.span().begin(), bytes.span().end()};
}

// A break code is the make code with the break prefix before its last byte.
std::vector<std::uint8_t> Release(int keyNumber) {
    std::vector<std::uint8_t> bytes = Press(keyNumber);
    bytes.insert(bytes.end() - 1, kBreakPrefix);
    return bytes;
}

bool IsShift(const ModifierKey& key) {
    return (key.flag & modifier::AnyShift) != 0;
}

bool IsAltGr(const ModifierKey& key) {
    return key.flag == modifier::RightAlt;
}

} // namespace

TypedText CodesForText(std::u32string_view text, ModifierState held, const layouts::HostLayout& layout) {
    TypedText typed;
    const auto add = [&typed](const std::vector<std::uint8_t>& code) {
        typed.codes.push_back(code);
        typed.byteCount += static_cast<int>(code.size());
    };
    const bool capsLock = (held & modifier::CapsLock) != 0;
    ModifierState down = held & ~modifier::CapsLock;
    const auto releaseWhere = [&](auto&& which) {
        for (const ModifierKey& key : ModifierKeys)
            if ((down & key.flag) && which(key)) {
                add(Release(key.keyNumber));
                down &= ~key.flag;
            }
    };
    // Shift and AltGr as a key's level needs them.
    const auto hold = [&](bool wanted, ModifierState any, int keyNumber, auto&& isIt) {
        if (!wanted) {
            releaseWhere(isIt);
        } else if (!(down & any)) {
            add(Press(keyNumber));
            down |= FindModifierKeyByNumber(keyNumber)->flag;
        }
    };
    bool started = false;
    for (const char32_t character : text) {
        const auto strokes = StrokesForCharacter(layout, character, capsLock);
        if (!strokes) {
            if (typed.untypable.find(character) == std::u32string::npos) typed.untypable.push_back(character);
            continue;
        }
        if (!started) {
            // A held Ctrl, Alt or Win would turn the keys into shortcuts.
            releaseWhere([](const ModifierKey& key) { return !IsShift(key); });
            started = true;
        }
        for (const Keystroke& stroke : strokes->span()) {
            hold(layouts::HasShift(stroke.level), modifier::AnyShift, kLeftShiftKey, IsShift);
            hold(layouts::HasAltGr(stroke.level), modifier::RightAlt, kRightAltKey, IsAltGr);
            add(Press(stroke.keyNumber));
        }
    }
    if (!started) return typed;
    // Back to the keys that were down before the phrase: first what is down too many, then the rest.
    releaseWhere([held](const ModifierKey& key) { return !(held & key.flag); });
    for (const ModifierKey& key : ModifierKeys)
        if ((held & key.flag) && !(down & key.flag)) add(Press(key.keyNumber));
    return typed;
}

} // namespace keyloom::codes
