/*
 * Tests the macro entry side of the editor without a real window: the fixture's editor works on a
 * document and reports to a view object whose fields the tests read back. A test fills key data
 * through SetLevel or the document's definition, calls Show to bring the view up to date, then
 * acts through the editor's parts. Data set directly in the document reaches the view with the
 * next Show, while calls on the editor update it themselves. Keys are counted from 0 in the
 * document and from 1 in the texts.
 */
#include "tests/entry/EditorFixture.h"

namespace keyloom::editor::test {
namespace {

TEST_F(EditorFixture, HeadersCarryTheKeyAndTheCurrentLevel) {
    document.selectedKey = 4;
    Show(2);
    EXPECT_EQ(view.header, "Key Codes for Key 5, Level 2");
    EXPECT_EQ(view.shownLevel, 2);
}

// The grid keeps the keys' names; its hints, the keyboard's captions and the preview follow the host
// layout, and the preview every change of the level.
TEST_F(EditorFixture, HintsAndPreviewFollowTheHostLayout) {
    // Four bytes make three cells, because F0 and the code after it form one release: 12, 35, F0
    // 12.
    SetLevel(1, {0x12, 0x35, 0xF0, 0x12});
    Show();
    EXPECT_EQ(view.hostLayout, "us");
    EXPECT_EQ(view.cells, (std::vector<std::string>{"L Shift Dn", "Y", "L Shift Up"}));
    EXPECT_EQ(view.cellHints, (std::vector<std::string>{"", "Types y, Shift Y", ""}));
    EXPECT_EQ(view.preview.text, "Y");

    // The stored codes stay as they are; code 35 types Y on a US host and Z on a German one, so
    // hints and preview change while the cell's name does not.
    document.definition.Host_Keyboard_Layout = "de";
    Show();
    EXPECT_EQ(view.hostLayout, "de");
    EXPECT_EQ(view.cells[1], "Y");
    // rfind from position 0 is a prefix test, so whatever the hint says after these words is left
    // open.
    EXPECT_EQ(view.cellHints[1].rfind("Types z, Shift Z", 0), 0u) << view.cellHints[1];
    EXPECT_EQ(view.preview.text, "Z");

    editor.entry.EnterKey(30); // "a" at the end, where Shift is up again
    EXPECT_EQ(view.preview.text, "Za");
    editor.grid.SwitchLevel(2);
    EXPECT_EQ(view.preview.header, "Key 1, Level 2 with the German layout");
    EXPECT_EQ(view.preview.text, "");
}

TEST_F(EditorFixture, LengthLineAndBarShowTheRoomOfEachLevel) {
    SetLevel(1, Repeat(0x1C, 130));
    Show(1);
    EXPECT_EQ(view.lengthText, "Length of key data = 130 of 220");
    EXPECT_EQ(view.barMaximum, 220);
    EXPECT_EQ(view.barValue, 130);
    EXPECT_EQ(view.cells.size(), 130u);

    editor.grid.SwitchLevel(2);
    // With 130 bytes on level 1, level 2 is shown with no room at all, so its bar has a maximum of
    // 0.
    EXPECT_EQ(view.lengthText, "Length of key data = 0 of 0");
    EXPECT_EQ(view.barMaximum, 0);
    EXPECT_TRUE(view.cells.empty());
    EXPECT_EQ(view.focusedGrid, 2);
}

TEST_F(EditorFixture, ALevelWithAByteThatIsNoCodeShowsItsCellsAndLengthZero) {
    // Decoding stops at 0x96: the cell before it is shown, the 0x1B after it is not, and the
    // length counts as 0 although three bytes are stored. EraseAll goes by that length and leaves
    // the bytes alone.
    SetLevel(1, {0x1C, 0x96, 0x1B});
    Show();
    EXPECT_EQ(view.cells, std::vector<std::string>{"a"});
    EXPECT_EQ(view.lengthText, "Length of key data = 0 of 220");
    editor.keyOptions.EraseAll(1);
    EXPECT_EQ(view.warnings, std::vector<std::string>{"Nothing to erase!"});
    EXPECT_EQ(Level(1).size(), 3u);
}

TEST_F(EditorFixture, RevealCodesShowsCodeTextsOnBothLevels) {
    SetLevel(1, {0x12, 0xE2, 0x01, 0x32});
    Show();
    EXPECT_EQ(view.cells, (std::vector<std::string>{"L Shift Dn", "Dly 200ms"}));
    editor.grid.SetRevealCodes(1, true);
    EXPECT_TRUE(view.revealShown);
    EXPECT_EQ(view.cells, (std::vector<std::string>{"12", "e2 01 32"}));
    // Both levels share one reveal setting; the level passed in decides which grid gets the focus.
    editor.grid.SetRevealCodes(2, false);
    EXPECT_FALSE(editor.grid.RevealCodes());
    EXPECT_EQ(view.focusedGrid, 2);
}

TEST_F(EditorFixture, ModifierDisplayUsesTheLastCellPastTheEnd) {
    SetLevel(1, {0x12, 0x1C});
    Show();
    Select(1);
    editor.grid.ModifierDisplay();
    EXPECT_EQ(view.modifiers, codes::modifier::LeftShift);
    // The macro has cells 0 and 1, so 2 is the empty cell after them and the modifiers are taken
    // from cell 1.
    Select(2);
    editor.grid.CellChosen();
    EXPECT_EQ(view.modifiers, codes::modifier::LeftShift);

    SetLevel(1, {0x58});
    Show();
    editor.grid.ModifierDisplay();
    EXPECT_EQ(CapsLockColour(view.modifiers), kCapsLockOnColour);
}

TEST_F(EditorFixture, AnEmptyLevelSelectsTheFirstCellWithNothingDown) {
    Show();
    editor.grid.ModifierDisplay();
    EXPECT_EQ(Selection(), (GridSelection{0, 0}));
    EXPECT_EQ(view.modifiers, codes::modifier::None);
    EXPECT_EQ(CapsLockColour(view.modifiers), kCapsLockOffColour);
}

TEST_F(EditorFixture, KeypadCaptionsMarkShiftAndToggleKeys) {
    document.definition.SetModel(48);
    // The caption index is the button, not the key: on the 48-key pad key 10 sits on button 6 and
    // key 41 on button 21, while on the 24-key pad key 10 sits on button 10.
    document.definition.keys[9].KeyType = 2;
    document.definition.keys[0].KeyType = 1;
    document.definition.keys[40].KeyType = 1;
    Show();
    ASSERT_EQ(view.keyCaptions.size(), 48u);
    EXPECT_EQ(view.keyCaptions[6], "T");
    EXPECT_EQ(view.keyCaptions[1], "S");
    EXPECT_EQ(view.keyCaptions[2], "");
    EXPECT_EQ(view.keyCaptions[21], "S");

    // Emptied so that the count of 24 comes from the next Show and not from captions left by the
    // larger pad.
    view.keyCaptions.clear();
    document.definition.SetModel(24);
    Show();
    EXPECT_EQ(view.keyCaptions.size(), 24u);
    EXPECT_EQ(view.keyCaptions[10], "T");
}

// Each key shows, for the shown level, its description or else its first codes, and is named after its
// key number (Key 5 sits on button 25 of the 48-key pad); a description typed shows at once.
TEST_F(EditorFixture, KeypadKeysShowTheirDescriptionOrFirstCodesOfTheShownLevel) {
    document.definition.SetModel(48);
    definition::KeyRecord& key5 = document.definition.keys[4];
    key5.KeyType = 1;
    key5.SetCodes(1, Bytes{0x14, 0x21, 0xF0, 0x14, 0x1C, 0x32});
    key5.Level_2_Name = "Volume";
    key5.SetCodes(2, Bytes{0xE0, 0x32});
    Show(1);
    EXPECT_EQ(view.keyFaces[25].caption, "S");
    // The text stops after four codes, F0 14 counting as one, so the final 32 is not shown.
    EXPECT_EQ(view.keyFaces[25].text, "L Ctrl Dn c L Ctrl Up a");
    EXPECT_EQ(view.keyFaces[25].accessibleName, "Key 5 (Level Shift): L Ctrl Dn c L Ctrl Up a");
    EXPECT_EQ(view.keyFaces[1].accessibleName, "Key 1");
    EXPECT_EQ(view.keyFaces[1].text, "");
    Show(2);
    EXPECT_EQ(view.keyFaces[25].text, "Volume");
    EXPECT_EQ(view.keyFaces[25].hint.substr(0, 28), "Key 5 (Level Shift): Volume\n");

    // SetDescription writes to the selected key, so key 5 has to be selected before the call.
    document.selectedKey = 4;
    editor.grid.SetDescription(2, "Louder");
    EXPECT_EQ(view.keyFaces[25].text, "Louder");
    EXPECT_EQ(view.keyFaces[25].accessibleName, "Key 5 (Level Shift): Louder");
}

TEST_F(EditorFixture, LevelSettingsAreStoredAndMarkTheDefinitionModified) {
    Show(2);
    editor.grid.SetAutoRepeat(2, false);
    editor.grid.SetMacroMode(2, 3);
    EXPECT_EQ(Key().L2_AutoRepeat, 0);
    EXPECT_EQ(Key().L2_MacroMode, 3);
    EXPECT_EQ(Key().L1_AutoRepeat, 1);
    EXPECT_TRUE(document.modified);
    EXPECT_EQ(view.modifiedText, "Modified");
    EXPECT_FALSE(view.autoRepeat);
    EXPECT_EQ(view.macroMode, 3);
}

TEST_F(EditorFixture, ChangeEventsDuringARefreshAreNotTakenForTheUser) {
    Key().L1_AutoRepeat = 0;
    // The callback runs while Show fills the view, as change events of real controls would. Auto
    // repeat is stored as 0 beforehand so that a wrongly accepted true would be noticed.
    view.onShowMacro = [this] {
        editor.grid.SetAutoRepeat(1, true);
        editor.grid.SetMacroMode(1, 2);
        editor.grid.SetDescription(1, "typed");
    };
    Show();
    EXPECT_EQ(Key().L1_AutoRepeat, 0);
    EXPECT_EQ(Key().L1_MacroMode, 0);
    EXPECT_EQ(Key().Level_1_Name, "");
    EXPECT_FALSE(document.modified);
}

TEST_F(EditorFixture, ATypedDescriptionMarksTheDefinitionModifiedOnlyWhenItChanges) {
    Show();
    // The stored name is already empty, so this is no change.
    editor.grid.SetDescription(1, "");
    EXPECT_FALSE(document.modified);
    editor.grid.SetDescription(1, "Copy");
    EXPECT_EQ(Key().Level_1_Name, "Copy");
    EXPECT_TRUE(document.modified);
    EXPECT_EQ(view.modifiedText, "Modified");
    // 13 is the Enter key, which ends the typing and hands the focus to the grid.
    editor.grid.DescriptionKeyDown(1, 13);
    EXPECT_EQ(view.focusedGrid, 1);
}

TEST_F(EditorFixture, SwitchingLevelsPutsTheSelectionAtTheEnd) {
    SetLevel(2, Repeat(0x1C, 9));
    Show();
    editor.grid.SwitchLevel(2);
    EXPECT_EQ(document.currentLevel, 2);
    // Nine codes fill cells 0 to 8 of a grid eight cells wide, so the first free cell is 9, in row
    // 1 and column 1.
    EXPECT_EQ(view.selection[2], (GridSelection{1, 1}));
    EXPECT_EQ(view.header, "Key Codes for Key 1, Level 2");
}

} // namespace
} // namespace keyloom::editor::test
