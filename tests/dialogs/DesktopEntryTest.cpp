/*
 * Creates shortcuts in a temporary folder and reads the written entries back with a separate
 * parser, so that quoting and escaping are judged by what a desktop would make of them. The
 * fixture holds the places, hot key, writer and message recorder that a creation uses; a test
 * changes these first, then calls Create, then inspects the entry or the recorded message. The
 * cases cover how the target decides the command, texts that need escaping, texts that are
 * refused, and failures of the file system.
 */
#include "editor/tools/DesktopEntryWriter.h"
#include "tests/dialogs/DesktopEntryParser.h"
#include "tests/dialogs/ShortcutFakes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

using namespace keyloom::editor::tools;
using namespace keyloom::editor::tools::testkit;
namespace fs = std::filesystem;

namespace {

// Splits each line at its first equals sign, so a value may hold more of them, and leaves the
// values escaped for UnescapeValue or ParseExec to undo. A repeated key fails the test because
// emplace refuses it. The checks are EXPECT and not ASSERT since a fatal assertion cannot be used
// in a function that returns a value.
std::map<std::string, std::string> ReadEntry(const fs::path& file) {
    std::ifstream in(file);
    std::map<std::string, std::string> keys;
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "[Desktop Entry]");
    while (std::getline(in, line)) {
        const auto equals = line.find('=');
        EXPECT_NE(equals, std::string::npos) << line;
        EXPECT_TRUE(keys.emplace(line.substr(0, equals), line.substr(equals + 1)).second) << line;
    }
    return keys;
}

class DesktopEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "keyloom-desktop-XXXXXX").string();
        // mkdtemp replaces the X characters inside the string itself, so root may be taken from it
        // only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        places = {root / "bin", "Keyferry", root / "Desktop"};
        fs::create_directories(places.desktopFolder);
    }
    void TearDown() override { fs::remove_all(root); }

    bool Create(const std::string& target, const std::string& comment = "My shortcut comment (hint)") {
        // The hot key is read from the fixture at this moment, so a test that wants one sets it
        // before calling.
        return CreateShortcut({target, comment, hotKey}, places, writer, messages);
    }
    fs::path MakeFile(const fs::path& path, bool executable = false) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
        // The execute permission is what separates a target that runs itself from one handed to
        // xdg-open.
        if (executable) fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add);
        return path;
    }
    std::vector<std::string> ExecOf(const fs::path& entry) {
        const auto exec = ParseExec(ReadEntry(entry)["Exec"]);
        EXPECT_TRUE(exec.has_value());
        return exec.value_or(std::vector<std::string>{});
    }

    fs::path root;
    ShortcutPlaces places;
    CapturedHotKey hotKey;
    DesktopEntryWriter writer;
    RecordingMessages messages;
};

// Characters a shell or a desktop's field codes would act on, in folder and file names.
const std::string kHostileFolder = "My \"Q\" $HOME `id` $(id) \\ 50% %f %%u; & | 'it' ~ *?#()<>";

// The .ckd file is not made on disk, and the shortcut is still created. Its folder name is full of
// characters with a meaning in an Exec line, so the comparison fails if one of them splits or
// alters the argument.
TEST_F(DesktopEntryTest, CkdShortcutStartsKeyferryWithTheFileAsOneArgument) {
    hotKey.characterKey = 'A';
    const auto ckd = (root / kHostileFolder / "Office.ckd").string();
    ASSERT_TRUE(Create(ckd));
    const auto entry = places.desktopFolder / "Office.desktop";
    ASSERT_TRUE(fs::exists(entry));
    EXPECT_EQ(ExecOf(entry), (std::vector<std::string>{(places.programFolder / "Keyferry").string(), ckd}));
    auto keys = ReadEntry(entry);
    EXPECT_EQ(keys["Type"], "Application");
    EXPECT_EQ(keys["Name"], "Office");
    EXPECT_EQ(keys["Comment"], "My shortcut comment (hint)");
    EXPECT_EQ(UnescapeValue(keys["Path"]), places.programFolder.string());
    EXPECT_EQ(keys["X-KDE-Shortcuts"], "Ctrl+Alt+A");
    // The low byte 0x41 is the letter A and the high byte 0x06 is Ctrl (2) plus Alt (4).
    EXPECT_EQ(keys["X-Keyloom-HotKey"], "0x0641");
    EXPECT_NE(fs::status(entry).permissions() & fs::perms::owner_exec, fs::perms::none);
    // Nothing but the entry: the temporary file was renamed into place.
    EXPECT_EQ(std::distance(fs::directory_iterator(places.desktopFolder), fs::directory_iterator()), 1);
}

TEST_F(DesktopEntryTest, OtherFileOpensThroughTheDesktop) {
    const auto notes = MakeFile(root / kHostileFolder / "notes.txt");
    ASSERT_TRUE(Create(notes.string(), ""));
    const auto entry = places.desktopFolder / "notes.desktop";
    EXPECT_EQ(ExecOf(entry), (std::vector<std::string>{"xdg-open", notes.string()}));
    auto keys = ReadEntry(entry);
    EXPECT_EQ(UnescapeValue(keys["Path"]), notes.parent_path().string());
    // An empty comment and an unset hot key leave their keys out of the entry altogether, rather
    // than writing them with no value.
    EXPECT_EQ(keys.count("Comment"), 0u);
    EXPECT_EQ(keys.count("X-Keyloom-HotKey"), 0u);
}

TEST_F(DesktopEntryTest, ProgramTargetRunsItself) {
    const auto program = MakeFile(root / "tools" / "run me.sh", true);
    ASSERT_TRUE(Create(program.string()));
    EXPECT_EQ(ExecOf(places.desktopFolder / "run me.desktop"), std::vector<std::string>{program.string()});
}

TEST_F(DesktopEntryTest, ArgumentsAndValuesComeBackLiterally) {
    const std::string cases[] = {
        "plain",
        "with space",
        "\"quoted\"",
        "$HOME",
        "`id`",
        "$(id)",
        "back\\slash",
        "\\\\double",
        "100%",
        "%f",
        "%%",
        "semi;colon&pipe|",
        "it's",
        "~tilde",
        "*?#()<>",
        "tab\there",
        "new\nline",
        "cr\rhere",
        " lead",
        "trail ",
        "",
        "caf\xC3\xA9 \xF0\x9F\x98\x80",
    };
    for (const auto& text : cases) {
        const auto quoted = QuoteExecArgument(text);
        ASSERT_TRUE(quoted) << text;
        // A fixed program stands in front, so the empty text in the list must still arrive as a
        // second argument and not vanish.
        const auto value = EscapeDesktopValue("\"/bin/x\" " + *quoted);
        ASSERT_TRUE(value) << text;
        // Two layers have to be undone here. The one backslash of back\slash is doubled inside the
        // quotes and doubled again as an entry value, so four reach the file; ParseExec halves
        // them twice.
        EXPECT_EQ(ParseExec(*value), (std::vector<std::string>{"/bin/x", text})) << *value;

        const auto escaped = EscapeDesktopValue(text);
        ASSERT_TRUE(escaped) << text;
        EXPECT_EQ(escaped->find_first_of("\t\n\r"), std::string::npos);
        EXPECT_EQ(UnescapeValue(*escaped), text);
        // A bare space at either end could be taken for padding around the value, so it has to be
        // written as an escape.
        if (!escaped->empty()) {
            EXPECT_NE(escaped->front(), ' ');
            EXPECT_NE(escaped->back(), ' ');
        }
    }
}

TEST_F(DesktopEntryTest, TextAnEntryCannotHoldMakesNoShortcut) {
    // A control character, DEL, a stray byte and a cut-off UTF-8 sequence: both functions refuse
    // them on their own, whichever is called first.
    for (const char* text : {"bell\a", "del\x7F", "bad\xFF utf8", "\xC3"}) {
        EXPECT_EQ(QuoteExecArgument(text), std::nullopt);
        EXPECT_EQ(EscapeDesktopValue(text), std::nullopt);
    }
    EXPECT_FALSE(Create((root / "esc\x1b[2J.ckd").string()));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(
        messages.shown[0].text,
        "Could not make shortcut!\rA name, path or comment holds a character that a shortcut cannot hold.");
    // The refusal leaves nothing behind, not even a temporary file.
    EXPECT_TRUE(fs::is_empty(places.desktopFolder));
}

TEST_F(DesktopEntryTest, ExistingShortcutIsReplaced) {
    ASSERT_TRUE(Create("/x/Office.ckd", "first"));
    // The entry is named after the target's stem, so both targets lead to Office.desktop although
    // their folders differ.
    ASSERT_TRUE(Create("/y/Office.ckd", "  second\\ "));
    auto keys = ReadEntry(places.desktopFolder / "Office.desktop");
    EXPECT_EQ(UnescapeValue(keys["Comment"]), "  second\\ ");
    EXPECT_EQ(ExecOf(places.desktopFolder / "Office.desktop").at(1), "/y/Office.ckd");
}

TEST_F(DesktopEntryTest, MissingDesktopFolderIsMade) {
    places.desktopFolder = root / "home" / "Desktop";
    EXPECT_TRUE(Create("/x/Office.ckd"));
    EXPECT_TRUE(fs::exists(places.desktopFolder / "Office.desktop"));
}

// A desktop folder that cannot be made, or a shortcut file that cannot be written, is named.
TEST_F(DesktopEntryTest, FailuresSayWhatCouldNotBeMade) {
    // A plain file stands where a parent folder is needed, so the folder below it cannot be
    // created.
    MakeFile(root / "file");
    places.desktopFolder = root / "file" / "Desktop";
    EXPECT_FALSE(Create("/x/Office.ckd"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].error);
    EXPECT_EQ(messages.shown[0].text, "Could not make shortcut!\rThere is no desktop folder " +
                                          places.desktopFolder.string() + ", and it could not be made.");

    // Drops the first failure's message, so that the count of one below belongs to the second
    // failure.
    messages.shown.clear();
    places.desktopFolder = root / "Desktop";
    fs::create_directories(places.desktopFolder / "Office.desktop"); // a folder where the file goes
    EXPECT_FALSE(Create("/x/Office.ckd"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Could not make shortcut!\rThe shortcut file " +
                                          (places.desktopFolder / "Office.desktop").string() +
                                          " could not be written.");
}

} // namespace
