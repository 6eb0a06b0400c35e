// Start-up: the single-instance lock, the data folders and their examples, the settings file and the
// command-line file; the model switch and the keypad buttons.
#include "tests/editor/ControllerFixture.h"

#include "definition/IniStore.h"
#include "editor/main/KeypadLayout.h"

namespace keyloom::editor::test {
namespace {

// A lock whose answer is fixed in advance. It does not remember being taken, so repeated calls
// give the same result.
class FakeLock : public platform::InstanceLock {
public:
    explicit FakeLock(bool free) : free_(free) {}
    bool TryAcquire() override { return free_; }

private:
    bool free_;
};

TEST(ProgramStart, SecondCopyIsToldAndEnds) {
    ScriptedPlatform fake;
    FakeLock held(false), free(true);
    EXPECT_FALSE(AcquireSingleInstance(held, fake));
    EXPECT_TRUE(AcquireSingleInstance(free, fake));
    // One message for two calls: the held lock produced it, and the free one let the program go on
    // silently.
    EXPECT_EQ(fake.log, (std::vector<std::string>{"message: KeyloomRKxx is already running!"}));
}

using Start = ControllerFixture;

// Covers the first start from empty documents folders, then a second one that must leave the
// user's folders as they are.
TEST_F(Start, FirstStartMakesTheFoldersCopiesTheExamplesAndShows24Keys) {
    // Two of the four definitions and one label sheet ship; the missing ones are skipped.
    WriteText(program / "Examples/Macro_Files/DefaultRK24.ckd", "[GLOBAL_PARAMETERS]\r\n");
    WriteText(program / "Examples/Macro_Files/MouseClicks.ckd", "mouse");
    WriteText(program / "Examples/Keycap_Labels/Keycap_Labels_Small.bmp", "BM");
    controller->Start({});

    const fs::path data = fake.userDocuments / "Korvell" / "KeyloomRKxx";
    EXPECT_EQ(controller->dataFolder(), data);
    EXPECT_EQ(controller->macroFolder(), data / "Macro_Files");
    EXPECT_EQ(controller->labelsFolder(), data / "Keycap_Labels");
    EXPECT_TRUE(fs::exists(data / "Macro_Files/DefaultRK24.ckd"));
    EXPECT_TRUE(fs::exists(data / "Macro_Files/MouseClicks.ckd"));
    // The example was not shipped. It is left out without a warning, as the empty log further down
    // confirms.
    EXPECT_FALSE(fs::exists(data / "Macro_Files/DefaultRK48.ckd"));
    EXPECT_TRUE(fs::exists(data / "Keycap_Labels/Keycap_Labels_Small.bmp"));
    EXPECT_EQ(controller->openDialog().initialFolder, data / "Macro_Files");
    EXPECT_EQ(controller->saveDialog().initialFolder, data / "Macro_Files");
    EXPECT_EQ(controller->keycapLabelsDialog().initialFolder, data / "Keycap_Labels");
    EXPECT_EQ(controller->openDialog().title, "Open QuorixKey Definition File");
    EXPECT_EQ(controller->openDialog().filter, "Custom Keypad Definition Files |*.ckd");

    EXPECT_EQ(controller->definition().Number_Of_Keys, 24);
    EXPECT_EQ(fake.title, "Korvell KeyloomRKxx (RK24)");
    EXPECT_EQ(fake.modelShown, 24);
    EXPECT_EQ(fake.fileNameText, "Untitled.ckd");
    // The first key is selected after the start. Buttons count from 1, so key 0 shows as button 1.
    EXPECT_EQ(fake.keyPressed, 1);
    EXPECT_TRUE(fake.log.empty());

    // Closing writes the model; the next start finds the folders and copies nothing again.
    EXPECT_TRUE(controller->Close());
    // Read back from disk with a default of 0, which differs from 24, so a value that was not
    // written cannot pass.
    EXPECT_EQ(
        definition::IniStore(data / "KeyloomRKxx.ini").ReadInteger("CONFIGURATION", "Number_of_Keys", 0), 24);
    // Stands for a user who deleted an example. The folder still exists, so the second start must
    // not bring the file back.
    fs::remove(data / "Macro_Files/DefaultRK24.ckd");
    controller->Start({});
    EXPECT_FALSE(fs::exists(data / "Macro_Files/DefaultRK24.ckd"));
}

TEST_F(Start, WindowPlacementIsRememberedInTheSettingsFile) {
    controller->Start({});
    // A width of 0 means that no placement was given to the window.
    EXPECT_EQ(fake.placement.width, 0); // no placement yet: the window keeps its own
    // Plays a window the user has moved and resized; Close reads it from there and writes it to
    // the settings.
    fake.placement = {40, 30, 1000, 720};
    EXPECT_TRUE(controller->Close());

    // Wiped so that the values checked below must come from the settings file and not from the
    // earlier assignment.
    fake.placement = {};
    MakeDefinitionFile("start.ckd", 48);
    controller->Start({(work / "start.ckd").string()}); // also when started with a file
    EXPECT_EQ(fake.placement.left, 40);
    EXPECT_EQ(fake.placement.top, 30);
    EXPECT_EQ(fake.placement.width, 1000);
    EXPECT_EQ(fake.placement.height, 720);
}

// A page answers these for itself: its programs and manual are pages of its site, its examples come
// from the site, and the browser places its window.
class PageEnvironment : public platform::ProgramEnvironment {
public:
    bool HasProgram(const fs::path&) const override { return true; }
    bool HasDocument(const fs::path&) const override { return true; }
    // Copies nothing and notes the folder's name and the number of examples asked for, which lets
    // the test see the request itself.
    void ProvideExamples(const fs::path& folder, const fs::path&,
                         std::span<const std::string_view> names) const override {
        provided.push_back(folder.filename().string() + " " + std::to_string(names.size()));
    }
    bool KeepsWindowPlacement() const override { return false; }

    // Mutable because ProvideExamples is const in the interface but has to record its calls.
    mutable std::vector<std::string> provided;
};

TEST_F(Start, TheEnvironmentAnswersForProgramsManualExamplesAndWindow) {
    PageEnvironment page;
    // The fake still serves the other four services; only the environment is replaced by the page.
    controller =
        std::make_unique<EditorController>(fake, platform::DesktopServices{fake, fake, fake, fake, page},
                                           fake, platform::ProgramFolders{program, program, ""});
    const fs::path data = fake.userDocuments / "Korvell" / "KeyloomRKxx";
    // A stored size that a desktop window would take over. Without it, a width of 0 would prove
    // nothing about the page.
    WriteText(data / "KeyloomRKxx.ini", "[CONFIGURATION]\r\nWindow_Width=900\r\nWindow_Height=700\r\n");
    controller->Start({});
    EXPECT_EQ(fake.placement.width, 0); // the browser's window is not placed
    EXPECT_EQ(page.provided, (std::vector<std::string>{"Macro_Files 4", "Keycap_Labels 6"}));
    // Providing examples is left entirely to the environment: this one makes no folder, and the
    // controller does not make it either.
    EXPECT_FALSE(fs::exists(data / "Macro_Files"));

    // No file of them is here, yet the page has them.
    controller->Test();
    controller->Manual();
    EXPECT_EQ(fake.log, (std::vector<std::string>{"start Scanscope", "open KeyloomRKxx.pdf"}));

    fake.placement = {40, 30, 1000, 720};
    EXPECT_TRUE(controller->Close());
    const definition::IniStore settings(data / "KeyloomRKxx.ini");
    EXPECT_EQ(settings.ReadInteger("CONFIGURATION", "Number_of_Keys", 0), 24);
    // The default of -1 comes back, so Close wrote no placement even though the window had one.
    // The model is still saved, as the line above shows.
    EXPECT_EQ(settings.ReadInteger("CONFIGURATION", "Window_Left", -1), -1);
}

TEST_F(Start, ExampleNeverOverwritesAUsersFile) {
    WriteText(program / "Examples/Macro_Files/DefaultRK24.ckd", "example");
    // The file is there before the first start, under the same name as a shipped example but with
    // other content, so a copy would be noticed.
    const fs::path mine = fake.userDocuments / "Korvell/KeyloomRKxx/Macro_Files/DefaultRK24.ckd";
    WriteText(mine, "mine");
    controller->Start({});
    EXPECT_EQ(ReadText(mine), "mine");
}

// Among these values only 0 selects the shared folder; a missing file, unreadable text and other
// numbers fall back to the user's own. Section and key names are matched without regard to case,
// as the third row shows.
TEST_F(Start, LocationChoosesTheDocumentsFolder) {
    struct Case {
        const char* location; // nullptr: no Location.ini
        bool shared;
    } cases[] = {{nullptr, false},
                 {"[CONFIGURATION]\r\nMy_Documents=1\r\n", false},
                 {"[configuration]\r\nmy_documents=0\r\n", true},
                 {"[CONFIGURATION]\r\nMy_Documents=x\r\n", false},
                 {"[CONFIGURATION]\r\nMy_Documents=7\r\n", false}};
    for (const Case& c : cases) {
        // Removes the previous row's file, so that the row without one really starts without it.
        fs::remove(program / "Location.ini");
        if (c.location) WriteText(program / "Location.ini", c.location);
        controller->Start({});
        const fs::path base = c.shared ? fake.sharedDocuments : fake.userDocuments;
        EXPECT_EQ(controller->dataFolder(), base / "Korvell" / "KeyloomRKxx")
            << (c.location ? c.location : "none");
        EXPECT_TRUE(fs::is_directory(controller->macroFolder()));
    }
}

// Without a home (no documents folder, or a relative one) the editor keeps no settings and copies no
// examples, rather than reading and writing the folder it was started in.
TEST_F(Start, WithoutAHomeNothingComesFromOrGoesToTheCurrentFolder) {
    WriteText(program / "Examples/Macro_Files/DefaultRK24.ckd", "[GLOBAL_PARAMETERS]\r\n");
    const fs::path here = root / "here";
    // Bait for a path built from an empty or relative documents folder: joined to the current
    // folder, either would lead to one of these files and start with 48 keys instead of 24.
    WriteText(here / "Korvell/KeyloomRKxx/KeyloomRKxx.ini", "[CONFIGURATION]\r\nNumber_of_Keys=48\r\n");
    WriteText(here / "docs/Korvell/KeyloomRKxx/KeyloomRKxx.ini", "[CONFIGURATION]\r\nNumber_of_Keys=48\r\n");
    const fs::path before = fs::current_path();
    fs::current_path(here);
    for (const char* documents : {"", "docs"}) {
        fake.userDocuments = documents;
        NewController();
        controller->Start({});
        EXPECT_EQ(controller->definition().Number_Of_Keys, 24) << documents;
        EXPECT_TRUE(controller->dataFolder().empty()) << documents;
        // Close normally writes the settings, so it is called here to show that nothing is written
        // without a data folder.
        EXPECT_TRUE(controller->Close());
    }
    fs::current_path(before);
    std::vector<fs::path> made;
    for (const auto& entry : fs::recursive_directory_iterator(here))
        made.push_back(entry.path().lexically_relative(here));
    // Directory iteration has no fixed order, so the list is sorted before it is compared. It must
    // hold the two bait files with their folders and nothing more.
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made,
              (std::vector<fs::path>{"Korvell", "Korvell/KeyloomRKxx", "Korvell/KeyloomRKxx/KeyloomRKxx.ini",
                                     "docs", "docs/Korvell", "docs/Korvell/KeyloomRKxx",
                                     "docs/Korvell/KeyloomRKxx/KeyloomRKxx.ini"}));
    EXPECT_EQ(ReadText(here / "Korvell/KeyloomRKxx/KeyloomRKxx.ini"),
              "[CONFIGURATION]\r\nNumber_of_Keys=48\r\n");
}

TEST_F(Start, MissingDocumentsFolderIsCreated) {
    fs::remove_all(fake.userDocuments);
    controller->Start({});
    EXPECT_TRUE(fs::is_directory(fake.userDocuments / "Korvell/KeyloomRKxx/Macro_Files"));
}

TEST_F(Start, SettingsFileSetsTheModel) {
    struct Case {
        // 35 is no known model and ends up as 48, text falls back to 24, and 0x18 is read as
        // hexadecimal: 16 + 8 = 24.
        const char* value; // nullptr: no settings file
        int keys;
    } cases[] = {{nullptr, 24}, {"24", 24}, {"48", 48}, {"35", 48}, {"0x18", 24}, {"none", 24}};
    const fs::path settings = fake.userDocuments / "Korvell/KeyloomRKxx/KeyloomRKxx.ini";
    for (const Case& c : cases) {
        std::error_code ignored;
        fs::remove(settings, ignored);
        if (c.value)
            WriteText(settings, std::string("[CONFIGURATION]\r\nNumber_of_Keys=") + c.value + "\r\n");
        controller->Start({});
        EXPECT_EQ(controller->definition().Number_Of_Keys, c.keys) << (c.value ? c.value : "none");
        EXPECT_EQ(fake.modelShown, c.keys);
    }
}

TEST_F(Start, CommandLineFileWinsOverTheSettings) {
    WriteText(fake.userDocuments / "Korvell/KeyloomRKxx/KeyloomRKxx.ini",
              "[CONFIGURATION]\r\nNumber_of_Keys=24\r\n");
    MakeDefinitionFile("big.ckd", 48, 0x2B);
    // The extra "." shows whether the path is kept as given: the name must equal the argument and
    // not a tidied form of it.
    const std::string argument = (work / "." / "big.ckd").string();
    controller->Start({argument});
    EXPECT_EQ(controller->definition().Number_Of_Keys, 48);
    EXPECT_EQ(fake.title, "Korvell KeyloomRKxx (RK48)");
    EXPECT_EQ(controller->fileName(), argument);
    EXPECT_EQ(fake.fileNameText, argument);
    EXPECT_FALSE(controller->modified());
    EXPECT_EQ(controller->definition().keys[0].Level_1_Codes[0], 0x2B);
    // Open rewrites the image at this point, whereas a start with a file leaves the disk alone.
    EXPECT_FALSE(fs::exists(work / "big.bin")) << "start with a file writes no flash image";

    // Two arguments count as none.
    controller->Start({argument, argument});
    EXPECT_EQ(controller->definition().Number_Of_Keys, 24);
    // The 0x2B of the file opened before must be gone, so the second start clears the definition
    // as well as the model.
    EXPECT_EQ(controller->definition().keys[0].Level_1_Codes[0], 0);
}

TEST_F(Start, ModelSwitchAsksNothingAndClosingKeepsIt) {
    controller->Start({});
    // Selects something other than the first key, so that the reset by the model switch can be
    // seen.
    controller->SelectKey(5);
    controller->SetModel(48);
    EXPECT_EQ(controller->selectedKey(), 0);
    EXPECT_EQ(fake.keyPressed, 1);
    controller->SetModel(24);
    // The model is a setting of the program here and not an edit: switching it leaves no unsaved
    // change, so Close has nothing to ask.
    EXPECT_FALSE(controller->modified());
    EXPECT_TRUE(controller->Close());
    EXPECT_TRUE(fake.log.empty());
    controller->SetModel(48);
    EXPECT_TRUE(controller->Close());
    EXPECT_EQ(definition::IniStore(controller->dataFolder() / "KeyloomRKxx.ini")
                  .ReadInteger("CONFIGURATION", "Number_of_Keys", 0),
              48);
}

// The layout of the user's computer is remembered beside the model: new definitions and files that
// name none are for it. A file that names its own keeps it, and does not change what is remembered;
// a layout chosen in Properties does.
TEST_F(Start, HostLayoutComesFromTheSettingsUntilAFileNamesOne) {
    const fs::path settings = fake.userDocuments / "Korvell/KeyloomRKxx/KeyloomRKxx.ini";
    WriteText(settings, "[CONFIGURATION]\r\nHost_Keyboard_Layout=fr\r\n");
    controller->Start({});
    EXPECT_EQ(controller->definition().Host_Keyboard_Layout, "fr");
    controller->New();
    EXPECT_EQ(controller->definition().Host_Keyboard_Layout, "fr");

    WriteText(work / "swiss.ckd",
              "[GLOBAL_PARAMETERS]\r\nNumber_Of_Keys=24\r\nHost_Keyboard_Layout=ch(fr)\r\n");
    WriteText(work / "plain.ckd", "[GLOBAL_PARAMETERS]\r\nNumber_Of_Keys=24\r\n");
    controller->Start({(work / "swiss.ckd").string()});
    EXPECT_EQ(controller->definition().Host_Keyboard_Layout, "ch(fr)");
    EXPECT_EQ(fake.hostLayout, "ch(fr)"); // the keyboard's captions are for it
    // This file names no layout. It must get the remembered fr and not the ch(fr) left over from
    // the file before.
    OpenFile(work / "plain.ckd");
    EXPECT_EQ(controller->definition().Host_Keyboard_Layout, "fr");
    // Loads the Swiss file again so that New has a foreign layout to get rid of.
    controller->Start({(work / "swiss.ckd").string()});
    controller->New();
    EXPECT_EQ(controller->definition().Host_Keyboard_Layout, "fr");
    EXPECT_TRUE(controller->Close());
    // Closing after a file with its own layout still writes fr, so a file that was merely opened
    // did not change the user's setting.
    EXPECT_EQ(definition::IniStore(settings).ReadString("CONFIGURATION", "Host_Keyboard_Layout", ""), "fr");

    // Properties' OK with another layout: an edit, and the layout remembered.
    fake.onProperties = [this] {
        controller->definition().Host_Keyboard_Layout = "de";
        controller->SetModified();
    };
    controller->Properties();
    EXPECT_TRUE(controller->modified());
    EXPECT_EQ(fake.hostLayout, "de");
    EXPECT_EQ(fake.preview.header, "Key 1, Level 1 with the German layout");
    // Undo takes back the edit in the definition, the captions and the modified mark, but not the
    // remembered layout. That is why the settings below hold de while the definition is back at
    // fr.
    controller->Undo();
    EXPECT_EQ(controller->definition().Host_Keyboard_Layout, "fr");
    EXPECT_EQ(fake.hostLayout, "fr");
    EXPECT_FALSE(controller->modified());
    EXPECT_TRUE(controller->Close());
    EXPECT_EQ(definition::IniStore(settings).ReadString("CONFIGURATION", "Host_Keyboard_Layout", ""), "de");
}

TEST(KeypadLayout, ButtonsAndKeysMapBothWays) {
    // Keys count from 0 and buttons from 1, and the order depends on the model: key 4 is button 25
    // with 48 keys but button 5 with 24.
    EXPECT_EQ(ButtonOfKey(48, 4), 25);
    EXPECT_EQ(ButtonOfKey(48, 8), 5);
    EXPECT_EQ(ButtonOfKey(48, 47), 48);
    EXPECT_EQ(ButtonOfKey(24, 4), 5);
    for (int keys : {24, 48}) {
        for (int key = 0; key < keys; ++key) {
            // Going to the button and back must return the same key, which also proves that no two
            // keys share a button.
            EXPECT_EQ(KeyOfButton(keys, ButtonOfKey(keys, key)), key) << keys << " keys, key " << key;
        }
    }
}

TEST_F(Start, SelectKeyAndKeypadMarks) {
    controller->Start({});
    controller->SetModel(48);
    // SelectKey takes a button number while selectedKey gives a key index, hence 25 in and 4 out.
    controller->SelectKey(25);
    EXPECT_EQ(controller->selectedKey(), 4);
    controller->SelectKey(5);
    EXPECT_EQ(controller->selectedKey(), 8);

    controller->definition().keys[9].KeyType = definition::kLevelToggle;
    controller->definition().keys[4].KeyType = definition::kLevelShift;
    // The key types were written straight into the definition, so the captions follow only after a
    // refresh.
    controller->Refresh();
    // Captions are indexed by button: key 9 sits on button 6 and key 4 on button 25.
    EXPECT_EQ(fake.captions[6], "T");
    EXPECT_EQ(fake.captions[25], "S");
    EXPECT_EQ(fake.captions[1], "");

    controller->SetModel(24);
    controller->SelectKey(5);
    EXPECT_EQ(controller->selectedKey(), 4);
    // The mark belongs to the key and moves with it: key 4 was button 25 with 48 keys and is now
    // button 5.
    EXPECT_EQ(fake.captions[5], "S");
    controller->SelectKey(30); // hidden with 24 keys
    // A button outside the current model is ignored, and the selection stays where it was.
    EXPECT_EQ(controller->selectedKey(), 4);
}

} // namespace
} // namespace keyloom::editor::test
