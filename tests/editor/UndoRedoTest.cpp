// Undo and redo: every kind of edit is one step that undo takes back to exactly the definition before it
// (compared as saved .ckd text) and redo makes again; the modified flag follows the history.
#include "tests/editor/ControllerFixture.h"

#include "codes/KeyNumberTable.h"
#include "editor/main/LevelPreview.h"

#include <sstream>

namespace keyloom::editor::test {
namespace {

using platform::Answer;

constexpr int kBackspaceVirtualKey = 0x08;

int KeyNumber(std::string_view control) {
    return codes::KeyNumberForControl(control).value();
}

class UndoRedo : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        controller->Start({});
        // Key 1 holds L Shift Dn, a, L Shift Up on Level 1; the selection is at its end.
        definition::KeypadDefinition made;
        made.Clear();
        made.keys[0].SetCodes(1, std::vector<std::uint8_t>{0x12, 0x1C, 0xF0, 0x12});
        definition::WriteDefinition(made, work / "start.ckd");
        OpenFile(work / "start.ckd");
    }
    MacroEditor& Macro() { return controller->macro(); }
    std::string SavedText() {
        // A fresh file each time: writing updates an existing file in place.
        const fs::path path = work / "snapshot.ckd";
        fs::remove(path);
        definition::WriteDefinition(controller->definition(), path);
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The preview of the key and level the window shows.
    LevelPreviewDisplay ShownPreview() const {
        return PreviewOfLevel(controller->definition(), controller->selectedKey(),
                              controller->currentLevel());
    }
    void Type(std::string_view text) {
        for (char c : text)
            Macro().entry.GridKeyDown(0, static_cast<char32_t>(c));
    }
};

struct EditKind {
    const char* name;
    void (*edit)(EditorController&, ScriptedPlatform&);
};

const EditKind kEditKinds[] = {
    {"Click", [](EditorController& c, ScriptedPlatform&) { c.macro().entry.EnterKey(KeyNumber("keyQ")); }},
    {"Typing", [](EditorController& c, ScriptedPlatform&) { c.macro().entry.GridKeyDown(0, U'z'); }},
    {"ModifierClick",
     [](EditorController& c, ScriptedPlatform&) { c.macro().entry.ToggleModifier(KeyNumber("keyLCtrl")); }},
    {"MediaMenu",
     [](EditorController& c, ScriptedPlatform&) { c.macro().entry.EnterKey(KeyNumber("keyMute")); }},
    {"DoubleClickMenu",
     [](EditorController& c, ScriptedPlatform&) { c.macro().entry.EnterMouseButton(1163); }},
    {"Delay", [](EditorController& c, ScriptedPlatform&) { c.macro().entry.EnterDelay(); }},
    {"MouseMove", [](EditorController& c, ScriptedPlatform&) { c.macro().entry.EnterMouseMove(0x90); }},
    {"TypeText", [](EditorController& c, ScriptedPlatform&) { c.macro().entry.TypeText(U"Hi there!"); }},
    {"EraseSelected",
     [](EditorController& c, ScriptedPlatform& view) {
         view.selections[0] = {0, 1};
         c.macro().keyOptions.EraseSelected(1);
     }},
    {"Backspace",
     [](EditorController& c, ScriptedPlatform&) { c.macro().entry.GridKeyDown(kBackspaceVirtualKey, 0); }},
    {"EraseAll", [](EditorController& c, ScriptedPlatform&) { c.macro().keyOptions.EraseAll(1); }},
    {"Paste",
     [](EditorController& c, ScriptedPlatform&) {
         c.macro().keyOptions.CopyKeyMacro();
         c.SelectKey(2);
         c.macro().keyOptions.PasteKeyMacro();
     }},
    {"KeyType", [](EditorController& c,
                   ScriptedPlatform&) { c.macro().keyOptions.SetKeyType(definition::kLevelToggle); }},
    {"AutoRepeat", [](EditorController& c, ScriptedPlatform&) { c.macro().grid.SetAutoRepeat(1, false); }},
    {"MacroMode", [](EditorController& c, ScriptedPlatform&) { c.macro().grid.SetMacroMode(1, 3); }},
    {"Description",
     [](EditorController& c, ScriptedPlatform&) {
         for (const char* text : {"C", "Co", "Cop", "Copy"})
             c.macro().grid.SetDescription(1, text);
     }},
    {"Level2",
     [](EditorController& c, ScriptedPlatform&) {
         c.macro().grid.SwitchLevel(2);
         c.macro().entry.EnterKey(KeyNumber("keyF5"));
     }},
    // What the Properties dialog's OK does after a change.
    {"Properties",
     [](EditorController& c, ScriptedPlatform&) {
         c.definition().globals.USB_Device_Type = 12;
         c.definition().globals.Key_Roll_Over = 6;
         c.SetModified();
     }},
    {"HostLayout",
     [](EditorController& c, ScriptedPlatform&) {
         c.definition().Host_Keyboard_Layout = "de";
         c.SetModified();
     }},
    {"Model", [](EditorController& c, ScriptedPlatform&) { c.ChooseModel(48); }},
};

class EachEdit : public UndoRedo, public ::testing::WithParamInterface<EditKind> {};

TEST_P(EachEdit, IsOneStepThatUndoTakesBackAndRedoMakesAgain) {
    const std::string before = SavedText();
    GetParam().edit(*controller, fake);
    const std::string after = SavedText();
    ASSERT_TRUE(after != before);
    EXPECT_TRUE(controller->CanUndo());
    EXPECT_EQ(fake.undoRedoShown, std::make_pair(true, false));

    controller->Undo();
    EXPECT_TRUE(SavedText() == before);
    EXPECT_FALSE(controller->CanUndo()); // one step, however many entries it made
    EXPECT_FALSE(controller->modified());
    EXPECT_EQ(fake.modifiedText, "");
    EXPECT_EQ(fake.undoRedoShown, std::make_pair(false, true));
    EXPECT_EQ(fake.preview, ShownPreview());

    controller->Redo();
    EXPECT_TRUE(SavedText() == after);
    EXPECT_FALSE(controller->CanRedo());
    EXPECT_EQ(fake.preview, ShownPreview());
    // The 24/48 switch is no unsaved change of its own.
    EXPECT_EQ(controller->modified(), std::string_view(GetParam().name) != "Model");
}

INSTANTIATE_TEST_SUITE_P(UndoRedo, EachEdit, ::testing::ValuesIn(kEditKinds),
                         [](const ::testing::TestParamInfo<EditKind>& param) { return param.param.name; });

TEST_F(UndoRedo, StepsGoBackInOrderAndShowTheKeyAndLevelTheyChanged) {
    const std::string start = SavedText();
    Type("ab");
    const std::string typed = SavedText();
    controller->SelectKey(3);
    Macro().grid.SwitchLevel(2);
    Macro().entry.EnterDelay();
    controller->SelectKey(5);

    controller->Undo();
    EXPECT_EQ(controller->selectedKey(), 2);
    EXPECT_EQ(controller->currentLevel(), 2);
    EXPECT_EQ(fake.header, "Key Codes for Key 3, Level 2");
    EXPECT_TRUE(SavedText() == typed);
    controller->Undo();
    controller->Undo();
    EXPECT_EQ(controller->selectedKey(), 0);
    EXPECT_EQ(controller->currentLevel(), 1);
    EXPECT_TRUE(SavedText() == start);
    EXPECT_FALSE(controller->CanUndo());
    controller->Undo(); // nothing left: no change
    EXPECT_TRUE(SavedText() == start);

    // A new edit after undo drops the steps that could have been redone.
    controller->Redo();
    Type("c");
    EXPECT_FALSE(controller->CanRedo());
}

TEST_F(UndoRedo, ModifiedFollowsTheSavedState) {
    Type("a");
    fake.files.push_back(work / "saved.ckd");
    controller->SaveAs();
    ASSERT_FALSE(controller->modified());
    Type("b");
    EXPECT_TRUE(controller->modified());
    controller->Undo();
    EXPECT_FALSE(controller->modified()); // back at what is on disk
    controller->Undo();
    EXPECT_TRUE(controller->modified()); // before what is on disk
    EXPECT_EQ(fake.modifiedText, "Modified");
    controller->Redo();
    EXPECT_FALSE(controller->modified());

    // Once a new edit cuts the saved state off, no undo or redo reaches it again.
    controller->Undo();
    Type("c");
    controller->Undo();
    EXPECT_TRUE(controller->modified());
}

TEST_F(UndoRedo, NewAndOpenStartAFreshHistory) {
    Type("a");
    fake.answers.push_back(Answer::No);
    controller->New();
    EXPECT_FALSE(controller->CanUndo());
    EXPECT_EQ(fake.undoRedoShown, std::make_pair(false, false));
    Type("a");
    fake.answers.push_back(Answer::No);
    OpenFile(MakeDefinitionFile("other.ckd", 48));
    EXPECT_FALSE(controller->CanUndo());
    EXPECT_FALSE(controller->CanRedo());
}

TEST_F(UndoRedo, DescriptionsAreOneStepPerDescription) {
    Macro().grid.SetDescription(1, "A");
    Macro().grid.SetDescription(1, "AB");
    controller->SelectKey(2);
    Macro().grid.SetDescription(1, "C");
    Macro().grid.SetDescription(1, "CD");
    EXPECT_EQ(controller->definition().keys[1].Level_1_Name, "CD");
    controller->Undo();
    EXPECT_EQ(controller->definition().keys[1].Level_1_Name, "");
    EXPECT_EQ(controller->definition().keys[0].Level_1_Name, "AB");
    controller->Undo();
    EXPECT_EQ(controller->definition().keys[0].Level_1_Name, "");
    EXPECT_FALSE(controller->CanUndo());

    // Typed back to what it was, a description leaves no step behind.
    Macro().grid.SetDescription(1, "X");
    Macro().grid.SetDescription(1, "");
    EXPECT_FALSE(controller->CanUndo());
}

// Every edit of a session can be undone, back to the definition as it was opened, and made again.
TEST_F(UndoRedo, EveryEditOfASessionCanBeUndone) {
    fake.files.push_back(work / "saved.ckd");
    controller->SaveAs();
    std::vector<std::string> states{SavedText()};
    for (int i = 0; i < 500; ++i) {
        controller->definition().globals.Key_Roll_Over = i % 16 + 1;
        controller->definition().keys[i % 48].L1_MacroMode = i;
        controller->SetModified();
        states.push_back(SavedText());
    }
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(controller->CanUndo()) << i;
        controller->Undo();
        ASSERT_TRUE(SavedText() == states[i - 1]) << i;
    }
    EXPECT_FALSE(controller->CanUndo());
    EXPECT_FALSE(controller->modified()); // back at what is on disk
    for (std::size_t i = 1; i < states.size(); ++i) {
        controller->Redo();
        ASSERT_TRUE(SavedText() == states[i]) << i;
    }
    EXPECT_FALSE(controller->CanRedo());
}

// The history keeps what each step changed, within its memory budget: as many steps as fit, the oldest
// going first only beyond it, each undone to exactly the definition before it. The default budget holds
// the 30,000 one-key changes the manual promises.
TEST(EditHistoryBudget, KeepsTheNewestStepsThatFit) {
    constexpr std::size_t kBudget = 256 * 1024;
    EditHistory history(kBudget);
    definition::KeypadDefinition d;
    d.Clear();
    history.Reset(d);
    std::vector<definition::KeypadDefinition> states{d};
    for (int i = 0; i < 100; ++i) {
        // Every key changes: a step as large as the whole definition.
        for (auto& key : d.keys)
            key.SetCodes(1, std::vector<std::uint8_t>(200, static_cast<std::uint8_t>(i + 1)));
        d.keys[0].Level_1_Name = "a description longer than a short string " + std::to_string(i);
        ASSERT_TRUE(history.Record(d, {i % 48, 1}, EditHistory::Kind::Edit));
        states.push_back(d);
        ASSERT_LE(history.Footprint(), kBudget) << i;
    }
    const std::size_t kept = history.UndoCount();
    EXPECT_GT(kept, 5u);
    EXPECT_LT(kept, 100u);
    for (std::size_t n = 1; n <= kept; ++n) {
        const auto restored = history.Undo();
        ASSERT_TRUE(restored);
        EXPECT_TRUE(restored->definition == states[states.size() - 1 - n]) << n;
    }
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.Modified()); // the saved state has left the history

    EditHistory session;
    definition::KeypadDefinition e;
    e.Clear();
    session.Reset(e);
    for (int i = 0; i < 30000; ++i) {
        e.keys[i % 48].SetCodes(1, std::vector<std::uint8_t>{0x1C, static_cast<std::uint8_t>(i % 200 + 1)});
        ASSERT_TRUE(session.Record(e, {i % 48, 1}, EditHistory::Kind::Edit));
    }
    EXPECT_EQ(session.UndoCount(), 30000u);
    EXPECT_LE(session.Footprint(), EditHistory::kDefaultBudget);
}

TEST_F(UndoRedo, AnEditThatChangesNothingIsNoStep) {
    // Making a normal key normal still marks the definition modified, as the key menu always has.
    Macro().keyOptions.SetKeyType(definition::kNormalKey);
    EXPECT_TRUE(controller->modified());
    EXPECT_FALSE(controller->CanUndo());
    // A refused entry neither.
    Macro().entry.TypeText(std::u32string(300, U'a'));
    EXPECT_FALSE(controller->CanUndo());
}

// Work brought back unsaved (a page's kept work, a shared definition) is a change from the first state on:
// no undo makes it look saved, and it replaces unsaved changes only as Open does.
TEST_F(UndoRedo, UnsavedWorkBroughtBackStaysModified) {
    const fs::path kept = MakeDefinitionFile("kept.ckd", 24, 0x32);
    Type("a");
    fake.answers.push_back(Answer::Cancel);
    EXPECT_FALSE(controller->OpenUnsaved(kept, "/home/u/mine.ckd"));
    EXPECT_TRUE(controller->modified());
    EXPECT_EQ(controller->fileName(), (work / "start.ckd").string());

    fake.answers.push_back(Answer::No);
    ASSERT_TRUE(controller->OpenUnsaved(kept, "/home/u/mine.ckd"));
    EXPECT_EQ(controller->fileName(), "/home/u/mine.ckd");
    EXPECT_EQ(controller->definition().Number_Of_Keys, 24);
    EXPECT_EQ(controller->definition().keys[0].Level_1_Codes[0], 0x32);
    EXPECT_TRUE(controller->modified());
    EXPECT_EQ(fake.modifiedText, "Modified");
    Type("b");
    controller->Undo();
    EXPECT_TRUE(controller->modified());
    EXPECT_FALSE(controller->CanUndo());

    // Not a definition: refused, and the open work stays.
    WriteText(work / "junk.ckd", "[SOMETHING]\nElse=1\n");
    fake.answers.push_back(Answer::No);
    EXPECT_FALSE(controller->OpenUnsaved(work / "junk.ckd", ""));
    EXPECT_EQ(controller->fileName(), "/home/u/mine.ckd");
    fake.answers.push_back(Answer::No);
    ASSERT_TRUE(controller->OpenUnsaved(kept, ""));
    EXPECT_EQ(controller->fileName(), std::string(kUntitled));
}

} // namespace
} // namespace keyloom::editor::test
