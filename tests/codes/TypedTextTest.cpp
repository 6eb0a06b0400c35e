#include "codes/TypedText.h"
#include "codes/MacroDecoder.h"

#include "tests/codes/HexBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace keyloom::codes {
namespace {

std::vector<std::uint8_t> Joined(const TypedText& typed) {
    std::vector<std::uint8_t> bytes;
    for (const auto& code : typed.codes)
        bytes.insert(bytes.end(), code.begin(), code.end());
    return bytes;
}

struct PhraseCase {
    std::u32string_view text;
    std::string_view bytes;
    std::u32string_view untypable;
};

TEST(TypedText, PhrasesBecomeTheirCodesWithShiftAroundRuns) {
    const PhraseCase cases[] = {
        {U"ab", "1c 32", U""},
        {U"Hi!", "12 33 f0 12 43 12 16 f0 12", U""},
        {U"OK?", "12 44 42 4a f0 12", U""},
        {U"a-b_c", "1c 4e 32 12 4e f0 12 21", U""},
        {U" 1~`", "29 16 12 0e f0 12 0e", U""},
        {U"", "", U""},
        {U"café ß", "21 1c 2b 29", U"éß"},
        {U"é\té", "", U"é\t"},
    };
    for (const PhraseCase& c : cases) {
        const TypedText typed = CodesForText(c.text);
        const auto expected = HexBytes(c.bytes);
        EXPECT_EQ(Joined(typed), expected) << std::string(c.bytes);
        EXPECT_EQ(typed.byteCount, static_cast<int>(expected.size()));
        EXPECT_EQ(typed.untypable, c.untypable);
    }
}

// Every printable character types back as itself: the decoder names each key cell after the character
// that the Shift state around it types.
TEST(TypedText, EveryPrintableCharacterDecodesToItself) {
    for (char32_t character = U'!'; character <= U'~'; ++character) {
        const TypedText typed = CodesForText(std::u32string(1, character));
        ASSERT_TRUE(typed.untypable.empty()) << static_cast<char>(character);
        const auto bytes = Joined(typed);
        MacroDecoder decoder;
        ASSERT_EQ(decoder.Decode(bytes), static_cast<int>(bytes.size()));
        const int keyCell = typed.codes.size() == 1 ? 0 : 1;
        EXPECT_EQ(decoder.CellText(keyCell, false), std::string(1, static_cast<char>(character)));
        EXPECT_EQ(decoder.ModifiersAtCell(decoder.CellCount() - 1), modifier::None)
            << static_cast<char>(character);
    }
}

} // namespace
} // namespace keyloom::codes
