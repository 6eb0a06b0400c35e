#include "codes/TypedText.h"
#include "codes/MacroDecoder.h"

#include "tests/codes/HexBytes.h"

#include <gtest/gtest.h>

#include <stdexcept>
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

// Whatever is down where the codes go, the phrase types as written, no key is typed under Ctrl, Alt or
// Win, and the codes after it see the same keys down as before.
TEST(TypedText, PhraseTypesAsWrittenWhateverIsDownAndRestoresIt) {
    struct HeldCase {
        const char* name;
        std::string_view before; // codes that leave the keys down
        std::string_view typed;  // the codes "aB1!" adds behind them
    };
    const HeldCase cases[] = {
        {"nothing", "", "1c 12 32 f0 12 16 12 16 f0 12"},
        {"left Shift", "12", "f0 12 1c 12 32 f0 12 16 12 16"},
        {"right Shift", "59", "f0 59 1c 12 32 f0 12 16 12 16 f0 12 59"},
        {"both Shifts", "12 59", "f0 12 f0 59 1c 12 32 f0 12 16 12 16 59"},
        {"Caps Lock", "58", "12 1c f0 12 32 16 12 16 f0 12"},
        {"Caps Lock and Shift", "58 12", "1c f0 12 32 16 12 16"},
        {"Ctrl and right Alt", "14 e0 11", "f0 14 e0 f0 11 1c 12 32 f0 12 16 12 16 f0 12 14 e0 11"},
    };
    const std::u32string_view phrase = U"aB1!";
    for (const HeldCase& c : cases) {
        const auto before = HexBytes(c.before);
        MacroDecoder decoder;
        decoder.Decode(before);
        const ModifierState held =
            before.empty() ? modifier::None : decoder.ModifiersAtCell(decoder.CellCount() - 1);
        const TypedText typed = CodesForText(phrase, held);
        EXPECT_EQ(Joined(typed), HexBytes(c.typed)) << c.name;

        auto bytes = before;
        const auto added = Joined(typed);
        bytes.insert(bytes.end(), added.begin(), added.end());
        ASSERT_EQ(decoder.Decode(bytes), static_cast<int>(bytes.size())) << c.name;
        std::string shown;
        for (const MacroCell& cell : decoder.Cells())
            if (cell.name.size() == 1) {
                shown += cell.name;
                EXPECT_EQ(cell.modifiers & ~(modifier::AnyShift | modifier::CapsLock), modifier::None)
                    << c.name;
            }
        EXPECT_EQ(shown, "aB1!") << c.name;
        EXPECT_EQ(decoder.ModifiersAtCell(decoder.CellCount() - 1), held) << c.name;
    }
}

const layouts::HostLayout& Layout(std::string_view name) {
    const layouts::HostLayout* layout = layouts::FindLayout(name);
    if (!layout) throw std::runtime_error("no layout " + std::string(name));
    return *layout;
}

// Hand-checked per layout family: each character's key where that layout has it, Shift and Right Alt
// (AltGr) around the runs that need them, a dead key before the character it composes with.
TEST(TypedText, EachLayoutTypesWithItsOwnKeys) {
    struct LayoutCase {
        std::string_view layout;
        std::u32string_view text;
        std::string_view bytes;
        ModifierState held = modifier::None;
    };
    const LayoutCase cases[] = {
        {"de", U"Gr\u00fc\u00dfe, Yvonne! \u20ac5 @home",
         "12 34 f0 12 2d 54 4e 24 41 29 12 1a f0 12 2a 44 31 31 24 12 16 f0 12 29 "
         "e0 11 24 e0 f0 11 2e 29 e0 11 15 e0 f0 11 33 44 3a 24"},
        {"de", U"zy()=", "35 1a 12 3e 46 45 f0 12"},
        {"de", U"<>|", "61 12 61 f0 12 e0 11 61 e0 f0 11"},
        {"de", U"^\u00ea", "0e 29 0e 24"},
        {"fr", U"aq1&", "15 1c 12 16 f0 12 16"},
        {"fr", U"\u00e9@", "1e e0 11 45 e0 f0 11"},
        {"gb", U"@\"\u00a3#", "12 52 1e 26 f0 12 5d"},
        {"se", U"\u00e5\u00c5", "54 12 54 f0 12"},
        {"ch", U"\u00fc\u00e8", "54 12 54 f0 12"},
        {"ch(fr)", U"\u00e8\u00fc", "54 12 54 f0 12"},
        {"br", U"/?", "51 12 51 f0 12"},
        // A dead key rather than AltGr, whose characters systems agree on least.
        {"us(intl)", U"'\u00e1\u00fc", "52 29 52 1c 12 52 f0 12 3c"},
        // Caps Lock on: the key's Shift level types the small letter.
        {"de", U"\u00fcA", "12 54 f0 12 1c", modifier::CapsLock},
        // A held AltGr is let go for the plain characters and pressed again for the others.
        {"de", U"a\u20ac", "e0 f0 11 1c e0 11 24", modifier::RightAlt},
    };
    for (const LayoutCase& c : cases) {
        const TypedText typed = CodesForText(c.text, c.held, Layout(c.layout));
        EXPECT_EQ(Joined(typed), HexBytes(c.bytes)) << c.layout << " " << c.bytes;
        EXPECT_TRUE(typed.untypable.empty()) << c.layout;
    }
}

// A character no key of the layout types, not even with a dead key, is named as on the US layout.
TEST(TypedText, CharactersTheLayoutLacksAreNamed) {
    const TypedText typed = CodesForText(U"a\u0436\u00f1\u0436", modifier::None, Layout("de"));
    EXPECT_EQ(Joined(typed), HexBytes("1c"));
    EXPECT_EQ(typed.untypable, U"\u0436\u00f1");
}

TEST(TypedText, NothingTypableLeavesTheHeldKeysAlone) {
    const TypedText typed = CodesForText(U"\u00e9", modifier::LeftCtrl | modifier::LeftShift);
    EXPECT_TRUE(typed.codes.empty());
    EXPECT_EQ(typed.untypable, U"\u00e9");
}

} // namespace
} // namespace keyloom::codes
