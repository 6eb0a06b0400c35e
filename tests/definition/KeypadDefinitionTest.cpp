/*
 * Pins down how a keypad definition and its key records behave when cleared, switched between
 * models, filled and counted. The record tests store codes with SetCodes and read the outcome back
 * through Length, Room and CanAdd, where the codes of one level limit the other. The position
 * tests need just a model number and a key index. No state is shared, so the tests can run in any
 * order.
 */
#include "definition/KeypadDefinition.h"

#include <gtest/gtest.h>

#include <vector>

namespace keyloom::definition {
namespace {

// The default value must not be zero: Length stops at the first zero byte, so zeros would count as
// no codes.
std::vector<std::uint8_t> Bytes(std::size_t count, std::uint8_t value = 0x1C) {
    return std::vector<std::uint8_t>(count, value);
}

TEST(KeypadDefinition, ClearGivesNewValuesAndKeepsTheModel) {
    KeypadDefinition definition;
    definition.SetModel(48);
    definition.globals.Key_Roll_Over = 9;
    // Index 47 is the last record, so a Clear that stopped short of the end would be caught.
    definition.keys[47].KeyType = kLevelShift;
    definition.keys[47].L1_AutoRepeat = 0;
    definition.keys[47].L2_MacroMode = 3;
    definition.keys[47].SetCodes(1, Bytes(5));
    definition.keys[47].Level_2_Name = "x";

    definition.Clear();

    EXPECT_EQ(definition.Number_Of_Keys, 48);
    const GlobalParameters& g = definition.globals;
    EXPECT_EQ((std::vector<int>{g.Key_Roll_Over, g.Character_Pacing, g.LED_Function, g.LED2_Function,
                                g.LED3_Function, g.USB_Device_Type}),
              (std::vector<int>{2, 1, 1, 2, 4, 11}));
    for (const KeyRecord& key : definition.keys) {
        EXPECT_EQ(key.KeyType, kNormalKey);
        EXPECT_EQ(key.L1_AutoRepeat, 1);
        EXPECT_EQ(key.L2_AutoRepeat, 1);
        EXPECT_EQ(key.L1_MacroMode, 0);
        EXPECT_EQ(key.L2_MacroMode, 0);
        EXPECT_EQ(key.Length(1), 0);
        EXPECT_EQ(key.Length(2), 0);
        EXPECT_TRUE(key.Level_1_Name.empty() && key.Level_2_Name.empty());
    }
}

TEST(KeypadDefinition, SwitchingTheModelKeepsEveryRecord) {
    KeypadDefinition definition;
    definition.SetModel(48);
    // Record 30 lies outside the 24-key model, yet must survive the switch down and back.
    definition.keys[30].SetCodes(2, Bytes(3));
    definition.SetModel(24);
    definition.SetModel(48);
    EXPECT_EQ(definition.keys[30].Length(2), 3);
    // 35 is no known model. As 48 was set before, getting 24 shows a fallback to 24, not the old
    // value kept.
    definition.SetModel(35);
    EXPECT_EQ(definition.Number_Of_Keys, 24);
}

struct RoomCase {
    std::size_t level1;
    std::size_t level2;
    // A room is the limit on a level's whole length, not the bytes still free: with 111 codes in
    // level 1 and none in level 2, room1 stays 220.
    int room1;
    int room2;
    int addTo;
    int add;
    bool accepted;
};
void PrintTo(const RoomCase& c, std::ostream* os) {
    *os << "L1 " << c.level1 << " L2 " << c.level2 << " add " << c.add << " to " << c.addTo;
}

class RoomRules : public ::testing::TestWithParam<RoomCase> {};

TEST_P(RoomRules, FollowBothLevels) {
    const RoomCase& c = GetParam();
    KeyRecord key;
    key.SetCodes(1, Bytes(c.level1));
    key.SetCodes(2, Bytes(c.level2));
    EXPECT_EQ(key.Room(1), c.room1);
    EXPECT_EQ(key.Room(2), c.room2);
    EXPECT_EQ(key.CanAdd(c.addTo, c.add), c.accepted);
}

// Level 1 may hold 220 codes while level 2 is empty, else 111; level 2 may hold 111 until level 1
// exceeds 111, then 0. So 218 + 2 = 220 fits and 218 + 3 = 221 does not.
INSTANTIATE_TEST_SUITE_P(
    KeyRecord, RoomRules,
    ::testing::Values(RoomCase{0, 0, 220, 111, 1, 220, true}, RoomCase{111, 0, 220, 111, 2, 111, true},
                      RoomCase{112, 0, 220, 0, 2, 1, false}, RoomCase{111, 1, 111, 111, 1, 1, false},
                      RoomCase{218, 0, 220, 0, 1, 3, false}, RoomCase{218, 0, 220, 0, 1, 2, true},
                      // As read from a hand-edited file: nothing fits anywhere.
                      RoomCase{220, 111, 111, 0, 1, 0, false}));

TEST(KeyRecord, SetCodesClearsTheBufferAndKeepsTheLastByteZero) {
    KeyRecord key;
    key.SetCodes(1, Bytes(220, 0x33));
    // The shorter write must wipe the 0x33 bytes behind it, or Length would run on past 2.
    key.SetCodes(1, Bytes(2, 0x44));
    EXPECT_EQ(key.Length(1), 2);
    EXPECT_EQ(key.Level_1_Codes[2], 0);
    EXPECT_EQ(key.Level_1_Codes[219], 0);

    key.SetCodes(2, Bytes(500));
    EXPECT_EQ(key.Length(2), 111);
    EXPECT_EQ(key.Level_2_Codes[111], 0);

    // Codes after an embedded zero are dropped, not just hidden: 0x32 must not remain at index 2.
    const std::vector<std::uint8_t> withZero{0x1C, 0x00, 0x32};
    key.SetCodes(2, withZero);
    EXPECT_EQ(key.Length(2), 1);
    EXPECT_EQ(key.Level_2_Codes[2], 0);
}

TEST(KeyPositions, FollowTheModelsLayout) {
    // Rows are 4 keys wide on the 24 model and 8 on the 48 model: 5 = 1 * 4 + 1, but 0 * 8 + 5.
    EXPECT_EQ(PositionOfKey(24, 5).row, 1);
    EXPECT_EQ(PositionOfKey(24, 5).column, 1);
    EXPECT_EQ(PositionOfKey(48, 5).row, 0);
    EXPECT_EQ(PositionOfKey(48, 5).column, 5);
    EXPECT_EQ(KeyAtPosition(24, 1, 0), 4);
    EXPECT_EQ(KeyAtPosition(48, 5, 7), 47);
    // Column 4 is past the row's end and must give -1, not wrap round to key 4.
    EXPECT_EQ(KeyAtPosition(24, 0, 4), -1);
    EXPECT_EQ(KeyAtPosition(48, 6, 0), -1);
    for (int model : {24, 48}) {
        for (int i = 0; i < model; ++i) {
            const KeyPosition p = PositionOfKey(model, i);
            EXPECT_EQ(KeyAtPosition(model, p.row, p.column), i);
        }
    }
}

TEST(KeypadDefinition, CountsKeysOfATypeAmongAllRecords) {
    KeypadDefinition definition;
    definition.keys[3].KeyType = kLevelToggle;
    definition.keys[40].KeyType = kLevelToggle;
    definition.keys[7].KeyType = kLevelShift;
    EXPECT_EQ(definition.CountKeysOfType(kLevelToggle), 2);
    EXPECT_EQ(definition.CountKeysOfType(kLevelShift), 1);
    // 48 records less the three changed above; key 40 counts too.
    EXPECT_EQ(definition.CountKeysOfType(kNormalKey), 45);
}

} // namespace
} // namespace keyloom::definition
