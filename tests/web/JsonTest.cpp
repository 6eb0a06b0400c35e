// The JSON between the core and the pages: what the core writes, the page reads back as it was, and
// what the page sends is read or refused, never half-read.
#include "web/bridge/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace keyloom::web::json {
namespace {

TEST(Json, TextTravelsWhole) {
    // The core's texts: Windows line breaks, quotes, backslashes, control characters, UTF-8.
    const std::string text = "Line 1\r\nKEY \"A\" \\ tab\t bell\x07 \xC3\xA4 \xE2\x82\xAC";
    Writer writer;
    writer.BeginObject();
    writer.Key("text");
    writer.String(text);
    writer.Key("n");
    writer.Int(-42);
    writer.Key("list");
    writer.BeginArray();
    writer.Bool(true);
    writer.Int(7);
    writer.EndArray();
    writer.EndObject();
    EXPECT_EQ(writer.text(),
              "{\"text\":\"Line 1\\r\\nKEY \\\"A\\\" \\\\ tab\\t bell\\u0007 \xC3\xA4 \xE2\x82\xAC\","
              "\"n\":-42,\"list\":[true,7]}");
    const std::optional<Value> value = Parse(writer.text());
    ASSERT_TRUE(value);
    std::string back;
    int n = 0;
    EXPECT_TRUE(ReadMember(*value, "text", back));
    EXPECT_EQ(back, text);
    EXPECT_TRUE(ReadMember(*value, "n", n));
    EXPECT_EQ(n, -42);
    ASSERT_NE(value->Find("list"), nullptr);
    EXPECT_EQ(value->Find("list")->items.size(), 2u);
}

TEST(Json, EscapesAsTheBrowserWritesThem) {
    struct Case {
        const char* json;
        const char* text;
    };
    const Case cases[] = {
        {R"("\u00e4\u20ac")", "\xC3\xA4\xE2\x82\xAC"},
        {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"}, // a pair makes one character
        {R"("\ud83d")", "\xEF\xBF\xBD"},           // a lone half: the replacement character
        {R"("\ud83dx")", "\xEF\xBF\xBDx"},
        {R"("\/\b\f")", "/\b\f"},
    };
    for (const Case& c : cases) {
        const std::optional<Value> value = Parse(c.json);
        ASSERT_TRUE(value) << c.json;
        EXPECT_EQ(value->text, c.text) << c.json;
    }
}

TEST(Json, RefusesWhatIsNotOneValue) {
    for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "\"open", "\"\\x\"", "\"\\u12\"", "tru", "1 2",
                            "{\"a\" 1}", "\"tab\there\"", "nan", "1e999",
                            "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"})
        EXPECT_FALSE(Parse(bad)) << bad;
}

TEST(Json, ReadsOnlyTheTypeAsked) {
    const std::optional<Value> value =
        Parse(R"({"i": 3, "f": 2.5, "big": 3000000000, "s": "x", "b": false})");
    ASSERT_TRUE(value);
    int i = 0;
    std::string s;
    bool b = true;
    EXPECT_TRUE(ReadMember(*value, "i", i));
    EXPECT_FALSE(ReadMember(*value, "f", i));   // not an integer
    EXPECT_FALSE(ReadMember(*value, "big", i)); // beyond an int
    EXPECT_FALSE(ReadMember(*value, "s", i));
    EXPECT_FALSE(ReadMember(*value, "missing", s));
    EXPECT_TRUE(ReadMember(*value, "b", b));
    EXPECT_FALSE(b);
}

} // namespace
} // namespace keyloom::web::json
