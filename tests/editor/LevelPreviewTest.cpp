// The preview of a level as the editor shows it: what the keypad plays (mode, pacing), the text typed on
// the definition's layout, the timeline's words, Play's steps and the warnings.
#include "editor/main/LevelPreview.h"

#include "codes/TypedText.h"
#include "tests/codes/HexBytes.h"

#include <gtest/gtest.h>

namespace keyloom::editor {
namespace {

definition::KeypadDefinition Definition(std::string_view hex, std::int32_t mode = 0,
                                        std::string layout = "") {
    definition::KeypadDefinition made;
    made.Clear();
    made.keys[0].SetCodes(1, HexBytes(hex));
    made.keys[0].L1_MacroMode = mode;
    made.Host_Keyboard_Layout = std::move(layout);
    return made;
}

std::vector<std::uint8_t> CodesOf(const codes::TypedText& typed) {
    std::vector<std::uint8_t> bytes;
    for (const auto& code : typed.codes)
        bytes.insert(bytes.end(), code.begin(), code.end());
    return bytes;
}

// The glue the command line and the editor share: the image's flags become the way the keypad plays the
// level, and the pacing its milliseconds as the image's one byte keeps them.
TEST(PreviewInput, FollowsTheFlashImage) {
    struct Case {
        const char* codes;
        std::int32_t mode;
        codes::LevelPlay play;
    } cases[] = {
        {"1c 32", 0, codes::LevelPlay::Macro},
        {"1c", 0, codes::LevelPlay::HeldAsKey},    // Auto Sense: a lone key is held as a key
        {"1c 32", 1, codes::LevelPlay::HeldAsKey}, // Separate Up Codes
        {"1c 32", 2, codes::LevelPlay::Macro},
        {"1c f0 1c", 3, codes::LevelPlay::Literal},
    };
    for (const Case& c : cases) {
        definition::KeyRecord key;
        key.SetCodes(1, HexBytes(c.codes));
        key.L1_MacroMode = c.mode;
        const definition::StoredLevel stored = definition::StoredLevelOf(key, 1);
        EXPECT_EQ(PreviewInputOf(stored, {}).play, c.play) << c.codes << " mode " << c.mode;
        EXPECT_EQ(PreviewInputOf(stored, {}).codes.size(), stored.codes.size());
    }
    definition::GlobalParameters globals;
    globals.Character_Pacing = 5;
    EXPECT_EQ(PreviewInputOf({}, globals).pacingMs, 10);
    globals.Character_Pacing = 0x105; // the image keeps one byte of it
    EXPECT_EQ(PreviewInputOf({}, globals).pacingMs, 10);
}

TEST(LevelPreview, ShowsWhatTheLayoutTypes) {
    const std::u32string phrase = U"Grüße, Yvonne! €5 @home";
    const auto typed = codes::CodesForText(phrase, codes::modifier::None, *layouts::FindLayout("de"));
    ASSERT_TRUE(typed.untypable.empty());
    const LevelPreviewDisplay german = PreviewOfLevel(Definition("", 0, "de"), 0, 1);
    EXPECT_EQ(german.header, "Key 1, Level 1 with the German layout");
    EXPECT_FALSE(german.Playable());

    definition::KeypadDefinition made = Definition("", 0, "de");
    made.keys[0].SetCodes(1, CodesOf(typed));
    const LevelPreviewDisplay shown = PreviewOfLevel(made, 0, 1);
    EXPECT_EQ(shown.text, "Grüße, Yvonne! €5 @home");
    ASSERT_TRUE(shown.Playable());
    EXPECT_EQ(shown.steps.back().text, shown.text);
    EXPECT_EQ(shown.totalText, "Total time: " + std::to_string(shown.totalMs) + " ms");
    // The same codes on a US computer.
    made.Host_Keyboard_Layout = "";
    const LevelPreviewDisplay us = PreviewOfLevel(made, 0, 1);
    EXPECT_EQ(us.header, "Key 1, Level 1 with the English (US) layout");
    EXPECT_NE(us.text, shown.text);
}

TEST(LevelPreview, TimelineWordsEachEvent) {
    // L Shift down, y, L Shift up, a delay of 8 ms, Enter, LED1 On; pacing 2 ms.
    const LevelPreviewDisplay shown =
        PreviewOfLevel(Definition("12 35 f0 12 e2 01 02 5a e2 05", 0, "de"), 0, 1);
    const std::vector<TimelineRow> expected = {
        {"0 ms", "L Shift down", ""}, {"2 ms", "y", "Z"},      {"4 ms", "L Shift up", ""},
        {"6 ms", "Delay 8 ms", ""},   {"14 ms", "Enter", "↵"}, {"16 ms", "LED1 On", ""},
    };
    ASSERT_EQ(shown.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(shown.rows[i].time, expected[i].time) << i;
        EXPECT_EQ(shown.rows[i].event, expected[i].event) << i;
        EXPECT_EQ(shown.rows[i].result, expected[i].result) << i;
    }
    EXPECT_EQ(shown.text, "Z\n");
    // Enter types the same everywhere.
    EXPECT_EQ(PreviewOfLevel(Definition("5a"), 0, 1).warningsText, "No warnings.");
}

// Play shows the text after each event; a Backspace takes back a whole character, not a byte of it.
TEST(LevelPreview, PlayStepsFollowTheText) {
    // ü (German [ key), Backspace, a.
    const LevelPreviewDisplay shown = PreviewOfLevel(Definition("54 66 1c", 0, "de"), 0, 1);
    ASSERT_EQ(shown.steps.size(), 3u);
    EXPECT_EQ(shown.steps[0].text, "ü");
    EXPECT_EQ(shown.steps[1].text, "");
    EXPECT_EQ(shown.rows[1].result, "erases a character");
    EXPECT_EQ(shown.steps[2].text, "a");
    EXPECT_EQ(shown.steps[2].atMs, 4);
    EXPECT_EQ(shown.steps[2].row, 2);
}

TEST(LevelPreview, Warnings) {
    // Ends with Shift held.
    const LevelPreviewDisplay held = PreviewOfLevel(Definition("12 1c"), 0, 1);
    ASSERT_FALSE(held.warnings.empty());
    EXPECT_NE(held.warnings.front().find("Still held down when the macro ends: L Shift"), std::string::npos);
    EXPECT_NE(held.warningsText.find(held.warnings.front()), std::string::npos);

    // A layout the editor does not know is named, and the US layout stands in for it.
    const LevelPreviewDisplay unknown = PreviewOfLevel(Definition("1c", 0, "mars"), 0, 1);
    EXPECT_EQ(unknown.header, "Key 1, Level 1 with the English (US) layout");
    ASSERT_FALSE(unknown.warnings.empty());
    EXPECT_EQ(
        unknown.warnings.front(),
        "The definition names the layout mars, which the editor does not know: shown for English (US).");

    // A code the keypad cannot take: the level is sent empty, and the preview says so.
    const LevelPreviewDisplay refused = PreviewOfLevel(Definition("1c e5"), 0, 1);
    EXPECT_TRUE(refused.text.empty());
    ASSERT_FALSE(refused.warnings.empty());
    EXPECT_EQ(refused.warnings.front().rfind("Key 1, Level 1 is sent empty", 0), 0u);
}

} // namespace
} // namespace keyloom::editor
