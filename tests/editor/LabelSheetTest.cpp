// The label sheet: one square per key at the key-cap size, laid out like the keypad, saying what the key
// does on each level printed.
#include "editor/main/LabelSheet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace keyloom::editor {
namespace {

definition::KeypadDefinition Keypad(int keys) {
    definition::KeypadDefinition definition;
    definition.Clear();
    definition.SetModel(keys);
    return definition;
}

TEST(LabelSheet, BothLevelsOfAnRk48LieLikeTheKeypadWithTheirTexts) {
    definition::KeypadDefinition definition = Keypad(48);
    definition.keys[0].SetCodes(1, std::vector<std::uint8_t>{0x14, 0x21, 0xF0, 0x14});
    definition.keys[4].Level_2_Name = "Volume";
    definition.keys[4].SetCodes(2, std::vector<std::uint8_t>{0xE0, 0x32});
    definition.keys[9].KeyType = definition::kLevelShift;

    const LabelSheet sheet =
        LayOutLabelSheet(definition, {.size = LabelSize::Large, .bothLevels = true, .level = 1});
    EXPECT_EQ(sheet.labelMm, 18.0);
    EXPECT_EQ(sheet.width, 8 * 18.0 + 4.0);
    ASSERT_EQ(sheet.blocks.size(), 2u);
    const LabelBlock& one = sheet.blocks[0];
    const LabelBlock& two = sheet.blocks[1];
    EXPECT_EQ(one.heading, "Level 1 - 18 mm key caps");
    ASSERT_EQ(one.labels.size(), 48u);
    ASSERT_EQ(two.labels.size(), 48u);
    // Key 5 starts the right half, key 9 the second row.
    EXPECT_EQ(one.labels[4].x, 4 * 18.0 + 4.0);
    EXPECT_EQ(one.labels[4].y, one.labels[0].y);
    EXPECT_EQ(one.labels[8].x, 0.0);
    EXPECT_EQ(one.labels[8].y, one.labels[0].y + 18.0);
    EXPECT_GT(two.headingY, one.labels[47].y + 18.0);
    EXPECT_EQ(sheet.height, two.labels[47].y + 18.0);

    EXPECT_EQ(one.labels[0].text, "L Ctrl Dn c L Ctrl Up");
    EXPECT_EQ(one.labels[4].text, "");
    EXPECT_EQ(two.labels[4].text, "Volume");
    EXPECT_EQ(two.labels[4].keyNumber, 5);
    EXPECT_EQ(two.labels[4].level, 2);
    EXPECT_EQ(one.labels[9].text, "Level Shift");
}

TEST(LabelSheet, OneLevelOfAnRk24AtTheSmallSize) {
    definition::KeypadDefinition definition = Keypad(24);
    definition.keys[5].Level_2_Name = "Six";
    const LabelSheet sheet =
        LayOutLabelSheet(definition, {.size = LabelSize::Small, .bothLevels = false, .level = 2});
    EXPECT_EQ(sheet.width, 4 * 14.0);
    ASSERT_EQ(sheet.blocks.size(), 1u);
    EXPECT_EQ(sheet.blocks[0].heading, "Level 2 - 14 mm key caps");
    ASSERT_EQ(sheet.blocks[0].labels.size(), 24u);
    const KeyLabel& six = sheet.blocks[0].labels[5];
    EXPECT_EQ(six.text, "Six");
    EXPECT_EQ(six.x, 14.0);
    EXPECT_EQ(six.y, sheet.blocks[0].labels[0].y + 14.0);
    EXPECT_EQ(sheet.height, sheet.blocks[0].labels[23].y + 14.0);
}

} // namespace
} // namespace keyloom::editor
