/*
 * Checks what the key menu does to a key: setting its type within the limit of two Shift and two
 * Toggle keys, copying and pasting a level, and erasing one cell or a whole level. The tests write
 * key records directly, run the command through editor.keyOptions, then compare the record, the
 * modified flag, the warnings and the selection. Key and level are put in place first, because the
 * commands act on them. A refused command shows a warning and leaves the key as it was.
 */
#include "tests/entry/EditorFixture.h"

namespace keyloom::editor::test {
namespace {

class KeyTypeTest : public EditorFixture {
protected:
    // SetKeyType works on the selected key, so the key is selected first and stays selected
    // afterwards.
    void SetType(int key, int type) {
        document.selectedKey = key;
        editor.keyOptions.SetKeyType(type);
    }
    int TypeOf(int key) const { return document.definition.keys[static_cast<std::size_t>(key)].KeyType; }
};

TEST_F(KeyTypeTest, AtMostTwoShiftKeys) {
    SetType(0, 1);
    SetType(1, 1);
    SetType(2, 1);
    EXPECT_EQ(view.warnings, std::vector<std::string>{"Already have two Shift keys!"});
    EXPECT_EQ(TypeOf(2), 0);
    EXPECT_TRUE(document.modified);

    // Making key 0 normal again frees a place, so key 2 is now accepted and the warning count
    // stays at 1.
    SetType(0, 0);
    SetType(2, 1);
    EXPECT_EQ(TypeOf(2), 1);
    EXPECT_EQ(view.warnings.size(), 1u);
    EXPECT_EQ(view.keyCaptions[3], "S"); // key index 2 on the 24-key pad
}

TEST_F(KeyTypeTest, TogglesReadFromAFileCountAgainstTheLimit) {
    // Written straight into the records, so a limit that counted only changes made through
    // SetKeyType would miss them.
    document.definition.keys[5].KeyType = 2;
    document.definition.keys[7].KeyType = 2;
    SetType(3, 2);
    EXPECT_EQ(view.warnings, std::vector<std::string>{"Already have two Toggle keys!"});
    EXPECT_EQ(TypeOf(3), 0);
    SetType(5, 2); // already a toggle key: nothing to refuse
    EXPECT_EQ(TypeOf(5), 2);
    EXPECT_EQ(view.warnings.size(), 1u);
}

TEST_F(KeyTypeTest, OnlyTheKeysOfTheKeypadCount) {
    // If these two counted, the limit would be reached and key 0 refused.
    document.definition.keys[30].KeyType = 1; // beyond the 24-key model
    document.definition.keys[31].KeyType = 1;
    SetType(0, 1);
    EXPECT_EQ(TypeOf(0), 1);
    EXPECT_TRUE(view.warnings.empty());
}

TEST_F(KeyTypeTest, MenuOfAShiftOrToggleKeyOffersOnlyNormal) {
    document.definition.keys[0].KeyType = 2;
    KeyMenuState menu = editor.keyOptions.MenuState();
    EXPECT_FALSE(menu.shiftEnabled);
    EXPECT_FALSE(menu.toggleEnabled);
    document.definition.keys[0].KeyType = 0;
    menu = editor.keyOptions.MenuState();
    EXPECT_TRUE(menu.shiftEnabled);
    EXPECT_TRUE(menu.toggleEnabled);
}

// The menu's type items as a page or the window offers them: each sets the type it names.
TEST_F(KeyTypeTest, TypeItemsOfferedForEachKeyType) {
    for (const std::int32_t keyType :
         {definition::kNormalKey, definition::kLevelShift, definition::kLevelToggle}) {
        document.definition.keys[0].KeyType = keyType;
        const KeyMenuState menu = editor.keyOptions.MenuState();
        for (const KeyTypeItem& item : kKeyTypeItems) {
            const bool offered = keyType == definition::kNormalKey || item.keyType == definition::kNormalKey;
            EXPECT_EQ(menu.TypeEnabled(item.keyType), offered)
                << item.name << " on a key of type " << keyType;
            // Also run for items the menu does not offer, such as Toggle on a Shift key: MenuState
            // withholds them, yet SetKeyType still sets the type.
            SetType(0, item.keyType);
            EXPECT_EQ(TypeOf(0), item.keyType) << item.name;
            document.definition.keys[0].KeyType = keyType;
        }
    }
}

TEST_F(EditorFixture, CopyNeedsCodesAndPasteNeedsACopy) {
    Show();
    EXPECT_FALSE(editor.keyOptions.MenuState().copyEnabled);
    EXPECT_FALSE(editor.keyOptions.MenuState().pasteEnabled);
    SetLevel(1, {0x1C});
    EXPECT_TRUE(editor.keyOptions.MenuState().copyEnabled);
    editor.keyOptions.CopyKeyMacro();
    EXPECT_FALSE(document.modified);
    // Clear empties the definition, so pasting stays possible only if the copy is held outside it.
    document.definition.Clear(); // New keeps the copy
    EXPECT_TRUE(editor.keyOptions.MenuState().pasteEnabled);
}

// Level 1 has room for 220 bytes while Level 2 is empty; beside a Level 2 it has 111, as Level 2
// itself has. A code that would cross the end is dropped whole, along with what follows it.
struct PasteCase {
    const char* name;
    Bytes source;       // copied from Level 1 of key 1
    Bytes targetLevel1; // key 0
    Bytes targetLevel2;
    int level; // pasted into
    Bytes expected;
};

class PasteTest : public EditorFixture, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteTest, ReplacesTheLevelCutToItsRoom) {
    const PasteCase& c = GetParam();
    document.selectedKey = 1;
    SetLevel(1, c.source);
    editor.keyOptions.CopyKeyMacro();
    document.selectedKey = 0;
    SetLevel(1, c.targetLevel1);
    SetLevel(2, c.targetLevel2);
    Show(c.level);

    editor.keyOptions.PasteKeyMacro();

    EXPECT_EQ(Level(c.level), c.expected);
    EXPECT_TRUE(document.modified);
    EXPECT_TRUE(view.warnings.empty());
    EXPECT_EQ(Selection().Index(), static_cast<int>(view.cells.size())); // at the end
}

// Two cuts worked out: 110 bytes plus a 3-byte delay make 113, over 111, so 110 remain; 109 plus
// the 3-byte E0 F0 14 make 112, so 109 remain and the 1B behind it is not moved up. The unknown
// byte 96 does not stop the paste: 1 + 1 + 109 fill all 111.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasteTest,
    ::testing::Values(
        PasteCase{"Level1Of150IntoAnEmptyKeysLevel2", Repeat(0x1C, 150), {}, {}, 2, Repeat(0x1C, 111)},
        PasteCase{"IntoLevel1BesideALevel2", Repeat(0x1C, 150), {}, {0x1B}, 1, Repeat(0x1C, 111)},
        PasteCase{"ReplacesNotExtends", {0x1C, 0x1B}, {0x23, 0x24, 0x2B}, {}, 1, {0x1C, 0x1B}},
        PasteCase{"WholeLevel1", Repeat(0x1C, 220), {}, {}, 1, Repeat(0x1C, 220)},
        PasteCase{"CutBeforeADelayThatWouldNotFit",
                  Join(Repeat(0x1C, 110), {0xE2, 0x01, 0x32}),
                  {},
                  {},
                  2,
                  Repeat(0x1C, 110)},
        PasteCase{"CutBeforeAnExtendedRelease",
                  Join(Repeat(0x1C, 109), {0xE0, 0xF0, 0x14, 0x1B}),
                  {},
                  {},
                  2,
                  Repeat(0x1C, 109)},
        PasteCase{"BytesThatAreNoCodeAreCutWhereTheRoomEnds",
                  Join(Join({0x1C}, {0x96}), Repeat(0x1C, 120)),
                  {},
                  {},
                  2,
                  Join(Join({0x1C}, {0x96}), Repeat(0x1C, 109))}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(EditorFixture, PasteIntoLevel2OfAKeyUsingDoubleSpaceIsRefused) {
    SetLevel(1, {0x1C});
    editor.keyOptions.CopyKeyMacro();
    // With 112 bytes, one more than the 111 of a shared key, Level 1 reaches into Level 2's room,
    // so the paste is refused, not cut short.
    SetLevel(1, Repeat(0x1B, 112));
    Show(2);
    editor.keyOptions.PasteKeyMacro();
    EXPECT_EQ(view.warnings, std::vector<std::string>{std::string(kNoRoomForLevel2Message)});
    EXPECT_TRUE(Level(2).empty());
    EXPECT_FALSE(document.modified);
}

// No copy has been made and the level is empty, so nothing differs afterwards and the flag stays
// clear.
TEST_F(EditorFixture, PastingAnEmptyLevelChangesNothingWorthSaving) {
    Show();
    editor.keyOptions.PasteKeyMacro();
    EXPECT_FALSE(document.modified);
}

struct EraseCase {
    int cell;
    Bytes expected;
    bool leftShiftHeld;
};

class EraseSelectedTest : public EditorFixture, public ::testing::WithParamInterface<EraseCase> {};

TEST_P(EraseSelectedTest, RemovesTheCellAndTakesTheHeldFlagsFromWhatRemains) {
    // Three cells: Left Shift down, A, and the two-byte Left Shift release. Without the release
    // Shift stays held; without the press, the lone release holds nothing.
    SetLevel(1, {0x12, 0x1C, 0xF0, 0x12});
    Show();
    Select(GetParam().cell);
    editor.keyOptions.EraseSelected(1);
    EXPECT_EQ(Level(1), GetParam().expected);
    EXPECT_EQ(editor.held.IsHeld(42), GetParam().leftShiftHeld);
    EXPECT_TRUE(document.modified);
    EXPECT_EQ(view.focusedGrid, 1);
}

INSTANTIATE_TEST_SUITE_P(Cells, EraseSelectedTest,
                         ::testing::Values(EraseCase{2, {0x12, 0x1C}, true},
                                           EraseCase{1, {0x12, 0xF0, 0x12}, false},
                                           EraseCase{0, {0x1C, 0xF0, 0x12}, false}));

TEST_F(EditorFixture, EraseSelectedOfAThreeByteCodeAndOfTheLastCellEmptiesTheHeldFlags) {
    SetLevel(1, {0xE2, 0x01, 0x32});
    Show();
    // Set by hand, since no code in the level holds Shift; the flag must still go once no codes
    // remain.
    editor.held.Set(42, true);
    Select(0);
    editor.keyOptions.EraseSelected(1);
    EXPECT_TRUE(Level(1).empty());
    EXPECT_FALSE(editor.held.Any());
}

TEST_F(EditorFixture, EraseSelectedBeyondTheCodesHasNothingToErase) {
    SetLevel(1, {0x1C});
    Show();
    // Show left the selection behind the last code, on an empty cell, and no Select moves it back.
    editor.keyOptions.EraseSelected(1);
    EXPECT_EQ(view.warnings, std::vector<std::string>{"Nothing to erase!"});
    EXPECT_EQ(Level(1), Bytes{0x1C});
    EXPECT_FALSE(document.modified);
}

TEST_F(EditorFixture, EraseAllEmptiesTheLevelAndSelectsTheFirstCell) {
    SetLevel(2, {0x1C, 0x1B});
    Show(2);
    editor.keyOptions.EraseAll(2);
    EXPECT_TRUE(Level(2).empty());
    EXPECT_EQ(view.selection[2], (GridSelection{0, 0}));
    EXPECT_EQ(view.lengthText, "Length of key data = 0 of 111");
    EXPECT_TRUE(document.modified);

    editor.keyOptions.EraseAll(2);
    EXPECT_EQ(view.warnings, std::vector<std::string>{"Nothing to erase!"});
}

} // namespace
} // namespace keyloom::editor::test
