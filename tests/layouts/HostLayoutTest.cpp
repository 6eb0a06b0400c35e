/*
 * Checks the table of keyboard layouts against the keyboard table: which layouts exist, what a key
 * types at each level, and how dead keys, Caps Lock and AltGr behave. A test names a key by its
 * control; the free function At turns that into a scan code position, Layout finds the layout, and
 * the layout's own At gives the symbol to compare. LayoutMapOf goes the other way and writes out
 * what a layout types, so that LayoutTyping can be asked to find the layout again. The tests only
 * read the tables, so they can run in any order.
 */
#include "layouts/HostLayout.h"

#include "codes/KeyboardTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace keyloom::layouts {
namespace {

using codes::kPhysicalKeys;
using codes::PhysicalKey;

// The keyboard table's key of a control, where the layout tables look it up.
KeyPosition At(std::string_view control) {
    // The scan code alone does not identify a key; the extended flag is returned with it and both
    // are needed for a lookup.
    for (const PhysicalKey& key : kPhysicalKeys)
        if (key.control == control) return {key.scanCode, key.extended};
    // ADD_FAILURE does not end the test. A misspelt control is reported by name here, and the
    // caller goes on with a default position, so further failures may follow from it.
    ADD_FAILURE() << "no key " << control;
    return {};
}

// Throws for an unknown name so that callers can chain on the reference without a null check.
// GoogleTest reports the exception as a failure of the running test. Tests that expect a name to
// be missing call FindLayout itself.
const HostLayout& Layout(std::string_view name) {
    const HostLayout* layout = FindLayout(name);
    if (!layout) throw std::runtime_error("no layout " + std::string(name));
    return *layout;
}

// The list has to be kept in step with the layouts: a layout that is removed or renamed fails by
// its name, and one that is added fails by the count.
TEST(HostLayouts, EveryLayoutTheEditorOffersIsThereByItsXkbName) {
    const char* names[] = {"us", "us(intl)", "gb", "ie",      "de",      "ch",     "ch(fr)", "at",
                           "fr", "be",       "es", "latam",   "pt",      "br",     "it",     "nl",
                           "se", "fi",       "no", "dk",      "is",      "pl",     "cz",     "sk",
                           "hu", "tr",       "ca", "de(mac)", "fr(mac)", "gb(mac)"};
    for (const char* name : names) {
        const HostLayout* layout = FindLayout(name);
        // ASSERT rather than EXPECT, because the next line dereferences the pointer.
        ASSERT_NE(layout, nullptr) << name;
        EXPECT_FALSE(layout->description().empty()) << name;
    }
    EXPECT_EQ(Layouts().size(), std::size(names));
    EXPECT_EQ(Layout("ch(fr)").description(), "French (Switzerland)");
    EXPECT_EQ(Layout("de(mac)").description(), "German (Macintosh)");
    EXPECT_EQ(DefaultLayout().name(), "us");
    // Names match exactly: case counts, and an unknown variant gives null instead of falling back
    // to its base layout "de".
    EXPECT_EQ(FindLayout("US"), nullptr);
    EXPECT_EQ(FindLayout("de(nodeadkeys)"), nullptr);
}

// The US layout types what the keyboard table says a US keyboard types: Type Text and the editor's
// names stay what they were.
TEST(HostLayouts, UsTypesWhatTheKeyboardTableSays) {
    const HostLayout& us = DefaultLayout();
    EXPECT_FALSE(us.altGr());
    for (const PhysicalKey& key : kPhysicalKeys) {
        // Left out are keys without a key number, keys outside the standard block and keys for
        // which the table has no plain character; for these there is nothing to compare with.
        if (key.keyNumber == 0 || key.block != codes::KeyBlock::Standard || key.plain == 0) continue;
        const KeyPosition position{key.scanCode, key.extended};
        EXPECT_EQ(us.At(position, Level::Plain).character, static_cast<char32_t>(key.plain)) << key.control;
        // A zero shifted entry stands for a key that Shift does not change, so the plain character
        // is expected at the Shift level too.
        const char shifted = key.shifted ? key.shifted : key.plain;
        EXPECT_EQ(us.At(position, Level::Shift).character, static_cast<char32_t>(shifted)) << key.control;
        EXPECT_TRUE(us.At(position, Level::AltGr).empty()) << key.control;
    }
}

// One key at one level, with either the character or the name of the dead key it must give. A row
// for a dead key has 0 as its character, and a row for a character leaves the last field out.
struct KeyCase {
    std::string_view layout;
    std::string_view control;
    Level level;
    char32_t character; // 0: the level is the dead key named
    std::string_view deadKey = {};
};

// Hand-checked against the layouts' pictures, per family.
TEST(HostLayouts, KeysTypeWhatTheirLayoutsPrintOnThem) {
    const KeyCase cases[] = {
        {"de", "keyY", Level::Plain, U'z'},
        {"de", "keyZ", Level::Shift, U'Y'},
        {"de", "keyDash", Level::Plain, U'ß'},
        {"de", "keyQ", Level::AltGr, U'@'},
        {"de", "keyE", Level::AltGr, U'€'},
        {"de", "keyNum7", Level::Shift, U'/'},
        {"de", "keyEurope2", Level::Plain, U'<'},
        {"de", "keyTilde", Level::Plain, 0, "circumflex"},
        {"de", "keyPlus", Level::Shift, 0, "grave"},
        {"de", "kpPeriod", Level::Plain, U','},
        {"fr", "keyNum1", Level::Plain, U'&'},
        {"fr", "keyNum1", Level::Shift, U'1'},
        {"fr", "keyNum2", Level::Plain, U'é'},
        {"fr", "keyNum0", Level::AltGr, U'@'},
        {"fr", "keyQ", Level::Plain, U'a'},
        {"fr", "keyA", Level::Plain, U'q'},
        {"fr", "keyZ", Level::Plain, U'w'},
        {"fr", "keyW", Level::Plain, U'z'},
        {"fr", "keyColon", Level::Plain, U'm'},
        {"fr", "keyLBrace", Level::Plain, 0, "circumflex"},
        {"gb", "keyQuote", Level::Shift, U'@'},
        {"gb", "keyNum2", Level::Shift, U'"'},
        {"gb", "keyNum3", Level::Shift, U'£'},
        {"gb", "keyBSlash", Level::Plain, U'#'},
        {"gb", "keyEurope2", Level::Plain, U'\\'},
        {"se", "keyLBrace", Level::Plain, U'å'},
        {"no", "keyLBrace", Level::Plain, U'å'},
        {"dk", "keyLBrace", Level::Plain, U'å'},
        {"fi", "keyLBrace", Level::Shift, U'Å'},
        {"ch", "keyLBrace", Level::Plain, U'ü'},
        {"ch", "keyLBrace", Level::Shift, U'è'},
        {"ch(fr)", "keyLBrace", Level::Plain, U'è'},
        {"ch(fr)", "keyLBrace", Level::Shift, U'ü'},
        {"es", "keyColon", Level::Plain, U'ñ'},
        {"br", "keyIntl1", Level::Plain, U'/'},
        {"tr", "keyQuote", Level::Plain, U'i'},
        {"us(intl)", "keyQuote", Level::Plain, 0, "acute"},
    };
    for (const KeyCase& c : cases) {
        // Two different functions are called At here: the inner one looks up the position of the
        // control, the outer one is the layout's and gives the symbol at that position.
        const Symbol symbol = Layout(c.layout).At(At(c.control), c.level);
        const std::string where = std::string(c.layout) + " " + std::string(c.control);
        // Checked for dead keys as well: their symbol must carry character 0, so that a caller
        // can't take the accent for a typed character.
        EXPECT_EQ(symbol.character, c.character) << where;
        if (c.deadKey.empty()) {
            EXPECT_EQ(symbol.dead, nullptr) << where;
        } else {
            // A missing dead key ends the whole test, since the name is read through the pointer;
            // the rows after it are then not checked.
            ASSERT_NE(symbol.dead, nullptr) << where;
            EXPECT_EQ(symbol.dead->name(), c.deadKey) << where;
        }
    }
}

// Compose gives the character for an accent and the key typed after it, and BasesFor goes back
// from the result. The German circumflex makes ê of e, and Ô leads back to O alone.
TEST(HostLayouts, DeadKeysComposeWithTheCharacterAfterThem) {
    const Symbol circumflex = Layout("de").At(At("keyTilde"), Level::Plain);
    ASSERT_NE(circumflex.dead, nullptr);
    EXPECT_EQ(circumflex.dead->legend(), U'^');
    EXPECT_EQ(circumflex.dead->Compose(U'e'), U'ê');
    // A space after the dead key gives the accent by itself.
    EXPECT_EQ(circumflex.dead->Compose(U' '), U'^');
    // 0 tells that the pair has no composed character; callers have to check for it before they
    // type the result.
    EXPECT_EQ(circumflex.dead->Compose(U'q'), 0u);
    EXPECT_EQ(circumflex.dead->BasesFor(U'Ô'), std::vector<char32_t>{U'O'});

    const Symbol acute = Layout("de").At(At("keyPlus"), Level::Plain);
    ASSERT_NE(acute.dead, nullptr);
    EXPECT_EQ(acute.dead->legend(), U'´');
    EXPECT_EQ(acute.dead->Compose(U'a'), U'á');
}

// Caps Lock swaps the levels of letters, and of the few other keys xkeyboard-config makes it do so
// for; some keys it changes only at one level.
TEST(HostLayouts, CapsLockChangesWhatXkbSaysItChanges) {
    const HostLayout& de = Layout("de");
    EXPECT_EQ(de.At(At("keyA"), Level::Plain, true).character, U'A');
    EXPECT_EQ(de.At(At("keyA"), Level::Shift, true).character, U'a');
    // Caps Lock is not limited to A to Z: this key types ü, and Ü with Caps Lock on.
    EXPECT_EQ(de.At(At("keyLBrace"), Level::Plain, true).character, U'Ü');
    // Digits keep their level: the result is 1, not the shifted character of the key.
    EXPECT_EQ(de.At(At("keyNum1"), Level::Plain, true).character, U'1');
    EXPECT_EQ(de.At(At("keyE"), Level::AltGr, true).character, U'€');
    const HostLayout& fr = Layout("fr");
    // Here Caps Lock gives a character that neither level has without it: the key types é plain
    // and 2 with Shift, but É with Caps Lock. With Shift held as well it still gives 2, so
    // swapping the two levels would be wrong for this key.
    EXPECT_EQ(fr.At(At("keyNum2"), Level::Plain, true).character, U'É');
    EXPECT_EQ(fr.At(At("keyNum2"), Level::Shift, true).character, U'2');
}

// Every layout but "us" must report AltGr. A new layout without it needs an exception here.
TEST(HostLayouts, AltGrIsThereOnlyWhereRightAltIsAltGr) {
    EXPECT_TRUE(DefaultLayout().At(At("keyQ"), Level::AltGr).empty());
    for (const HostLayout& layout : Layouts())
        EXPECT_EQ(layout.altGr(), layout.name() != "us") << layout.name();
}

// Only what is known about Windows: the German layout's AltGr keys.
TEST(HostLayouts, WindowsDifferencesAreWhereTheyAreKnown) {
    const HostLayout& de = Layout("de");
    EXPECT_TRUE(de.AltGrMissingOnWindows(At("keyZ"))); // » on AltGr+Y
    EXPECT_FALSE(de.AltGrMissingOnWindows(At("keyQ")));
    EXPECT_FALSE(de.AltGrMissingOnWindows(At("keyEurope2")));
    EXPECT_FALSE(de.windowsAltGrNote().empty());
    EXPECT_FALSE(Layout("us(intl)").windowsDeadKeyNote().empty());
    // All other layouts must answer false for each typing key, so a difference entered for another
    // layout fails here until the test is extended.
    for (const HostLayout& layout : Layouts()) {
        if (layout.name() == "de") continue;
        for (const KeyPosition key : TypingKeys())
            EXPECT_FALSE(layout.AltGrMissingOnWindows(key)) << layout.name();
    }
}

TEST(HostLayouts, KeysNoLayoutTypesWithTypeNothing) {
    const HostLayout& de = Layout("de");
    EXPECT_TRUE(de.At(At("keyF1"), Level::Plain).empty());
    EXPECT_TRUE(de.At(At("keyEnter"), Level::Plain).empty());
    // These positions are given directly, without a lookup in the keyboard table. A layout has to
    // answer an unknown position with an empty symbol, also when Caps Lock is on.
    EXPECT_TRUE(de.At({0x7F, false}, Level::Plain).empty());
    EXPECT_TRUE(de.At({0xFF, true}, Level::Shift, true).empty());
}

// What a browser's layout map tells of a computer with the layout: the plain level of the keys it names.
std::vector<KeyCharacter> LayoutMapOf(const HostLayout& layout) {
    std::vector<KeyCharacter> keys;
    for (const PhysicalKey& key : kPhysicalKeys) {
        // The filter looks at the key alone and never at the layout. Maps of different layouts
        // therefore have the same length and order and can be compared index by index.
        if (key.webCode.empty() || key.block != codes::KeyBlock::Standard) continue;
        const Symbol plain = layout.At({key.scanCode, key.extended}, Level::Plain);
        // A dead key is entered by its legend, so the German keyTilde comes out as ^. A key that
        // types nothing stays in the map with character 0.
        keys.push_back({{key.scanCode, key.extended}, plain.dead ? plain.dead->legend() : plain.character});
    }
    return keys;
}

TEST(HostLayouts, ALayoutMapFindsTheLayoutThatTypesIt) {
    // The layout whose map is given, the one preferred, and the one that must be found. Preferring
    // "at" turns the German map into "at", which types the same; preferring "fr" changes nothing,
    // because French does not type that map.
    struct Case {
        const char* typed;
        const char* preferred;
        const char* found;
    };
    // A layout before those that type the same (Austrian after German);
    // the one in force where it types the same too.
    const Case cases[] = {
        {"de", "", "de"},  {"fr", "", "fr"}, {"us", "", "us"},   {"us(intl)", "", "us(intl)"},
        {"ch", "", "ch"},  {"se", "", "se"}, {"de", "at", "at"}, {"de", "fr", "de"},
        {"gb", "us", "gb"}};
    for (const Case& c : cases) {
        const HostLayout* found = LayoutTyping(LayoutMapOf(Layout(c.typed)), FindLayout(c.preferred));
        ASSERT_NE(found, nullptr) << c.typed;
        EXPECT_EQ(found->name(), c.found) << c.typed << " preferring " << c.preferred;
    }
    // Whatever a layout types, what is found types it too.
    for (const HostLayout& layout : Layouts()) {
        const std::vector<KeyCharacter> map = LayoutMapOf(layout);
        // The result may be another layout than the one the map was made from, so the characters
        // are compared and not the names.
        const HostLayout* found = LayoutTyping(map);
        ASSERT_NE(found, nullptr) << layout.name();
        EXPECT_EQ(LayoutMapOf(*found).size(), map.size());
        for (std::size_t i = 0; i < map.size(); ++i)
            EXPECT_EQ(LayoutMapOf(*found)[i].character, map[i].character) << layout.name() << " key " << i;
    }
}

TEST(HostLayouts, ALayoutMapNoLayoutTypesFindsNone) {
    EXPECT_EQ(LayoutTyping({}), nullptr);
    // A Russian keyboard's letters.
    std::vector<KeyCharacter> russian = LayoutMapOf(Layout("us"));
    // Moves a to z onto 26 consecutive characters, from U+0430 for a to U+0449 for z. Digits and
    // punctuation stay as on the US layout, so agreement on those keys alone must not count as a
    // match.
    for (KeyCharacter& key : russian)
        if (key.character >= 'a' && key.character <= 'z') key.character = U'\u0430' + (key.character - 'a');
    EXPECT_EQ(LayoutTyping(russian), nullptr);
    // A key or two told otherwise still finds it.
    std::vector<KeyCharacter> german = LayoutMapOf(Layout("de"));
    // One key gets another character and one gets none. The search has to tolerate both and still
    // name German.
    german[0].character = U'\u00B0';
    german[1].character = 0;
    ASSERT_NE(LayoutTyping(german), nullptr);
    EXPECT_EQ(LayoutTyping(german)->name(), "de");
}

} // namespace
} // namespace keyloom::layouts
