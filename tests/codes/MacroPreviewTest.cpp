/*
 * Checks the preview of a macro: what text its bytes leave in a text box, at what time each code
 * plays, and which warnings go with it. Most tests pass a hex string through Preview, which turns
 * it into bytes, looks the layout up by name and calls PreviewMacro, then compare the text,
 * events, total time or warnings that come back. The first test goes the other way round: it
 * collects what a layout can type, has CodesForText turn that into codes, and expects the preview
 * to give the same phrase back. The tests share no state, so they can run in any order.
 */
#include "codes/MacroPreview.h"

#include "codes/HostTyping.h"
#include "codes/TypedText.h"

#include "tests/codes/HexBytes.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace keyloom::codes {
namespace {

using layouts::HostLayout;
using layouts::Level;

// A name that FindLayout does not know gives null, which becomes an exception here, so a mistyped
// layout name ends the test with that name in the message and no null pointer is dereferenced.
const HostLayout& Layout(std::string_view name) {
    const HostLayout* layout = layouts::FindLayout(name);
    if (!layout) throw std::runtime_error("no layout " + std::string(name));
    return *layout;
}

// The defaults matter to the expected values below: with 2 ms pacing, events that follow one
// another stand 2 ms apart unless a test passes another pacing.
MacroPreview Preview(std::string_view hex, std::string_view layout = "us", LevelPlay play = LevelPlay::Macro,
                     int pacingMs = 2) {
    const std::vector<std::uint8_t> bytes = HexBytes(hex);
    return PreviewMacro({bytes, play, pacingMs}, Layout(layout));
}

std::string Utf8Of(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text)
        AppendUtf8(out, c);
    return out;
}

// Every character a layout types by a key of its own (the keypad aside, as Type Text leaves it), and
// some it types with each of its dead keys.
std::u32string TypableCharacters(const HostLayout& layout) {
    // Two strings, so that the characters with a key of their own come first. Each is kept free of
    // duplicates by itself, but a character can stand in both, as when a layout has a key for it
    // and also composes it. That does no harm, because the expected text is built from the same
    // phrase.
    std::u32string direct, composed;
    for (const PhysicalKey& key : kPhysicalKeys) {
        if (key.keyNumber == 0 || (key.block != KeyBlock::Standard && key.block != KeyBlock::International))
            continue;
        for (const Level level : layouts::kLevels) {
            const layouts::Symbol symbol = layout.At(HostPositionOf(key), level);
            // A zero character means that the key types none at this level, and find drops one
            // that an earlier key or level already gave.
            if (symbol.character && direct.find(symbol.character) == std::u32string::npos)
                direct += symbol.character;
            // A dead key is tried with seven bases, the space among them. A result counts only if
            // it is not zero, which stands for no composition, and if StrokesForCharacter finds
            // strokes for it on this layout.
            if (!symbol.dead) continue;
            for (const char32_t base : {U'a', U'E', U'o', U' ', U'n', U'c', U'z'})
                if (const char32_t c = symbol.dead->Compose(base);
                    c && StrokesForCharacter(layout, c) && composed.find(c) == std::u32string::npos)
                    composed += c;
        }
    }
    return direct + composed;
}

// Type Text and then the preview give back the phrase, on every layout, with Caps Lock off and on (where
// Caps Lock turns a character into another, as ſ into S, none types the first: it is named).
TEST(MacroPreview, TypedTextComesBackOnEveryLayout) {
    for (const HostLayout& layout : layouts::Layouts()) {
        const std::u32string phrase = TypableCharacters(layout);
        // Without this floor a layout that gave an empty phrase would pass, since an empty text
        // comes back as itself.
        ASSERT_GT(phrase.size(), 60u) << layout.name();
        for (const bool capsLock : {false, true}) {
            const ModifierState held = capsLock ? modifier::CapsLock : modifier::None;
            const TypedText typed = CodesForText(phrase, held, layout);
            // With Caps Lock off nothing may be untypable, as the phrase was built from this
            // layout's own keys. With it on, up to four characters may be, and they must be listed
            // in untypable to be left out of the expected text.
            EXPECT_LE(typed.untypable.size(), capsLock ? 4u : 0u) << layout.name();
            std::u32string expected;
            for (const char32_t c : phrase)
                if (typed.untypable.find(c) == std::u32string::npos) expected += c;

            std::vector<std::uint8_t> bytes;
            // CodesForText was told that Caps Lock is on, while the preview begins with it off.
            // The macro therefore has to press it first, or letters would come back in the wrong
            // case.
            if (capsLock) bytes.push_back(kCapsLockCode);
            for (const auto& code : typed.codes)
                bytes.insert(bytes.end(), code.begin(), code.end());
            EXPECT_EQ(PreviewMacro({bytes}, layout).text, Utf8Of(expected))
                << layout.name() << (capsLock ? " with Caps Lock" : "");
        }
    }
}

TEST(MacroPreview, TimelineNamesEveryCodeAtItsTime) {
    // Shift, a, Shift up, a delay of 200 ms, a left click, a move, LED 1 on, Vol +, at 2 ms pacing.
    const MacroPreview preview = Preview("12 1c f0 12 e2 01 32 e0 61 90 0a e2 05 e0 32");
    // The times follow from the pacing: Shift, a and Shift up take 2 ms each, so the delay starts
    // at 6 and the click comes at 206, with no pacing added to the delay. The click and the move
    // bring the time to 210, where the LED and the volume key both stand because the LED code
    // takes no time.
    struct Expected {
        int atMs;
        PreviewEventKind kind;
        std::string_view name;
        std::string_view typed;
    };
    const Expected expected[] = {
        {0, PreviewEventKind::KeyDown, "L Shift", ""},      {2, PreviewEventKind::KeyPress, "a", "A"},
        {4, PreviewEventKind::KeyUp, "L Shift", ""},        {6, PreviewEventKind::Delay, "200 ms", ""},
        {206, PreviewEventKind::MouseClick, "L Click", ""}, {208, PreviewEventKind::MouseMove, "X+ 10", ""},
        {210, PreviewEventKind::Led, "LED1 On", ""},        {210, PreviewEventKind::Media, "Vol +", ""},
    };
    // The sizes must agree before the loop, which indexes both lists; ASSERT leaves the test where
    // EXPECT would go on and read past the end.
    ASSERT_EQ(preview.events.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(preview.events[i].atMs, expected[i].atMs) << i;
        EXPECT_EQ(preview.events[i].kind, expected[i].kind) << i;
        EXPECT_EQ(preview.events[i].name, expected[i].name) << i;
        EXPECT_EQ(preview.events[i].typed, expected[i].typed) << i;
    }
    // The last code counts too: Vol + starts at 210 and its 2 ms make 212.
    EXPECT_EQ(preview.totalMs, 212);
    EXPECT_EQ(preview.text, "A");
    // Only French is named, since it has Q on the key that types A here. The whole list is
    // compared, so a warning too many fails as well.
    EXPECT_EQ(preview.warnings, std::vector<std::string>{"On French it types \"Q\"."});

    // Two key presses with no pacing take no time, and at 20 ms each they take 40.
    EXPECT_EQ(Preview("1c 32", "us", LevelPlay::Macro, 0).totalMs, 0);
    EXPECT_EQ(Preview("1c 32", "us", LevelPlay::Macro, 20).totalMs, 40);
    EXPECT_EQ(Preview("").events.size(), 0u);
}

TEST(MacroPreview, TextIsWhatATextBoxHoldsAfterIt) {
    struct TextCase {
        std::string_view bytes;
        std::string_view layout;
        std::string_view text;
    };
    const TextCase cases[] = {
        {"1c 32 66 21", "us", "ac"},             // Backspace takes the b back
        {"1c 5a 0d 32 e0 5a", "us", "a\n\tb\n"}, // Enter, Tab and keypad Enter
        {"14 21 f0 14 1c", "us", "a"},           // Ctrl+c is a shortcut
        {"e0 11 15 e0 f0 11", "us", ""},         // Right Alt is Alt on the US layout
        {"e0 11 15 e0 f0 11", "de", "@"},        // and AltGr on the German one
        {"35 1a", "de", "zy"},
        {"0e 24 0e 29 0e 0e", "de", "\u00ea^^"}, // dead circumflex, then e, space, itself
        {"0e 15", "de", "^q"},                   // composing nothing
        {"e0 f0 75 1c", "us", "a"},              // the release of an extended key
        {"6c 71", "de", "7,"},                   // the keypad with Num Lock on
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(Preview(c.bytes, c.layout).text, c.text) << c.bytes << " on " << c.layout;
    const MacroPreview shortcut = Preview("14 21 f0 14");
    // Ctrl down, c, Ctrl up. The note belongs to the press in the middle, so the count is checked
    // before that event is read.
    ASSERT_EQ(shortcut.events.size(), 3u);
    EXPECT_EQ(shortcut.events[1].note, "shortcut Ctrl+c");
    EXPECT_EQ(Preview("1c 66").events[1].erases, 1);
}

// Each warning, and only where it belongs.
TEST(MacroPreview, WarningsSayWhatTheComputerWillNotExpect) {
    struct WarningCase {
        std::string_view bytes;
        std::string_view layout;
        LevelPlay play;
        std::vector<std::string_view> warnings;
    };
    // Lists are compared whole and in order. In "32 58 23 58" the first key takes 2 ms, so Caps
    // Lock falls at 2 ms, and the second 58 turns it off again, which is why no warning says it is
    // left on. A space types the same either way, so "58 29 58" gives none at all. Positions count
    // from 1: in "32 96 1b" the byte 96 is at position 2.
    const WarningCase cases[] = {
        {"12 32",
         "us",
         LevelPlay::Macro,
         {"Still held down when the macro ends: L Shift. The computer keeps it held until the keypad sends "
          "its release."}},
        {"23 32",
         "us",
         LevelPlay::Literal,
         {"Still held down when the macro ends: d, b. The computer keeps them held until the keypad sends "
          "their release."}},
        {"12", "us", LevelPlay::HeldAsKey, {}},
        {"32 58 23 58",
         "us",
         LevelPlay::Macro,
         {"Caps Lock, pressed at 2 ms, changes what the keys after it type (shown with Caps Lock off before "
          "the macro)."}},
        {"58 29 58", "us", LevelPlay::Macro, {}},
        {"58 29", "us", LevelPlay::Macro, {"Caps Lock is left on after the macro."}},
        {"35",
         "de",
         LevelPlay::Macro,
         {"On English (US) it types \"y\".", "On English (UK) it types \"y\".", "On French it types \"y\".",
          "On Spanish it types \"y\".", "On Italian it types \"y\"."}},
        {"e0 11 15 e0 f0 11",
         "de",
         LevelPlay::Macro,
         {"@ needs AltGr (Right Alt), the level where Linux, Windows and macOS differ most.",
          "On English (US) it types nothing.", "On French it types \"\u00e6\"."}},
        // » (AltGr+Y) is not on Windows' German layout.
        {"e0 11 1a 24 e0 f0 11",
         "de",
         LevelPlay::Macro,
         {"\u00bb and \u20ac need AltGr (Right Alt), the level where Linux, Windows and macOS differ most.",
          "On Windows \u00bb types nothing: Windows' German layout has AltGr characters only on Q, E, M, 2, "
          "3, 7, 8, 9, 0, \u00df, + and <.",
          "On English (US) it types nothing.", "On English (UK) it types \"\u00abe\".",
          "On French it types \"\u0142\u20ac\".", "On Spanish it types \"\u00ab\u20ac\".",
          "On Italian it types \"\u00ab\u20ac\"."}},
        {"32 96 1b",
         "us",
         LevelPlay::Macro,
         {"The byte 96 at position 2 is no code: the preview stops there."}},
        {"0e",
         "de",
         LevelPlay::Macro,
         {"The macro ends with the dead key ^: the computer puts it on the next character typed."}},
        {"0e 15",
         "de",
         LevelPlay::Macro,
         {"A dead key followed by q composes nothing: shown as the accent and the character, which systems "
          "handle differently.",
          "On English (US) it types \"`q\".", "On English (UK) it types \"`q\".",
          "On French it types \"\u00b2a\".", "On Spanish it types \"\u00baq\".",
          "On Italian it types \"\\q\"."}},
        {"52 21",
         "us(intl)",
         LevelPlay::Macro,
         {"On Windows: Windows' US-International types \u00e7 for ' then c, where this compose table gives "
          "\u0107.",
          "On English (US) it types \"'c\".", "On English (UK) it types \"'c\".",
          "On German it types \"\u00e4c\".", "On French it types \"\u00f9c\".",
          "On Italian it types \"\u00e0c\"."}},
    };
    for (const WarningCase& c : cases) {
        const MacroPreview preview = Preview(c.bytes, c.layout, c.play);
        EXPECT_EQ(preview.warnings, std::vector<std::string>(c.warnings.begin(), c.warnings.end()))
            << c.bytes << " on " << c.layout;
    }
}

// A lone key is held while the keypad key is, and let go with it.
TEST(MacroPreview, ALevelHeldAsOneKeyComesUpWhenTheKeypadKeyIsLetGo) {
    // The keys come up in the reverse of the order they went down: Ctrl, a, then the Released
    // mark, a, Ctrl. The total of 8 ms fits two presses and two releases at 2 ms each, with
    // nothing added for the mark.
    const MacroPreview preview = Preview("14 1c", "us", LevelPlay::HeldAsKey);
    ASSERT_EQ(preview.events.size(), 5u);
    EXPECT_EQ(preview.events[0].kind, PreviewEventKind::KeyDown);
    EXPECT_EQ(preview.events[1].kind, PreviewEventKind::KeyDown);
    EXPECT_EQ(preview.events[2].kind, PreviewEventKind::Released);
    EXPECT_EQ(preview.events[3].name, "a");
    EXPECT_EQ(preview.events[4].name, "L Ctrl");
    EXPECT_EQ(preview.events[4].kind, PreviewEventKind::KeyUp);
    EXPECT_EQ(preview.totalMs, 8);
}

} // namespace
} // namespace keyloom::codes
