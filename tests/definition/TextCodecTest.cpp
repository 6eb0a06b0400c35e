#include "definition/TextCodec.h"

#include <gtest/gtest.h>

namespace keyloom::definition {
namespace {

TEST(TextCodec, TellsWellFormedUtf8) {
    EXPECT_TRUE(IsValidUtf8("plain"));
    EXPECT_TRUE(IsValidUtf8("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"));
    for (const char* bad :
         {"\xE9", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xE2\x82"}) {
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
    }
}

TEST(TextCodec, EveryWindows1252ByteComesBack) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string text = Windows1252ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(text));
    EXPECT_EQ(Utf8ToWindows1252(text), all);
    EXPECT_EQ(Windows1252ToUtf8("\x80\xE9\x9F"), "\xE2\x82\xAC\xC3\xA9\xC5\xB8");
}

TEST(TextCodec, WhatWindows1252CannotHoldBecomesQuestionMarks) {
    EXPECT_EQ(Utf8ToWindows1252("caf\xC3\xA9"), "caf\xE9");
    EXPECT_EQ(Utf8ToWindows1252("\xE6\x97\xA5\xE6\x9C\xAC"), "??"); // two CJK characters
    EXPECT_EQ(Utf8ToWindows1252("\xC2\x80"), "?");                  // U+0080: the byte 80 is the euro
    EXPECT_EQ(Utf8ToWindows1252("a\xFFz"), "a?z");
    EXPECT_EQ(ToValidUtf8("a\xFF\xC3\xA9"), "a?\xC3\xA9");
    EXPECT_TRUE(FitsWindows1252("caf\xC3\xA9 \xE2\x82\xAC"));
    EXPECT_FALSE(FitsWindows1252("\xE6\x97\xA5"));
    EXPECT_FALSE(FitsWindows1252("\xC2\x80"));
}

TEST(TextCodec, EncodesEveryCharacterAsUtf8) {
    struct Case {
        char32_t character;
        const char* utf8;
    };
    const Case cases[] = {
        {U'A', "A"},
        {0xE9, "\xC3\xA9"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xFFFD, "\xEF\xBF\xBD"},
        {0x1F600, "\xF0\x9F\x98\x80"}, // past U+FFFF: four bytes
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xEF\xBF\xBD"}, // a lone surrogate and a value past Unicode have no UTF-8 form
        {0x110000, "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        std::string text;
        AppendUtf8(text, c.character);
        EXPECT_EQ(text, c.utf8) << std::hex << static_cast<unsigned>(c.character);
        EXPECT_TRUE(IsValidUtf8(text));
    }
}

} // namespace
// What the page types reaches the core as UTF-8: every character comes back, and a broken byte is one
// replacement character, never a lost neighbour.
TEST(TextCodec, DecodesUtf8ToCharacters) {
    EXPECT_EQ(DecodeUtf8("a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80"), U"a\u00E4\u20AC\U0001F600");
    EXPECT_EQ(DecodeUtf8("a\xC3"
                         "b"),
              U"a\uFFFDb");
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD"); // a surrogate is no character
    EXPECT_EQ(DecodeUtf8(""), U"");
}

} // namespace keyloom::definition
