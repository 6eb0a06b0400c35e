#include "codes/TypedText.h"

#include "codes/HostKeyTable.h"
#include "codes/KeyNameTable.h"
#include "codes/KeyNumberTable.h"
#include "codes/ModifierState.h"

namespace keyloom::codes {

namespace {

// The characters of the US layout that need Shift besides the capitals.
constexpr std::u32string_view kShiftedSymbols = U"~!@#$%^&*()_+{}|:\"<>?";
constexpr int kLeftShiftKey = 42;

bool NeedsShift(char32_t character) {
    return (character >= U'A' && character <= U'Z') ||
           kShiftedSymbols.find(character) != std::u32string_view::npos;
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
