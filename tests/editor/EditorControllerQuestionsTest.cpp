// The questions of New, Open, Save, Save As, Close and Download: for each script of answers, what is
// asked in which order, and what happens to the definition and its files.
#include "tests/editor/ControllerFixture.h"

#include "definition/FlashImage.h"

namespace keyloom::editor::test {
namespace {

const std::string kSaveChanges = "confirm YNC: Do you want to save your changes?";
const std::string kSaveChangesYN = "confirm YN: Do you want to save your changes?";
const std::string kOverwrite = "confirm YNC: File exists. Overwrite?";
constexpr auto Yes = Answer::Yes;
constexpr auto No = Answer::No;
constexpr auto Cancel = Answer::Cancel;

enum class Doc { Untitled, Named };

struct QuestionCase {
    const char* name;
    std::function<void(EditorController&)> operation;
    Doc doc;       // Named: a.ckd, opened from disk
    bool modified; // an unsaved change to key 2
    std::vector<Answer> answers;
    std::vector<const char*> files; // what the file dialogs return, "" for Cancel
    std::vector<std::string> log;
    std::string fileName; // afterwards, without the work folder
    bool modifiedAfter;
    bool changeKept;                // the unsaved change is still in the definition
    std::vector<const char*> saved; // .ckd files written (each with its .bin)
};

void New(EditorController& c) {
    c.New();
}
void Open(EditorController& c) {
    c.Open();
}
void Save(EditorController& c) {
    c.Save();
}
void SaveAs(EditorController& c) {
    c.SaveAs();
}
void Close(EditorController& c) {
    c.Close();
}
void Download(EditorController& c) {
    c.Download();
}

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
    {"OpenYesGoesOnAfterCancelledSave",
     Open,
     Doc::Named,
     true,
     {Yes},
     {"", "other.ckd"},
     {kSaveChanges, "save dialog", "open dialog"},
     "other.ckd",
     false,
     false,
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

    {"CloseUnmodifiedAsksNothing", Close, Doc::Named, false, {}, {}, {}, "a.ckd", false, false, {}},
    {"CloseNo", Close, Doc::Named, true, {No}, {}, {kSaveChangesYN}, "a.ckd", true, true, {}},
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
     {"e.ckd"}},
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
     {"start Keyferry [a.ckd]"},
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
     {"save dialog", "start Keyferry [b.ckd]"},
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
     {kSaveChanges, "save dialog", "start Keyferry [c.ckd]"},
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
     {kSaveChanges, "save dialog", "start Keyferry [a.ckd]"},
     "a.ckd",
     true,
     true,
     {}},
};

class QuestionPaths : public ControllerFixture, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(QuestionPaths, AsksInOrderAndActsOnTheAnswers) {
    const QuestionCase& c = GetParam();
    WriteText(program / "Keyferry", "#!/bin/sh\n");
    MakeDefinitionFile("other.ckd", 48, 0x2B);
    controller->Start({});
    if (c.doc == Doc::Named) OpenFile(MakeDefinitionFile("a.ckd", 24));
    if (c.modified) MakeChange();
    const auto aWritten =
        fs::exists(work / "a.ckd") ? fs::last_write_time(work / "a.ckd") : fs::file_time_type{};
    WriteText(work / "lonely.bin", "keep");
    for (Answer answer : c.answers)
        fake.answers.push_back(answer);
    for (const char* file : c.files)
        fake.files.push_back(*file ? std::optional<fs::path>(work / file) : std::nullopt);

    c.operation(*controller);

    EXPECT_EQ(Log(), c.log);
    EXPECT_TRUE(fake.answers.empty() && fake.files.empty()) << "script not used up";
    const std::string expectedName = c.fileName == "Untitled.ckd" ? c.fileName : (work / c.fileName).string();
    EXPECT_EQ(controller->fileName(), expectedName);
    EXPECT_EQ(fake.fileNameText, expectedName);
    EXPECT_EQ(controller->modified(), c.modifiedAfter);
    EXPECT_EQ(ChangeKept(), c.changeKept);
    for (const char* saved : c.saved) {
        EXPECT_TRUE(fs::exists(work / saved)) << saved;
        EXPECT_TRUE(fs::exists(definition::BinPathFor(work / saved))) << saved;
        EXPECT_EQ(fake.modifiedText, "");
    }
    const bool aSaved = std::find_if(c.saved.begin(), c.saved.end(), [](const char* s) {
                            return std::string(s) == "a.ckd";
                        }) != c.saved.end();
    if (c.doc == Doc::Named && !aSaved) {
        EXPECT_EQ(fs::last_write_time(work / "a.ckd"), aWritten) << "a.ckd changed without a save";
    }
    std::ifstream lonely(work / "lonely.bin");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lonely), {}), "keep")
        << "a .bin without .ckd changed";
}

INSTANTIATE_TEST_SUITE_P(Editor, QuestionPaths, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

using ControllerFiles = ControllerFixture;

TEST_F(ControllerFiles, OpenedFileIsReadAndItsFlashImageRewrittenForItsModel) {
    controller->Start({});
    ASSERT_EQ(controller->definition().Number_Of_Keys, 24);
    const fs::path file = MakeDefinitionFile("big.ckd", 48, 0x2B);
    OpenFile(work / "big.bin");
    EXPECT_EQ(controller->definition().Number_Of_Keys, 48);
    EXPECT_EQ(fake.title, "Korvell KeyloomRKxx (RK48)");
    EXPECT_EQ(controller->definition().keys[0].Level_1_Codes[0], 0x2B);
    std::string bin;
    std::ifstream in(work / "big.bin", std::ios::binary);
    bin.assign(std::istreambuf_iterator<char>(in), {});
    definition::DownloadImage image;
    definition::BuildImage(image, file, 48);
    const auto stream = image.Stream(48);
    EXPECT_EQ(bin, std::string(stream.begin(), stream.end()));
}

TEST_F(ControllerFiles, SaveShowsSavingWhileWritingAndWritesTheDefinition) {
    controller->Start({});
    MakeChange();
    fake.files.push_back(work / "s.ckd");
    controller->SaveAs();
    EXPECT_TRUE(controller->saveAsDone());
    EXPECT_GE(fake.repaints, 1);
    ASSERT_GE(fake.modifiedTextHistory.size(), 2u);
    EXPECT_EQ(fake.modifiedTextHistory[fake.modifiedTextHistory.size() - 2], "Saving...");
    definition::KeypadDefinition back;
    back.Clear();
    definition::ReadDefinition(back, work / "s.ckd");
    EXPECT_EQ(back.keys[1].Level_1_Codes[0], 0x32);
    EXPECT_EQ(fake.lastDialog.title, "Save RKxx Custom Key Definition File");
    EXPECT_EQ(fake.lastDialog.initialFolder, controller->macroFolder());

    // The next Save As offers the name just used, without its folder.
    fake.files.push_back(std::nullopt);
    controller->SaveAs();
    EXPECT_EQ(fake.lastDialog.fileName, "s.ckd");
    EXPECT_FALSE(controller->saveAsDone());
}

TEST_F(ControllerFiles, RefusedWriteIsShownAndKeepsTheChanges) {
    controller->Start({});
    MakeChange();
    const fs::path unwritable = work / "missing-folder" / "x.ckd";
    fake.files.push_back(unwritable);
    controller->SaveAs();
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"save dialog", "error: Unable to write to missing-folder/x.ckd"}));
    EXPECT_TRUE(controller->modified());
    EXPECT_EQ(fake.modifiedText, "Saving...");
    EXPECT_EQ(controller->fileName(), "Untitled.ckd");

    // Closing with that failure keeps the window open; New stops too.
    fake.log.clear();
    fake.answers = {Answer::Yes};
    fake.files.push_back(unwritable);
    EXPECT_FALSE(controller->Close());
    fake.answers = {Answer::Yes};
    fake.files.push_back(unwritable);
    fake.files.push_back(work / "never-opened.ckd");
    controller->Open();
    EXPECT_TRUE(ChangeKept());
    EXPECT_EQ(fake.files.size(), 1u) << "Open went on after a failed save";
}

TEST_F(ControllerFiles, DownloadAndTestWarnWhenTheirProgramIsMissing) {
    controller->Start({});
    controller->Download();
    controller->Test();
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"warn: The Keyferry.exe file download utility was not found.",
                                        "warn: The Scanscope.exe file download utility was not found."}));
    WriteText(program / "Scanscope", "");
    fake.log.clear();
    controller->Test();
    EXPECT_EQ(Log(), (std::vector<std::string>{"start Scanscope"}));
}

TEST_F(ControllerFiles, KeyLabelsHelpPropertiesAndShortcut) {
    controller->Start({});
    fake.files = {std::nullopt, work / "labels.doc"};
    controller->KeyLabels();
    controller->KeyLabels();
    EXPECT_EQ(fake.lastDialog.initialFolder, controller->labelsFolder());
    controller->Manual();
    WriteText(program / "KeyloomRKxx.pdf", "%PDF");
    controller->Manual();
    controller->Help();
    controller->About();
    controller->Shortcut();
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
