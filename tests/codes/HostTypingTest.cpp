/*
 * Checks what host layouts type, in both directions. One way leads from a key number or code bytes
 * to the texts on that key and the hint built from them; the other leads from a character to the
 * keystrokes that produce it. Both use key numbers for the physical key and Level for the
 * modifiers held with it. The tests fetch their layouts by name through one helper.
 */
#include "codes/HostTyping.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace keyloom::codes {
namespace {

using layouts::Level;

// Throws on an unknown name because it has to return a reference, and the ASSERT macros work only
// in functions that return void. GoogleTest reports the exception as a failure of the running
// test.
const layouts::HostLayout& Layout(std::string_view name) {
    const layouts::HostLayout* layout = layouts::FindLayout(name);
    if (!layout) throw std::runtime_error("no layout " + std::string(name));
    return *layout;
}

// What the on-screen keyboard shows on a key, by key number, and the hint beside it.
TEST(HostTyping, KeysShowWhatTheyTypeOnTheLayout) {
    // Texts and dead flags are indexed by the value of Level: plain, Shift, AltGr, Shift+AltGr. An
    // initializer of {true} therefore marks only the plain level as dead, and {} marks none.
    struct LegendCase {
        std::string_view layout;
        int keyNumber;
        std::array<std::string_view, 4> text;
        std::array<bool, 4> dead;
        std::string_view hint;
    };
    const LegendCase cases[] = {
        {"us", 30, {"a", "A", "", ""}, {}, "Types a, Shift A"},
        {"de", 21, {"z", "Z", "\u2190", "\u00a5"}, {}, "Types z, Shift Z, AltGr \u2190, Shift+AltGr \u00a5"},
        {"de",
         41,
         {"^", "\u00b0", "\u2032", "\u2033"},
         {true},
         "Types ^ (dead key), Shift \u00b0, AltGr \u2032, Shift+AltGr \u2033"},
        {"fr", 2, {"&", "1", "\u00b9", "\u00a1"}, {}, "Types &, Shift 1, AltGr \u00b9, Shift+AltGr \u00a1"},
        {"us", 57, {" ", " ", "", ""}, {}, "Types space"},
        {"de", 59, {"", "", "", ""}, {}, ""},  // F1
        {"de", 150, {"", "", "", ""}, {}, ""}, // an LED command
    };
    for (const LegendCase& c : cases) {
        const KeyLegend legend = LegendOfKey(Layout(c.layout), c.keyNumber);
        for (const Level level : layouts::kLevels) {
            const auto at = static_cast<std::size_t>(level);
            EXPECT_EQ(legend.at(level), c.text[at]) << c.layout << " " << c.keyNumber << " level " << at;
            EXPECT_EQ(legend.dead[at], c.dead[at]) << c.layout << " " << c.keyNumber << " level " << at;
        }
        // Plain and Shift decide whether a legend is empty; a key that types nothing on either
        // counts as empty.
        EXPECT_EQ(legend.empty(), c.text[0].empty() && c.text[1].empty());
        // A level that types nothing is left out of the hint. So is a Shift level that repeats the
        // plain one: the space bar types " " on both, yet its hint is just "Types space".
        EXPECT_EQ(TypesHint(Layout(c.layout), c.keyNumber), c.hint);
    }
}

// The grid's cells hold codes: the hint finds their key.
TEST(HostTyping, GridCellsHintWhatTheirKeyTypes) {
    // 0x35 is the code of key number 21, so on the German layout it must give the same hint as
    // that number does above. A release code and a byte that is no code give an empty hint.
    const std::uint8_t y[] = {0x35}, slash[] = {0xE0, 0x4A}, shiftUp[] = {0xF0, 0x12}, none[] = {0x96};
    EXPECT_EQ(TypesHintOfCode(Layout("de"), y), "Types z, Shift Z, AltGr \u2190, Shift+AltGr \u00a5");
    EXPECT_EQ(TypesHintOfCode(Layout("de"), slash), "Types /");
    EXPECT_EQ(TypesHintOfCode(Layout("de"), shiftUp), "");
    EXPECT_EQ(TypesHintOfCode(Layout("de"), none), "");
}

TEST(HostTyping, CharactersTakeTheSurestKeys) {
    // Strokes are listed in the order they are pressed: on the German layout U+00EA is the dead
    // key 41, then key 18. An empty list means the layout cannot type the character.
    struct StrokeCase {
        std::string_view layout;
        char32_t character;
        std::vector<Keystroke> strokes;
        bool capsLock = false;
    };
    const StrokeCase cases[] = {
        // US: the main keys before the 102nd key, which types < and > on the US layout as well.
        {"us", U'<', {{51, Level::Shift}}},
        {"de", U'<', {{125, Level::Plain}}},
        {"de", U'@', {{16, Level::AltGr}}},
        {"de", U'\u00ea', {{41, Level::Plain}, {18, Level::Plain}}},
        // Brazilian: the key of its own rather than AltGr+Q.
        {"br", U'/', {{119, Level::Plain}}},
        {"fr", U'\u00c9', {{3, Level::Plain}}, true},
        {"us", U'\u00e9', {}},
        {"us", U'\0', {}},
    };
    for (const StrokeCase& c : cases) {
        // Caps Lock is part of the question, since it changes which keys are needed: with it on,
        // the French U+00C9 is key 3 without Shift.
        const auto strokes = StrokesForCharacter(Layout(c.layout), c.character, c.capsLock);
        // A missing result becomes an empty vector, so one comparison serves both kinds of case.
        const std::vector<Keystroke> found =
            strokes ? std::vector<Keystroke>(strokes->span().begin(), strokes->span().end())
                    : std::vector<Keystroke>{};
        EXPECT_EQ(found, c.strokes) << c.layout << " U+" << std::hex << static_cast<unsigned>(c.character);
    }
}

} // namespace
} // namespace keyloom::codes
