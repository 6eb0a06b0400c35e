// The questions of New, Open, Save, Save As, Close and Download: for each script of answers, what is
// asked in which order, and what happens to the definition and its files.
#include "tests/editor/ControllerFixture.h"

#include "definition/FlashImage.h"
#include "definition/SafeFile.h"

#include <unistd.h>

namespace keyloom::editor::test {
namespace {

using platform::Answer;
using platform::ProgramFolders;

// These texts must match what ScriptedPlatform logs, letter for letter. YNC and YN are the buttons
// offered, so a question that gains or loses its Cancel button fails the comparison too.
const std::string kSaveChanges = "confirm YNC: Do you want to save your changes?";
// Closing asks with two buttons, yet the answer can still be Cancel when the question is
// dismissed; the table has a row for that.
const std::string kSaveChangesYN = "confirm YN: Do you want to save your changes?";
const std::string kOverwrite = "confirm YNC: File exists. Overwrite?";
// Save As asks once, naming what it would replace.
const std::string kReplaceOther = "confirm YNC: other.ckd already exists. Replace it?";
constexpr auto Yes = platform::Answer::Yes;
constexpr auto No = platform::Answer::No;
constexpr auto Cancel = platform::Answer::Cancel;

// The state before the operation: Untitled is what Start leaves when no file is given, Named has
// a.ckd opened on top of that.
enum class Doc { Untitled, Named };

// One row of the table. The first fields set up the state and script the user, the later ones say
// what must hold afterwards. Answers and files are two separate queues, each used from the front,
// while log gives the one order in which questions and dialogs appear together.
struct QuestionCase {
    const char* name;
    std::function<bool(EditorController&)> operation; // true when the window closes
    Doc doc;                                          // Named: a.ckd, opened from disk
    bool modified;                                    // an unsaved change to key 2
    std::vector<platform::Answer> answers;
    std::vector<const char*> files; // what the file dialogs return, "" for Cancel
    std::vector<std::string> log;
    // Untitled.ckd is compared as it stands, since an unsaved definition has no folder; other
    // names are compared with the work folder in front.
    std::string fileName; // afterwards, without the work folder
    bool modifiedAfter;
    // Tells a kept definition from a replaced one by key 2's code, 0x32. It is false in rows
    // without a change, because the code was not set there in the first place.
    bool changeKept;                // the unsaved change is still in the definition
    // Works in both directions: a file listed here must exist with its image, and a.ckd or
    // other.ckd must keep its old bytes when it is not listed.
    std::vector<const char*> saved; // .ckd files written (each with its .bin)
    // Last and with a default, so that rows whose window stays open can leave it out.
    bool closes = false;
};

// New and its neighbours adapt the controller's methods to the one function type of the table.
// They return false because these operations do not end the program.
bool New(EditorController& c) {
    c.New();
    return false;
}
bool Open(EditorController& c) {
    c.Open();
    return false;
}
bool Save(EditorController& c) {
    c.Save();
    return false;
}
bool SaveAs(EditorController& c) {
    c.SaveAs();
    return false;
}
// The one operation with a result of its own: true lets the window close, false keeps it open
// after a dismissed question or a save that did not happen.
bool Close(EditorController& c) {
    return c.Close();
}
bool Download(EditorController& c) {
    c.Download();
    return false;
}

// Rows are grouped by operation. Some outcomes are easy to break: New answered with Yes saves and
// then keeps the definition instead of clearing it, Save asks before overwriting even without
// changes, and No to that question leads to Save As. Download stops on No or Cancel, but after Yes
// and a cancelled save dialog it still starts with the old a.ckd, while the edits stay unsaved.
// Open, in contrast, stops when the save it asked for is cancelled.
const QuestionCase kCases[] = {
    {"NewUnmodified", New, Doc::Named, false, {}, {}, {}, "Untitled.ckd", false, false, {}},
    {"NewCancel", New, Doc::Named, true, {Cancel}, {}, {kSaveChanges}, "a.ckd", true, true, {}},
    {"NewNoDiscards", New, Doc::Named, true, {No}, {}, {kSaveChanges}, "Untitled.ckd", false, false, {}},
    {"NewYesSavesAndKeepsDefinition",
     New,
     Doc::Untitled,
     true,
     {Yes},
     {"b.ckd"},
     {kSaveChanges, "save dialog"},
     "b.ckd",
     false,
     true,
     {"b.ckd"}},
    {"NewYesThenCancelledDialog",
     New,
     Doc::Named,
     true,
     {Yes},
     {""},
     {kSaveChanges, "save dialog"},
     "a.ckd",
     true,
     true,
     {}},

    {"OpenUnmodified",
     Open,
     Doc::Untitled,
     false,
     {},
     {"other.ckd"},
     {"open dialog"},
     "other.ckd",
     false,
     false,
     {}},
    {"OpenCancelQuestion", Open, Doc::Named, true, {Cancel}, {}, {kSaveChanges}, "a.ckd", true, true, {}},
    {"OpenNoThenCancelledDialog",
     Open,
     Doc::Named,
     true,
     {No},
     {""},
     {kSaveChanges, "open dialog"},
     "a.ckd",
     true,
     true,
     {}},
    {"OpenYesSavesThenOpens",
     Open,
     Doc::Named,
     true,
     {Yes},
     {"b.ckd", "other.ckd"},
     {kSaveChanges, "save dialog", "open dialog"},
     "other.ckd",
     false,
     false,
     {"b.ckd"}},
    {"OpenYesThenCancelledSaveKeepsTheEdits",
     Open,
     Doc::Named,
     true,
     {Yes},
     {""},
     {kSaveChanges, "save dialog"},
     "a.ckd",
     true,
     true,
     {}},
    {"OpenBinOpensItsDefinition",
     Open,
     Doc::Untitled,
     false,
     {},
     {"other.bin"},
     {"open dialog"},
     "other.ckd",
     false,
     false,
     {}},
    {"OpenUpperCaseBinOpensItsDefinition",
     Open,
     Doc::Untitled,
     false,
     {},
     {"other.BIN"},
     {"open dialog"},
     "other.ckd",
     false,
     false,
     {}},
    {"OpenBinWithoutDefinitionChangesNothing",
     Open,
     Doc::Named,
     true,
     {No},
     {"lonely.bin"},
     {kSaveChanges, "open dialog", "warn: The definition file lonely.ckd was not found."},
     "a.ckd",
     true,
     true,
     {}},

    {"SaveUntitledAsksForName",
     Save,
     Doc::Untitled,
     true,
     {},
     {"b.ckd"},
     {"save dialog"},
     "b.ckd",
     false,
     true,
     {"b.ckd"}},
    {"SaveExistingYes", Save, Doc::Named, true, {Yes}, {}, {kOverwrite}, "a.ckd", false, true, {"a.ckd"}},
    {"SaveExistingNoGoesToSaveAs",
     Save,
     Doc::Named,
     true,
     {No},
     {"c.ckd"},
     {kOverwrite, "save dialog"},
     "c.ckd",
     false,
     true,
     {"c.ckd"}},
    {"SaveExistingCancel", Save, Doc::Named, true, {Cancel}, {}, {kOverwrite}, "a.ckd", true, true, {}},
    {"SaveUnmodifiedStillAsks",
     Save,
     Doc::Named,
     false,
     {Yes},
     {},
     {kOverwrite},
     "a.ckd",
     false,
     false,
     {"a.ckd"}},

    {"SaveAsCancelled", SaveAs, Doc::Named, true, {}, {""}, {"save dialog"}, "a.ckd", true, true, {}},
    {"SaveAsChosen",
     SaveAs,
     Doc::Named,
     true,
     {},
     {"d.ckd"},
     {"save dialog"},
     "d.ckd",
     false,
     true,
     {"d.ckd"}},
    // An image's name saves the definition beside it, never as its own image.
    {"SaveAsImageNameSavesTheDefinition",
     SaveAs,
     Doc::Named,
     true,
     {},
     {"d.BIN"},
     {"save dialog"},
     "d.ckd",
     false,
     true,
     {"d.ckd"}},
    {"SaveAsImageNameOfADefinitionAsksYes",
     SaveAs,
     Doc::Named,
     true,
     {Yes},
     {"other.bin"},
     {"save dialog", kReplaceOther},
     "other.ckd",
     false,
     true,
     {"other.ckd"}},
    {"SaveAsImageNameOfADefinitionAsksNoChoosesAgain",
     SaveAs,
     Doc::Named,
     true,
     {No},
     {"other.bin", "f.ckd"},
     {"save dialog", kReplaceOther, "save dialog"},
     "f.ckd",
     false,
     true,
     {"f.ckd"}},
    {"SaveAsImageNameOfADefinitionAsksCancel",
     SaveAs,
     Doc::Named,
     true,
     {Cancel},
     {"other.bin"},
     {"save dialog", kReplaceOther},
     "a.ckd",
     true,
     true,
     {}},

    {"SaveAsOverADefinitionAndItsImageNamesBoth",
     SaveAs,
     Doc::Named,
     true,
     {Yes},
     {"a.ckd"},
     {"save dialog", "confirm YNC: a.ckd and its flash image a.bin already exist. Replace them?"},
     "a.ckd",
     false,
     true,
     {"a.ckd"}},
    {"SaveAsImageNameWithoutDefinitionNamesTheImage",
     SaveAs,
     Doc::Named,
     true,
     {Cancel},
     {"lonely.bin"},
     {"save dialog", "confirm YNC: lonely.bin already exists. Replace it?"},
     "a.ckd",
     true,
     true,
     {}},

    {"CloseUnmodifiedAsksNothing", Close, Doc::Named, false, {}, {}, {}, "a.ckd", false, false, {}, true},
    {"CloseNo", Close, Doc::Named, true, {No}, {}, {kSaveChangesYN}, "a.ckd", true, true, {}, true},
    // Escape or the question's close button.
    {"CloseQuestionDismissedKeepsTheWindow",
     Close,
     Doc::Named,
     true,
     {Cancel},
     {},
     {kSaveChangesYN},
     "a.ckd",
     true,
     true,
     {}},
    {"CloseYesSaves",
     Close,
     Doc::Named,
     true,
     {Yes},
     {"e.ckd"},
     {kSaveChangesYN, "save dialog"},
     "e.ckd",
     false,
     true,
     {"e.ckd"},
     true},
    {"CloseYesCancelledDialog",
     Close,
     Doc::Named,
     true,
     {Yes},
     {""},
     {kSaveChangesYN, "save dialog"},
     "a.ckd",
     true,
     true,
     {}},

    {"DownloadNamedUnmodified",
     Download,
     Doc::Named,
     false,
     {},
     {},
     {"start Keyferry [--] [a.ckd]"},
     "a.ckd",
     false,
     false,
     {}},
    {"DownloadUntitledCancelledStartsNothing",
     Download,
     Doc::Untitled,
     true,
     {},
     {""},
     {"save dialog"},
     "Untitled.ckd",
     true,
     true,
     {}},
    {"DownloadUntitledSavesThenStarts",
     Download,
     Doc::Untitled,
     true,
     {},
     {"b.ckd"},
     {"save dialog", "start Keyferry [--] [b.ckd]"},
     "b.ckd",
     false,
     true,
     {"b.ckd"}},
    {"DownloadModifiedNo", Download, Doc::Named, true, {No}, {}, {kSaveChanges}, "a.ckd", true, true, {}},
    {"DownloadModifiedCancel",
     Download,
     Doc::Named,
     true,
     {Cancel},
     {},
     {kSaveChanges},
     "a.ckd",
     true,
     true,
     {}},
    {"DownloadModifiedYes",
     Download,
     Doc::Named,
     true,
     {Yes},
     {"c.ckd"},
     {kSaveChanges, "save dialog", "start Keyferry [--] [c.ckd]"},
     "c.ckd",
     false,
     true,
     {"c.ckd"}},
    {"DownloadModifiedYesCancelledSaveStartsOldFile",
     Download,
     Doc::Named,
     true,
     {Yes},
     {""},
     {kSaveChanges, "save dialog", "start Keyferry [--] [a.ckd]"},
     "a.ckd",
     true,
     true,
     {}},
};

// Joins the scratch folders of the fixture with a table row as parameter. GoogleTest makes a new
// object for each row, so files and scripted answers of one row cannot reach the next.
class QuestionPaths : public ControllerFixture, public ::testing::WithParamInterface<QuestionCase> {};

// Brings the controller into the row's state, queues the whole script, runs the operation once and
// then compares everything the user could notice: the log, the file name, the modified mark, the
// definition and the files on disk.
TEST_P(QuestionPaths, AsksInOrderAndActsOnTheAnswers) {
    const QuestionCase& c = GetParam();
    // Download looks for this file before starting anything. Without it, the Download rows would
    // log a warning in place of the start line.
    WriteText(program / "Keyferry", "#!/bin/sh\n");
    // Differs from a.ckd in model and first key code. It serves as the file to open and as the
    // existing file that Save As would replace.
    MakeDefinitionFile("other.ckd", 48, 0x2B);
    controller->Start({});
    // Must come before the change: with unsaved edits, this Open would ask its own question and
    // use up the script. OpenFile clears the log afterwards, so the dialog used for the setup does
    // not show in the result.
    if (c.doc == Doc::Named) OpenFile(MakeDefinitionFile("a.ckd", 24));
    if (c.modified) MakeChange();
    // Taken after the setup and before the operation. In an Untitled row a.ckd does not exist and
    // reads as empty, and it has to read as empty afterwards as well.
    const std::string aBefore = ReadText(work / "a.ckd"), otherBefore = ReadText(work / "other.ckd");
    // An image with no definition beside it. Opening it must warn, and saving under its name must
    // ask first.
    WriteText(work / "lonely.bin", "keep");
    for (platform::Answer answer : c.answers)
        fake.answers.push_back(answer);
    // The test is on the first character, so "" becomes nullopt, which the file dialog hands back
    // as a cancelled choice; other names are placed in the work folder.
    for (const char* file : c.files)
        fake.files.push_back(*file ? std::optional<fs::path>(work / file) : std::nullopt);

    EXPECT_EQ(c.operation(*controller), c.closes);

    // Comparing the whole list catches a question too many, one too few and a wrong order alike.
    EXPECT_EQ(Log(), c.log);
    // Left-over entries mean that the operation stopped earlier than the row expects, for example
    // without showing its second dialog.
    EXPECT_TRUE(fake.answers.empty() && fake.files.empty()) << "script not used up";
    const std::string expectedName = c.fileName == "Untitled.ckd" ? c.fileName : (work / c.fileName).string();
    EXPECT_EQ(controller->fileName(), expectedName);
    // The window's text is checked beside the controller's own name, because the two could drift
    // apart if a path changes the name without telling the view.
    EXPECT_EQ(fake.fileNameText, expectedName);
    EXPECT_EQ(controller->modified(), c.modifiedAfter);
    EXPECT_EQ(ChangeKept(), c.changeKept);
    for (const char* saved : c.saved) {
        EXPECT_TRUE(fs::exists(work / saved)) << saved;
        // A save writes the definition and its flash image together, so for b.ckd there must be a
        // b.bin as well.
        EXPECT_TRUE(fs::exists(definition::BinPathFor(work / saved))) << saved;
        // The window's state text is blank again after a successful save, with no "Saving..." or
        // "Modified" left behind.
        EXPECT_EQ(fake.modifiedText, "");
    }
    // The string_view parameter makes std::find compare the text. Two const char* would be
    // compared by address, and equal names might not match.
    const auto saved = [&](std::string_view name) {
        return std::find(c.saved.begin(), c.saved.end(), name) != c.saved.end();
    };
    // Only the .ckd is held to its old bytes. Its .bin may change without a save, since opening a
    // definition rewrites the image.
    if (!saved("a.ckd")) {
        EXPECT_EQ(ReadText(work / "a.ckd"), aBefore) << "a.ckd changed without a save";
    }
    if (!saved("other.ckd")) {
        EXPECT_EQ(ReadText(work / "other.ckd"), otherBefore);
    }
    EXPECT_EQ(ReadText(work / "lonely.bin"), "keep") << "a .bin without .ckd changed";
}

// The row's name becomes part of the test's name, so it must be unique in the table and consist of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Editor, QuestionPaths, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

using ControllerFiles = ControllerFixture;

// Starts with 24 keys so that the 48 must come from the opened file. The open dialog returns
// big.bin, which does not exist yet: MakeDefinitionFile writes just the .ckd. Whatever is in
// big.bin afterwards was therefore written by Open.
TEST_F(ControllerFiles, OpenedFileIsReadAndItsFlashImageRewrittenForItsModel) {
    controller->Start({});
    ASSERT_EQ(controller->definition().Number_Of_Keys, 24);
    const fs::path file = MakeDefinitionFile("big.ckd", 48, 0x2B);
    OpenFile(work / "big.bin");
    EXPECT_EQ(controller->definition().Number_Of_Keys, 48);
    EXPECT_EQ(fake.title, "Korvell KeyloomRKxx (RK48)");
    EXPECT_EQ(controller->definition().keys[0].Level_1_Codes[0], 0x2B);
    const std::string bin = ReadText(work / "big.bin");
    definition::DownloadImage image;
    // Builds the expected image straight from the definition file and compares the full stream, so
    // a wrong length for the model shows up as well as a wrong byte.
    definition::BuildImage(image, file, 48);
    const auto stream = image.Stream(48);
    EXPECT_EQ(bin, std::string(stream.begin(), stream.end()));
}

// Follows one Save As from the dialog to the file, then looks at what the next dialog offers.
TEST_F(ControllerFiles, SaveShowsSavingWhileWritingAndWritesTheDefinition) {
    controller->Start({});
    MakeChange();
    fake.files.push_back(work / "s.ckd");
    controller->SaveAs();
    EXPECT_TRUE(controller->saveAsDone());
    // The window has to be redrawn while the save runs, or the user would not see the "Saving..."
    // text.
    EXPECT_GE(fake.repaints, 1);
    // Guards the index below: with fewer than two entries the unsigned subtraction would wrap
    // around. The last entry is the text after the save, so the one before it is what was shown
    // during the write.
    ASSERT_GE(fake.modifiedTextHistory.size(), 2u);
    EXPECT_EQ(fake.modifiedTextHistory[fake.modifiedTextHistory.size() - 2], "Saving...");
    definition::KeypadDefinition back;
    // Starts from a cleared definition, so the 0x32 found below can only have come out of the
    // file.
    back.Clear();
    definition::ReadDefinition(back, work / "s.ckd");
    EXPECT_EQ(back.keys[1].Level_1_Codes[0], 0x32);
    EXPECT_EQ(fake.lastDialog.title, "Save RKxx Custom Key Definition File");
    EXPECT_EQ(fake.lastDialog.initialFolder, controller->macroFolder());

    // The next Save As offers the name just used, without its folder.
    fake.files.push_back(std::nullopt);
    // This time the dialog is cancelled. saveAsDone speaks of the latest Save As, so the success
    // before it must not carry over.
    controller->SaveAs();
    EXPECT_EQ(fake.lastDialog.fileName, "s.ckd");
    EXPECT_FALSE(controller->saveAsDone());
}

// A definition saved through a link another user planted in a folder others may write leaves the
// file it names alone, and the box says why.
TEST_F(ControllerFiles, SaveThroughAForeignLinkIsRefusedWithTheReason) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP()
        << "WebAssembly's lchown changes the file a link names, not the link: no link here is another user's";
#endif
    // Giving a link to another user takes root's rights, so the situation cannot be set up under
    // an ordinary account.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make another user's link";
    controller->Start({});
    MakeChange();
    WriteText(work / "victim", "precious");
    fs::create_directory(work / "shared");
    fs::create_symlink(work / "victim", work / "shared" / "x.ckd");
    // lchown changes the owner of the link itself, where chown would follow it and change victim.
    // The id 4321 merely has to differ from the root user running the test.
    ASSERT_EQ(::lchown((work / "shared" / "x.ckd").c_str(), 4321, 4321), 0);
    // The refusal concerns folders where others may write, so the folder is opened to all users.
    fs::permissions(work / "shared", fs::perms::all);
    fake.files.push_back(work / "shared" / "x.ckd");
    // The link leads to an existing file, so Save As asks about replacing it. Answering Yes shows
    // that the refusal holds even after the user has agreed.
    fake.answers = {platform::Answer::Yes};
    controller->SaveAs();
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"save dialog", "confirm YNC: x.ckd already exists. Replace it?",
                                        std::string("error: Unable to write to shared/x.ckd:\n") +
                                            definition::kForeignLinkReason}));
    EXPECT_EQ(ReadText(work / "victim"), "precious");
    // A refused save must leave the edits marked as unsaved, or a later New or Close would drop
    // them without a question.
    EXPECT_TRUE(controller->modified());
}

// Uses a target whose folder does not exist, so the write fails although the dialog returned a
// name. Nothing is there to be replaced, hence no question in the log.
TEST_F(ControllerFiles, RefusedWriteIsShownAndKeepsTheChanges) {
    controller->Start({});
    MakeChange();
    const fs::path unwritable = work / "missing-folder" / "x.ckd";
    fake.files.push_back(unwritable);
    controller->SaveAs();
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"save dialog", "error: Unable to write to missing-folder/x.ckd"}));
    EXPECT_TRUE(controller->modified());
    // The failure stays visible in the window after the error box is gone, and the name remains
    // the old one because the new file was not written.
    EXPECT_EQ(fake.modifiedText, "Save failed");
    EXPECT_EQ(controller->fileName(), "Untitled.ckd");

    // Closing with that failure keeps the window open; New stops too.
    fake.log.clear();
    fake.answers = {platform::Answer::Yes};
    fake.files.push_back(unwritable);
    // Yes leads to the save dialog and the same failing path. Close must report false, since
    // ending here would lose the edits.
    EXPECT_FALSE(controller->Close());
    fake.answers = {platform::Answer::Yes};
    fake.files.push_back(unwritable);
    // This is what the open dialog would return if Open went on. It has to be the one entry left
    // in the queue, which shows that both failing names were used and the open dialog was not
    // shown.
    fake.files.push_back(work / "never-opened.ckd");
    controller->Open();
    EXPECT_TRUE(ChangeKept());
    EXPECT_EQ(fake.files.size(), 1u) << "Open went on after a failed save";
}

TEST_F(ControllerFiles, ImageThatCannotBeWrittenIsToldAfterTheSave) {
    controller->Start({});
    MakeChange();
    // A folder with the image's name makes that write fail while the definition beside it can
    // still be written. The log also shows that this folder raises no replace question.
    fs::create_directories(work / "held.bin");
    fake.files.push_back(work / "held.ckd");
    controller->SaveAs();
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "save dialog", "warn: The definition was saved, but its flash image held.bin could "
                                        "not be written (not a regular file). A .bin file there does not "
                                        "hold these changes."}));
    // The definition decides whether the work counts as saved: the mark is cleared and the new
    // name taken over, although the image failed and the user was warned.
    EXPECT_FALSE(controller->modified());
    EXPECT_EQ(controller->fileName(), (work / "held.ckd").string());
    EXPECT_EQ(fake.modifiedText, "");
}

// Files that would read as a blank definition, and whose .bin a later save would replace.
TEST_F(ControllerFiles, FileThatIsNoDefinitionIsRefusedAndChangesNothing) {
    // Three kinds of wrong content: nothing at all, text with a key and value but no section, and
    // binary bytes that include brackets and an equals sign. The binary literal is split after
    // \x7f because the E of ELF would be read as another hex digit, and its length is given
    // because it contains a zero byte.
    const std::pair<const char*, std::string> files[] = {
        {"empty.ckd", ""},
        {"notes.ckd", "Shopping list\r\nmilk=2\r\n"},
        {"noise.ckd", std::string("\x7f"
                                  "ELF\x02\x01\x01\x00\xff\xfe[\x01]=\x80",
                                  16)},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        WriteText(work / name, bytes);
        const fs::path bin = definition::BinPathFor(work / name);
        // A marker in place of an image. Opening a definition normally rewrites its .bin, so
        // intact text proves that the refusal came before that step.
        WriteText(bin, "keep");
        const std::string refused = std::string("warn: The file ") + name + " is not a definition file.";

        // A new controller drops the name and edits of the previous round. The fake outlives it,
        // so its log has to be cleared separately.
        NewController();
        fake.log.clear();
        controller->Start({(work / name).string()});
        EXPECT_EQ(Log(), std::vector<std::string>{refused});
        EXPECT_EQ(controller->fileName(), "Untitled.ckd");

        OpenFile(MakeDefinitionFile("a.ckd", 48));
        MakeChange();
        // No agrees to lose the change, but the file is then refused. The edits must still be
        // there, so the controller may not clear anything before it knows that the new file can be
        // used.
        fake.answers = {Answer::No};
        fake.files = {bin}; // the image's name opens the definition beside it
        controller->Open();
        EXPECT_EQ(Log(), (std::vector<std::string>{kSaveChanges, "open dialog", refused}));
        EXPECT_EQ(controller->fileName(), (work / "a.ckd").string());
        EXPECT_TRUE(controller->modified() && ChangeKept());
        EXPECT_EQ(ReadText(bin), "keep");
    }
}

TEST_F(ControllerFiles, StartedWithAnImageOpensItsDefinition) {
    const fs::path ckd = MakeDefinitionFile("k.ckd", 48, 0x2B);
    // Only the name counts here: k.bin itself is not on disk, and the definition k.ckd is found
    // from it.
    controller->Start({(work / "k.bin").string()});
    EXPECT_EQ(controller->fileName(), ckd.string());
    EXPECT_EQ(controller->definition().keys[0].Level_1_Codes[0], 0x2B);
    EXPECT_TRUE(fake.log.empty());

    // An image without its definition is not taken for a new, blank one.
    WriteText(work / "lone.bin", "keep");
    NewController();
    controller->Start({(work / "lone.bin").string()});
    EXPECT_EQ(Log(), (std::vector<std::string>{"warn: The definition file lone.ckd was not found."}));
    EXPECT_EQ(controller->fileName(), "Untitled.ckd");
}

// A file named like an option reaches Keyferry as a file: after "--", as an absolute path.
TEST_F(ControllerFiles, DownloadNeverHandsKeyferryAnOption) {
    WriteText(program / "Keyferry", "#!/bin/sh\n");
    MakeDefinitionFile("--simulate", 24);
    const fs::path before = fs::current_path();
    // The argument below is relative, so it reaches the file only from within the work folder.
    fs::current_path(work);
    controller->Start({"--simulate"});
    fake.log.clear();
    controller->Download();
    // Put back before the checks, so that later tests and the removal of the scratch folder do not
    // run from inside it.
    fs::current_path(before);
    // Log takes the work folder out of paths, which is why the file shows up by its bare name
    // after the separate "--" entry.
    EXPECT_EQ(Log(), (std::vector<std::string>{"start Keyferry [--] [--simulate]"}));
}

TEST_F(ControllerFiles, DownloadAndTestWarnWhenTheirProgramIsMissing) {
    // The warning names the file that was looked for: Windows keeps "Keyferry.exe".
    for (const std::string suffix : {".exe", ""}) {
        // The suffix is fixed when the controller is made, so each round needs its own. The empty
        // suffix comes last on purpose: the check after the loop goes on with that controller and
        // looks for a plain "Scanscope".
        controller = std::make_unique<EditorController>(fake, fake.platform(), fake,
                                                        ProgramFolders{program, program, suffix});
        controller->Start({});
        fake.log.clear();
        controller->Download();
        controller->Test();
        EXPECT_EQ(Log(), (std::vector<std::string>{
                             "warn: The Keyferry" + suffix + " file download utility was not found.",
                             "warn: The Scanscope" + suffix + " file download utility was not found."}));
    }
    // An empty file is enough, as the controller looks for the program's presence and the fake
    // merely logs the start.
    WriteText(program / "Scanscope", "");
    fake.log.clear();
    controller->Test();
    EXPECT_EQ(Log(), (std::vector<std::string>{"start Scanscope"}));
}

TEST_F(ControllerFiles, KeyLabelsHelpPropertiesAndShortcut) {
    controller->Start({});
    // The first dialog is cancelled and the second returns a sheet, so two dialogs but just one
    // edit may appear in the log.
    fake.files = {std::nullopt, work / "labels.doc"};
    controller->KeyLabels();
    controller->KeyLabels();
    EXPECT_EQ(fake.lastDialog.initialFolder, controller->labelsFolder());
    // Called once before the document exists and once after, which gives first the warning and
    // then the opening. The check is thus made at each call and not remembered from Start.
    controller->Manual();
    WriteText(program / "KeyloomRKxx.pdf", "%PDF");
    controller->Manual();
    controller->Help();
    controller->About();
    controller->Shortcut();
    // Runs while the properties dialog is shown and plays the part of a user who changes something
    // and confirms.
    fake.onProperties = [&] { controller->SetModified(); };
    controller->Properties();
    EXPECT_EQ(Log(), (std::vector<std::string>{"open dialog", "open dialog", "edit labels.doc",
                                               "warn: The document KeyloomRKxx.pdf was not found.",
                                               "open KeyloomRKxx.pdf", "help menu", "about", "shortcut",
                                               "properties"}));
    EXPECT_EQ(fake.modifiedText, "Modified");
}

} // namespace
} // namespace keyloom::editor::test
