// Definitions sent through the real link to simulated keypads: in keyboard mode byte by byte in
// feature reports, and over the PRG/TMode stream.
#include "downloader/protocol/DefinitionDownload.h"
#include "definition/FlashImage.h"
#include "tests/downloader/support/Keyferry.h"
#include "tests/downloader/support/UpgWriter.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using keyloom::downloader::FileSource;
using keyloom::downloader::Outcome;
using keyloom::fixtures::ExpectedStream;
using keyloom::fixtures::Keyferry;
namespace definition = keyloom::definition;
namespace fixtures = keyloom::fixtures;

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class DownloadTest : public ::testing::Test {
protected:
    // The declared key count and the number of key sections are separate, so a file can declare
    // more keys than it describes. The extra text goes at the end and can add a section of its
    // own.
    fs::path WriteCkd(int numberOfKeys, int sections, int codesPerLevel, const std::string& extra = "") {
        const fs::path path = folder / "pad.ckd";
        fixtures::WriteTextFile(path, fixtures::CkdText(numberOfKeys, sections, codesPerLevel) + extra);
        return path;
    }
    // Loads the file, detects and presses Download, as the window's start-up does.
    static Outcome Download(Keyferry& k, const fs::path& file) {
        // The result is not checked here: a file that could not be read shows up as the outcome of
        // Download.
        k.downloader.OpenDataFile(file, FileSource::CommandLine);
        k.downloader.DetectDevice(false);
        return k.downloader.Download();
    }

    fixtures::TempFolder folder;
};

// One keypad and file pairing: the keys the file holds, the keys the keypad should receive, and a
// flag for ExpectedStream that is set only for the 91x-v5 row.
struct KeyboardCase {
    const char* setup;
    int fileKeys;
    int sentKeys;
    bool globals13;
};

class KeyboardMode : public DownloadTest, public ::testing::WithParamInterface<KeyboardCase> {};

TEST_P(KeyboardMode, KeypadStoresTheStreamForItsKeys) {
    const KeyboardCase& c = GetParam();
    const fs::path ckd = WriteCkd(c.fileKeys, c.fileKeys, 10);
    Keyferry k(c.setup);
    ASSERT_EQ(Download(k, ckd), Outcome::Succeeded) << k.view.progress;

    const auto stored = k.keypad().StoredDefinition();
    // The expected stream is built from the file's keys and cut to those sent. For rk24 with a
    // 48-key file that is the first 24 keys.
    EXPECT_EQ(stored, ExpectedStream(c.fileKeys, 10, c.sentKeys, c.globals13));
    // Stops here on an empty definition, because back() on an empty container is undefined.
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.back(), 0xE5);
    EXPECT_TRUE(Contains(k.view.progress, "\r\nDownloading " + std::to_string(c.sentKeys) + " keys."));
    // Compares two truths: the warning must appear exactly when the file holds more keys than are
    // sent. Its fixed "24" fits because every shortened row sends 24 keys.
    EXPECT_EQ(Contains(k.view.progress, "\r\nIMPORTANT: Downloading only first 24 keys of file!"),
              c.sentKeys < c.fileKeys);
    // One step more than there are keys, so 24 keys take 25 steps.
    EXPECT_EQ(k.view.progressSteps, c.sentKeys + 1);
    EXPECT_TRUE(k.view.progress.ends_with("\r\nSUCCESS! Download Complete.\r\n"));
    EXPECT_EQ(k.view.progressPosition, 0);
    EXPECT_TRUE(k.downloader.downloadSucceeded());
    EXPECT_FALSE(k.sim.link.HoldsHandle());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KeyboardMode,
    ::testing::Values(KeyboardCase{"rk24", 48, 24, false}, KeyboardCase{"rk48", 48, 48, false},
                      KeyboardCase{"rk48", 66, 66, false}, KeyboardCase{"lt500", 66, 66, false},
                      KeyboardCase{"rk24-mouse", 24, 24, false}, KeyboardCase{"rk48-mouse", 48, 48, false},
                      KeyboardCase{"lt500-mouse", 48, 48, false}, KeyboardCase{"91x-v5", 48, 24, true}),
    [](const auto& p) {
        // GoogleTest allows only letters, digits and underscores in these names and wants them
        // unique. The key count keeps the two rk48 rows apart, as rk48_48 and rk48_66.
        std::string name = std::string(p.param.setup) + "_" + std::to_string(p.param.fileKeys);
        for (char& c : name)
            if (c == '-') c = '_';
        return name;
    });

// Downloaded, such a file would wipe the keypad with a blank definition.
TEST_F(DownloadTest, FileThatIsNoDefinitionNeverReachesTheKeypad) {
    for (const std::string& text :
         {std::string(), std::string("shopping list\n"), std::string("\xFF\xFE\x01\x02", 4)}) {
        const fs::path path = folder / "not.ckd";
        fixtures::WriteTextFile(path, text);
        // A new keypad for each text, so the byte count below starts from zero every time.
        Keyferry k("rk48");
        EXPECT_EQ(Download(k, path), Outcome::Refused);
        EXPECT_TRUE(Contains(k.view.progress, "is not a definition file")) << k.view.progress;
        EXPECT_TRUE(Contains(k.view.progress, "\r\nFile read failed.\r\n"));
        EXPECT_EQ(k.keypad().BytesReceived(), 0u);
    }
}

TEST_F(DownloadTest, LevelSentEmptyIsNamedInTheProgress) {
    const fs::path ckd = WriteCkd(24, 2, 3, "[KEY5]\nLevel_1_Codes=1ce51c\n");
    Keyferry k("rk24");
    ASSERT_EQ(Download(k, ckd), Outcome::Succeeded);
    // The expected line is built with DescribeLevelProblem, so this test fixes the key, the level
    // and the reason but not the wording. The E5 in the middle of the codes is what makes the
    // level unusable.
    definition::LevelProblem problem{5, 1, definition::LevelProblemReason::ZeroOrHighCode};
    EXPECT_TRUE(Contains(k.view.progress, "\r\n" + definition::DescribeLevelProblem(problem)));
}

TEST_F(DownloadTest, KeypadThatStopsAnsweringFailsWithTheDialog) {
    const fs::path ckd = WriteCkd(24, 24, 5);
    Keyferry k("rk24:silent=100");
    EXPECT_EQ(Download(k, ckd), Outcome::Failed);
    EXPECT_TRUE(Contains(k.view.progress, "\r\nDownload FAILED.\r\n"));
    // In keyboard mode a broken download opens the failure dialog; over PRG/TMode, tested below,
    // it does not.
    EXPECT_EQ(k.view.failedDialogs, 1);
    EXPECT_FALSE(k.downloader.downloadSucceeded());
    EXPECT_FALSE(k.sim.link.HoldsHandle());
}

TEST_F(DownloadTest, KeypadGoneBeforeTheDownloadIsReported) {
    const fs::path ckd = WriteCkd(24, 1, 1);
    Keyferry k("rk24:vid=0x1234,pid=0x5678"); // not a keypad of the table
    k.downloader.OpenDataFile(ckd, FileSource::CommandLine);
    // Calls the protocol directly, because Downloader::Download would already refuse when no
    // keypad was detected and this path would not be reached.
    keyloom::protocol::Session session{k.sim.link, k.view, k.downloader, k.sim.info};
    definition::DownloadImage image(66);
    EXPECT_FALSE(keyloom::protocol::DownloadStandard(session, image, 24, {}));
    EXPECT_TRUE(
        k.view.progress.ends_with("\r\nDownload FAILED! Keypad not detected. Wrong mode or not attached."));
    ASSERT_NE(k.view.LastMessage(), nullptr);
    EXPECT_EQ(k.view.LastMessage()->title, "Download Note");
    // A keypad that was not there from the start gets a message box, not the dialog for a download
    // that broke off.
    EXPECT_EQ(k.view.failedDialogs, 0);
}

TEST_F(DownloadTest, PrgTModeTruncatesToTheKeypadsKeys) {
    const fs::path ckd = WriteCkd(48, 48, 4);
    Keyferry k("prg:keys=24");
    ASSERT_EQ(Download(k, ckd), Outcome::Succeeded) << k.view.progress;
    EXPECT_EQ(k.keypad().StoredDefinition(), ExpectedStream(48, 4, 24));
    EXPECT_TRUE(Contains(k.view.progress, "\r\n...Truncating number of keys to match device."));
    // Keys are numbered from 1 in this text, so #24 is the last of 24 and #25 must not appear.
    EXPECT_TRUE(Contains(k.view.progress, "\r\n...Downloading key #24."));
    EXPECT_FALSE(Contains(k.view.progress, "\r\n...Downloading key #25."));
    EXPECT_TRUE(k.view.progress.ends_with("\r\nSUCCESS! Download Complete.\r\nTo return to normal operation, "
                                          "restore the REAR PANEL SWITCH.\r\n"));
    ASSERT_NE(k.view.LastMessage(), nullptr);
    EXPECT_EQ(k.view.LastMessage()->title, "SUCCESS! Download Complete.");
    EXPECT_EQ(k.view.LastMessage()->icon, keyloom::platform::BoxIcon::None);
    // The Keypad box is emptied after success, as the message asks the user to restore the rear
    // switch next.
    EXPECT_EQ(k.view.keypad, "");
    EXPECT_FALSE(k.sim.link.StreamOpen());
}

TEST_F(DownloadTest, PrgTModeWithAnOldPingReplySendsEveryKey) {
    const fs::path ckd = WriteCkd(48, 48, 4);
    // The keypad still has 24 keys, but with this ping reply the download does not shorten the
    // file, so all 48 keys go out.
    Keyferry k("prg:keys=24,ping=17");
    ASSERT_EQ(Download(k, ckd), Outcome::Succeeded);
    EXPECT_EQ(k.keypad().StoredDefinition(), ExpectedStream(48, 4, 48));
    EXPECT_FALSE(Contains(k.view.progress, "Truncating"));
}

TEST_F(DownloadTest, PrgTModeKeypadThatStopsAnsweringEndsAtItsKey) {
    const fs::path ckd = WriteCkd(24, 24, 4);
    Keyferry k("prg:silent=200");
    EXPECT_EQ(Download(k, ckd), Outcome::Failed);
    EXPECT_TRUE(Contains(k.view.progress, "\r\n...FAILED communication (ping).\r\nDownload FAILED.\r\n"));
    EXPECT_EQ(k.view.failedDialogs, 0);
    // The stream must be closed after a failure too, not only at the end of a complete download.
    EXPECT_FALSE(k.sim.link.StreamOpen());
}

} // namespace
