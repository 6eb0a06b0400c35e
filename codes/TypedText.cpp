#include "codes/TypedText.h"

#include "codes/HostKeyTable.h"
#include "codes/KeyNameTable.h"
#include "codes/KeyNumberTable.h"
#include "codes/ModifierState.h"

namespace keyloom::codes {

namespace {

constexpr int kLeftShiftKey = 42;

// Capitals and the upper characters of the symbol keys.
bool NeedsShift(char32_t character) {
    const PhysicalKey* key = FindTypingKey(character);
    return key && static_cast<char32_t>(key->shifted) == character;
}

} // namespace

TypedText CodesForText(std::u32string_view text) {
    TypedText typed;
    const KeyBytes shiftDown = BytesForKeyNumber(kLeftShiftKey);
    const std::vector<std::uint8_t> press(shiftDown.span().begin(), shiftDown.span().end());
    const std::vector<std::uint8_t> release{kBreakPrefix, press.back()};
    bool shifted = false;
    const auto add = [&typed](const std::vector<std::uint8_t>& code) {
        typed.codes.push_back(code);
        typed.byteCount += static_cast<int>(code.size());
    };
    for (const char32_t character : text) {
        const auto keyNumber = KeyNumberForHostChar(character);
        if (!keyNumber) {
            if (typed.untypable.find(character) == std::u32string::npos) typed.untypable.push_back(character);
            continue;
        }
        if (NeedsShift(character) != shifted) {
            shifted = !shifted;
            add(shifted ? press : release);
        }
        const KeyBytes bytes = BytesForKeyNumber(*keyNumber);
        add(std::vector<std::uint8_t>(bytes.span().begin(), bytes.span().end()));
    }
    if (shifted) add(release);
    return typed;
}

} // namespace keyloom::codes
