/*
 * Checks that lines come back as they were appended and that joined or free text gets CRLF line
 * ends.
 */
#include "viewer/ViewerLines.h"

#include <gtest/gtest.h>

namespace keyloom::viewer {
namespace {

TEST(ViewerLines, KeepsEachLineApart) {
    ViewerLines lines;
    lines.Append(" 1c              41     a");
    lines.Append("");
    lines.Append("f0 1c            41");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], " 1c              41     a");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "f0 1c            41");
    EXPECT_EQ(LinesAsCrLfText(lines), " 1c              41     a\r\n\r\nf0 1c            41\r\n");

    lines.Clear();
    EXPECT_TRUE(lines.empty());
    // A list without lines gives no text at all, whereas an empty line within a list still gives
    // its own CRLF.
    EXPECT_EQ(LinesAsCrLfText(lines), "");
    lines.Append("x");
    EXPECT_EQ(lines[0], "x");
}

TEST(TextAsCrLfText, EndsEveryLineWithCrLf) {
    // A line break ends a line and does not start another: "abc" and "abc\n" both give one CRLF,
    // and an existing CRLF is not doubled.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"abc", "abc\r\n"},
        {"abc\n", "abc\r\n"},
        {"a\n\nb", "a\r\n\r\nb\r\n"},
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"\n", "\r\n"},
        {"\n\n", "\r\n\r\n"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TextAsCrLfText(text), expected) << text;
}

} // namespace
} // namespace keyloom::viewer
