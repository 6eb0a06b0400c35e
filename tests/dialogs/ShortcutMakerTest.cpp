/*
 * Turns shortcut requests into recorded links and message boxes and checks both. The fixture's
 * Create puts a target into the request and runs CreateShortcut with a writer that keeps each link
 * in memory and message boxes that keep each text. The tests then read those two records, so no
 * real shortcut is written. Both records grow with every call, so a test with several cases clears
 * what it is about to read again.
 */
#include "tests/dialogs/ShortcutFakes.h"

#include "platform/services/PlatformWords.h"

#include <gtest/gtest.h>

using namespace keyloom::editor::tools;
using namespace keyloom::editor::tools::testkit;
namespace fs = std::filesystem;

namespace {

class ShortcutMakerTest : public ::testing::Test {
protected:
    // Replaces only the target; comment, hot key, places and the writer's result stay as the test
    // set them beforehand.
    bool Create(const std::string& target) {
        request.target = target;
        return CreateShortcut(request, places, writer, messages);
    }
    // Needs exactly one message, so callers that loop clear the list first. The ASSERT leaves only
    // this helper, not the calling test, but it keeps shown[0] from being read when the list is
    // empty.
    void ExpectOnlyError(const std::string& text) {
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].error);
        EXPECT_EQ(messages.shown[0].text, text);
    }

    ShortcutPlaces places{"/opt/keyloom/bin", "Keyferry", "/home/ann/Desktop"};
    ShortcutRequest request{"", "My shortcut comment (hint)", {}};
    RecordingWriter writer;
    RecordingMessages messages;
};

TEST(ShortcutWizardTexts, InstructionsSayWhereHotKeysWorkHereAndTheChooserOffersAllFiles) {
    EXPECT_NE(ShortcutInstructions().find(keyloom::platform::Words().hotKeyPlaces), std::string::npos);
    const auto dialog = TargetFileDialog("/home/ann/Macro_Files");
    EXPECT_EQ(dialog.initialFolder, fs::path("/home/ann/Macro_Files"));
    // The filter's second pair, chosen at first, lets any file be the target.
    EXPECT_EQ(dialog.filterIndex, 2);
    EXPECT_NE(dialog.filter.find("All Files (*.*)|*.*"), std::string::npos);
}

TEST_F(ShortcutMakerTest, CkdTargetStartsKeyferryWithTheFile) {
    request.hotKey.characterKey = 'A';
    ASSERT_TRUE(Create("/home/ann/Macro Files/Office.ckd"));
    ASSERT_EQ(writer.saved.size(), 1u);
    const auto& link = writer.saved[0];
    EXPECT_EQ(link.target, fs::path("/opt/keyloom/bin/Keyferry"));
    EXPECT_EQ(link.workingFolder, fs::path("/opt/keyloom/bin"));
    // A path with a space stays one argument without quotes; the quotes count only towards the
    // length limit tested below.
    EXPECT_EQ(link.arguments, std::vector<std::string>{"/home/ann/Macro Files/Office.ckd"});
    EXPECT_EQ(link.description, "My shortcut comment (hint)");
    // The low byte 0x41 is 'A'. The test sets no modifiers, so the high byte 0x06 comes from the
    // code under test.
    EXPECT_EQ(link.hotKey, 0x0641);
    EXPECT_EQ(link.linkFile, fs::path("/home/ann/Desktop/Office.lnk"));
    EXPECT_EQ(link.launch, ShellLink::Launch::Run);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(messages.shown[0].error);
    EXPECT_EQ(messages.shown[0].text, "Success!");
}

TEST_F(ShortcutMakerTest, OtherTargetIsOpened) {
    ASSERT_TRUE(Create("/home/ann/notes.txt"));
    const auto& link = writer.saved.at(0);
    EXPECT_EQ(link.target, fs::path("/home/ann/notes.txt"));
    EXPECT_EQ(link.workingFolder, fs::path("/home/ann"));
    EXPECT_TRUE(link.arguments.empty());
    // Without a character key the whole value is 0, with no modifier bits left in the high byte.
    EXPECT_EQ(link.hotKey, 0);
    EXPECT_EQ(link.linkFile, fs::path("/home/ann/Desktop/notes.lnk"));
    EXPECT_EQ(link.launch, ShellLink::Launch::Open);
}

TEST_F(ShortcutMakerTest, ExtensionDecidesTheKindAndNamesTheLink) {
    // Only the last extension of the file name counts, in any case: "x.y.cKd" is a definition and
    // its link keeps "x.y". A dot in a folder name ("/d.ckd/README") and a name without a dot
    // ("ackd") do not make one.
    const struct {
        const char* target;
        bool download;
        const char* link;
    } cases[] = {
        {"/d/a.ckd", true, "a.lnk"},
        {"/d/a.CKD", true, "a.lnk"},
        {"/d/a.Ckd", true, "a.lnk"},
        {"/d/x.y.cKd", true, "x.y.lnk"},
        {"/d/a.ckdx", false, "a.lnk"},
        {"/d/ackd", false, "ackd.lnk"},
        {"/d.ckd/README", false, "README.lnk"},
        {"/d/archive.tar.gz", false, "archive.tar.lnk"},
    };
    for (const auto& c : cases) {
        writer.saved.clear();
        ASSERT_TRUE(Create(c.target)) << c.target;
        const auto& link = writer.saved.at(0);
        EXPECT_EQ(link.launch == ShellLink::Launch::Run, c.download) << c.target;
        EXPECT_EQ(link.linkFile.filename(), fs::path(c.link)) << c.target;
    }
}

TEST_F(ShortcutMakerTest, RelativeTargetIsTakenFromTheCurrentFolder) {
    ASSERT_TRUE(Create("sub/Office.ckd"));
    // The target is made absolute, since the link's working folder is Keyferry's and not the one
    // the request was made in.
    EXPECT_EQ(writer.saved.at(0).arguments.at(0), (fs::current_path() / "sub/Office.ckd").string());
}

TEST_F(ShortcutMakerTest, EmptyTargetMakesNothing) {
    // Blanks alone count as empty.
    for (const char* target : {"", "   "}) {
        messages.shown.clear();
        EXPECT_FALSE(Create(target));
        ExpectOnlyError("Choose a target file first: the Target File box is empty.");
    }
    messages.shown.clear();
    // A path ending in a slash has an empty file name, which gets a message of its own.
    EXPECT_FALSE(Create("/home/ann/"));
    ExpectOnlyError("The target path names no file.");
    // The saved list is not cleared in this test, so this covers all three calls.
    EXPECT_TRUE(writer.saved.empty());
}

TEST_F(ShortcutMakerTest, WriterFailuresShowTheirMessages) {
    // The first lines differ only in their number of exclamation marks, so the texts are compared
    // whole.
    const std::pair<ShortcutResult, const char*> cases[] = {
        {ShortcutResult::LinkNotCreated, "Could not make shortcut!!!"},
        {ShortcutResult::NoFileInterface, "Could not make shortcut!!"},
        {ShortcutResult::SaveFailed,
         "Could not make shortcut!\rThe shortcut file /home/ann/Desktop/Office.lnk could not be written."},
        {ShortcutResult::NoDesktopFolder,
         "Could not make shortcut!\rThere is no desktop folder /home/ann/Desktop, and it could not be made."},
    };
    for (const auto& [result, text] : cases) {
        writer.result = result;
        messages.shown.clear();
        EXPECT_FALSE(Create("/home/ann/Office.ckd"));
        ExpectOnlyError(text);
    }
}

TEST_F(ShortcutMakerTest, TooLongTextsAreRefusedNotCut) {
    // With a .ckd target two checks could fire. At 1024 quoted characters the target passes and
    // the link path is refused instead; one letter more gives 1025, and the target's message comes
    // first. For another file no quotes are counted.
    const std::string ckdPathIn1024Quoted = "/" + std::string(1017, 'a') + ".ckd"; // 1022 + 2 quotes
    const struct {
        std::string target;
        std::string comment;
        fs::path desktop;
        const char* error; // nullptr: accepted
    } cases[] = {
        {"/d/a.txt", std::string(1024, 'c'), "/D", nullptr},
        {"/d/a.txt", std::string(1025, 'c'), "/D", "The comment is too long (more than 1024 characters)."},
        // Counted as UTF-16 units: an accented letter is one, an emoji two.
        {"/d/a.txt",
         [] {
             std::string s;
             // Two bytes each in UTF-8, so 2048 bytes that still count as 1024 units.
             for (int i = 0; i < 1024; ++i)
                 s += "\xC3\xA9";
             return s;
         }(),
         "/D", nullptr},
        {"/d/a.txt",
         [] {
             std::string s;
             // 513 emoji make 1026 units, over the limit though they are only 513 characters.
             for (int i = 0; i < 513; ++i)
                 s += "\xF0\x9F\x98\x80";
             return s;
         }(),
         "/D", "The comment is too long (more than 1024 characters)."},
        {ckdPathIn1024Quoted, "", "/D", "The shortcut file's path is too long (more than 260 characters)."},
        {"/" + std::string(1018, 'a') + ".ckd", "", "/D",
         "The target file path, in quotes, is too long (more than 1024 characters)."},
        {"/" + std::string(1019, 'a') + "/b.txt", "", "/D",
         "The shortcut's target path is too long (more than 1024 characters)."},
        {"/d/a.txt", "", "/" + std::string(253, 'd'), nullptr}, // "/ddd.../a.lnk" is 260 long
        {"/d/a.txt", "", "/" + std::string(254, 'd'),
         "The shortcut file's path is too long (more than 260 characters)."},
    };
    for (const auto& c : cases) {
        writer.saved.clear();
        messages.shown.clear();
        request.comment = c.comment;
        places.desktopFolder = c.desktop;
        const bool made = Create(c.target);
        // A refusal happens before the writer is reached, so nothing is saved.
        if (c.error) {
            EXPECT_FALSE(made);
            EXPECT_TRUE(writer.saved.empty());
            ExpectOnlyError(c.error);
        } else {
            EXPECT_TRUE(made) << (messages.shown.empty() ? "" : messages.shown[0].text);
        }
    }
}

} // namespace
