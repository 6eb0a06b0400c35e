#pragma once

#include "codes/ModifierState.h"
#include "layouts/HostLayout.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::codes {

// The codes that type a phrase on a host keyboard layout, one code (one grid cell) per entry: each
// character's key (or a dead key and then the key it composes with), with left Shift pressed before and
// released after each run of capitals and symbols, and Right Alt likewise around a run of AltGr
// characters.
struct TypedText {
    std::vector<std::vector<std::uint8_t>> codes;
    int byteCount = 0;
    // The characters no key types, each once, in the order of the phrase.
    std::u32string untypable;
};

// held: the modifiers down and Caps Lock where the codes go. Held Ctrl, Alt and Win keys are released
// before the phrase, Shift where a character needs it up, and all of them are pressed again after it,
// so the phrase types as written and the codes behind it still see the keys they saw. With Caps Lock on,
// each key is taken at the level that types the character under Caps Lock.
TypedText CodesForText(std::u32string_view text, ModifierState held = modifier::None,
                       const layouts::HostLayout& layout = layouts::DefaultLayout());

} // namespace keyloom::codes
