#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::codes {

// The codes that type a phrase on a US keyboard, one code (one grid cell) per entry: each character's
// key, with left Shift pressed before and released after each run of capitals and symbols.
struct TypedText {
    std::vector<std::vector<std::uint8_t>> codes;
    int byteCount = 0;
    // The characters no key types, each once, in the order of the phrase.
    std::u32string untypable;
};

TypedText CodesForText(std::u32string_view text);

} // namespace keyloom::codes
