// Firmware files through the real link to simulated bootloaders, and keypads asked into them.
#include "downloader/app/UpgFile.h"
#include "tests/downloader/support/Keyferry.h"
#include "tests/downloader/support/UpgWriter.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using keyloom::downloader::FileSource;
using keyloom::downloader::FirmwareImage;
using keyloom::downloader::Outcome;
using keyloom::fixtures::Keyferry;
using keyloom::link::DeviceKind;
namespace fixtures = keyloom::fixtures;

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class FirmwareTest : public ::testing::Test {
protected:
    // Keeps the image in the fixture too, because ExpectFlashHoldsImage compares the flash with it
    // afterwards. Calls share the one path, so a loop works with the latest image and file.
    fs::path WriteUpg(int size) {
        image = fixtures::MakeFirmware(size, 0x21, 3);
        const fs::path path = folder / "fw.upg";
        fixtures::WriteTextFile(path, fixtures::UpgText(image));
        return path;
    }
    // Download needs both an open data file and a detected keypad, so it comes last. Only its
    // outcome is returned; the effects of the first two steps show in the view and the downloader.
    static Outcome Download(Keyferry& k, const fs::path& file) {
        k.downloader.OpenDataFile(file, FileSource::CommandLine);
        k.downloader.DetectDevice(false);
        return k.downloader.Download();
    }
    // The keypad's flash holds the image from 0x2000 up, 0xFF past it to the end of the last block.
    void ExpectFlashHoldsImage(const Keyferry& k, int blocks) {
        const auto flash = k.sim.bus.Device(0).Flash();
        // Blocks are 512 bytes from 0x2000 up: 109 of them end at 0x2000 + 0xDA00 = 0xFA00, and
        // 110 end at 0xFC00.
        const int end = 0x2000 + blocks * 512;
        // The loop indexes the flash up to end, so a shorter one has to stop the helper here. An
        // ASSERT leaves only this function; the test that called it goes on, marked as failed.
        ASSERT_GE(static_cast<int>(flash.size()), end);
        for (int a = 0x2000; a < end; ++a) {
            const std::uint8_t expected = a < image.size ? image.bytes[a] : 0xFF;
            ASSERT_EQ(flash[a], expected) << "address " << a;
        }
    }

    fixtures::TempFolder folder;
    FirmwareImage image;
};

TEST_F(FirmwareTest, BootloaderGetsTheWholeImage) {
    Keyferry k("bootloader");
    ASSERT_EQ(Download(k, WriteUpg(FirmwareImage::kSmallSize)), Outcome::Succeeded) << k.view.progress;
    ExpectFlashHoldsImage(k, 109);
    EXPECT_TRUE(Contains(k.view.progress, "\r\n...Flash data, block 1 of 109\r\n"));
    EXPECT_TRUE(Contains(k.view.progress, "\r\n...Flash data, block 109 of 109"));
    EXPECT_TRUE(k.view.progress.ends_with("\r\nSUCCESS! Download Complete.\r\n"));
    // Steps are counted apart from the position, which is back at 0 by now, so the count still
    // proves one step for each block.
    EXPECT_EQ(k.view.progressSteps, 109);
    EXPECT_EQ(k.view.progressPosition, 0);
    EXPECT_FALSE(k.sim.link.StreamOpen());
    EXPECT_EQ(k.keypad().Reappearances(), 1) << "the bootloader restarts the keypad";
}

// The 110 blocks reach 0xFC00, past the end of the image, so here the helper's check for 0xFF
// covers the tail of the last block.
TEST_F(FirmwareTest, MinidexBootloaderTakesTheLargeImagePaddedWithFF) {
    Keyferry k("bootloader:model=940");
    ASSERT_EQ(Download(k, WriteUpg(FirmwareImage::kLargeSize)), Outcome::Succeeded) << k.view.progress;
    EXPECT_EQ(k.downloader.CurrentDevice(), DeviceKind::Minidex940Bootloader);
    ExpectFlashHoldsImage(k, 110);
    EXPECT_TRUE(Contains(k.view.progress, "\r\n...Flash data, block 110 of 110"));
}

TEST_F(FirmwareTest, ImageOfTheWrongSizeIsRefused) {
    // Each setup is given a size it must refuse: the 940 the small image, the other two the large
    // one. The expected title differs too, since the box names the 940.
    const struct {
        const char* setup;
        int size;
        const char* title;
    } cases[] = {{"bootloader", FirmwareImage::kLargeSize, "UPG Download"},
                 {"rks-bootloader", FirmwareImage::kLargeSize, "UPG Download"},
                 {"bootloader:model=940", FirmwareImage::kSmallSize, "940 UPG Download"}};
    for (const auto& c : cases) {
        Keyferry k(c.setup);
        EXPECT_EQ(Download(k, WriteUpg(c.size)), Outcome::Refused) << c.setup;
        ASSERT_NE(k.view.LastMessage(), nullptr);
        EXPECT_EQ(k.view.LastMessage()->text, "Download aborted! Filesize incorrect.");
        EXPECT_EQ(k.view.LastMessage()->title, c.title);
        // The refusal has to come before the upgrade starts: neither its progress line nor a write
        // to the keypad may follow.
        EXPECT_FALSE(Contains(k.view.progress, "Upgrade start")) << c.setup;
        EXPECT_FALSE(k.keypad().FirmwareWritten());
    }
}

struct FaultCase {
    const char* setup;
    // Starts with a space because it is compared directly behind a line break in the progress and
    // behind a colon in the message box.
    const char* reason;
    // Stands for two effects that go together here: a retry line in the progress, and one restart
    // of the keypad after the failure.
    bool retried;
};

class Faults : public FirmwareTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(Faults, FailureNamesItsReason) {
    Keyferry k(GetParam().setup);
    EXPECT_EQ(Download(k, WriteUpg(FirmwareImage::kSmallSize)), Outcome::Failed);
    EXPECT_TRUE(k.view.progress.ends_with(std::string("\r\nDownload FAILED.\r\n") + GetParam().reason))
        << k.view.progress;
    EXPECT_EQ(Contains(k.view.progress, "\r\n... Retry block"), GetParam().retried);
    // A block that failed twice restarts the keypad; an erase that failed leaves it in its bootloader.
    EXPECT_EQ(k.keypad().Reappearances(), GetParam().retried ? 1 : 0);
    EXPECT_FALSE(k.sim.link.StreamOpen());
    EXPECT_FALSE(k.downloader.downloadSucceeded());
    // Not only a Progress line: a box says what happened and how to retry.
    ASSERT_NE(k.view.LastMessage(), nullptr);
    EXPECT_EQ(k.view.LastMessage()->title, "Firmware Upgrade Failed");
    EXPECT_EQ(k.view.LastMessage()->text, std::string("Firmware upgrade failed:") + GetParam().reason +
                                              "\r\nThe keypad stays in its bootloader. Download the .upg "
                                              "file again to retry.");
    EXPECT_EQ(k.view.LastMessage()->icon, keyloom::platform::BoxIcon::Warning);
}

// The hex numbers are command bytes that WireTest also sends: 0x17 erases, 0x12 carries a chunk,
// 0x14 burns and 0x15 verifies. The erase comes before the blocks, so its case alone expects no
// retry. Tests are named by index, Case0 to Case6, because a GoogleTest name cannot hold the colon
// and equals sign of the setups.
INSTANTIATE_TEST_SUITE_P(
    Bootloader, Faults,
    ::testing::Values(FaultCase{"bootloader:mute=0x17", " Keypad failed erase.", false},
                      FaultCase{"bootloader:mute=0x12", " Keypad data transfer failure.", true},
                      FaultCase{"bootloader:wrong=0x12", " Keypad data transfer failure.", true},
                      FaultCase{"bootloader:short", " Keypad data readback failure.", true},
                      FaultCase{"bootloader:corrupt", " Keypad data readback failure.", true},
                      FaultCase{"bootloader:mute=0x14", " Keypad data burn failure.", true},
                      FaultCase{"bootloader:mute=0x15", " Keypad data verify failure.", true}),
    [](const auto& p) { return "Case" + std::to_string(p.index); });

TEST_F(FirmwareTest, KeypadInKeyboardModeStartsItsBootloaderAfterTheQuestion) {
    const fs::path upg = WriteUpg(FirmwareImage::kSmallSize);
    Keyferry k("rk48");
    // Starting the bootloader and programming it take two Downloads: this first one ends in
    // RunAgain, with the question answered by the view's default yes.
    ASSERT_EQ(Download(k, upg), Outcome::RunAgain) << k.view.progress;
    ASSERT_EQ(k.view.questions.size(), 1u);
    EXPECT_EQ(k.view.questions[0].text,
              "Your device needs to be in Bootloader mode.\r\nWould you like to activate it?");
    EXPECT_EQ(k.view.questions[0].title, "Flash Update Note");
    EXPECT_TRUE(
        Contains(k.view.progress, "\r\nPlease wait...\r\nRequesting bootloader mode.\r\nPlease wait."));
    EXPECT_TRUE(Contains(k.view.progress, "\r\nBootloader: Activated."));
    // The launch leaves the bootloader as the current device and the file open, so the second
    // Download needs no new call to OpenDataFile or DetectDevice.
    EXPECT_EQ(k.downloader.CurrentDevice(), DeviceKind::Bootloader);
    EXPECT_EQ(k.view.LastMessage()->text, "Success! Click \"Download\" again to upgrade your device.");

    // The second Download programs the bootloader.
    ASSERT_EQ(k.downloader.Download(), Outcome::Succeeded) << k.view.progress;
    ExpectFlashHoldsImage(k, 109);
}

TEST_F(FirmwareTest, DeclinedQuestionSendsNothing) {
    Keyferry k("rk24");
    k.view.answerYes = false;
    EXPECT_EQ(Download(k, WriteUpg(FirmwareImage::kSmallSize)), Outcome::Refused);
    EXPECT_EQ(k.keypad().BytesReceived(), 0u);
    EXPECT_EQ(k.downloader.CurrentDevice(), DeviceKind::Rk24);
}

TEST_F(FirmwareTest, RksKeypadNotesItsBootloader) {
    Keyferry k("rk48:model=RKS48");
    // RunAgain in spite of the FAIL line checked below: a bootloader did come up, as
    // RksBootloader, and the user is told to click Download again.
    EXPECT_EQ(Download(k, WriteUpg(FirmwareImage::kSmallSize)), Outcome::RunAgain);
    EXPECT_EQ(k.downloader.CurrentDevice(), DeviceKind::RksBootloader);
    // The launch itself waits for kind 4, so it reports a failure before the note.
    EXPECT_TRUE(Contains(k.view.progress,
                         "\r\nLaunch Bootloader FAIL: Did not respond in time. Try \"Connect\" "
                         "button\r\nDownload NOTE. Writing firmware over RKSxx bootloader."));
    EXPECT_EQ(k.view.LastMessage()->text, "Success! Click \"Download\" again to upgrade your device.");
}

TEST_F(FirmwareTest, PrgKeypadStartsItsBootloaderOverTheStream) {
    Keyferry k("prg:model=RK48");
    EXPECT_EQ(Download(k, WriteUpg(FirmwareImage::kSmallSize)), Outcome::RunAgain) << k.view.progress;
    EXPECT_EQ(k.downloader.CurrentDevice(), DeviceKind::Bootloader);
}

TEST_F(FirmwareTest, KeypadThatDoesNotComeBackIsReported) {
    Keyferry k("rk48:noreturn");
    // Refused, not Failed: the keypad was lost before a transfer of firmware began.
    EXPECT_EQ(Download(k, WriteUpg(FirmwareImage::kSmallSize)), Outcome::Refused);
    EXPECT_TRUE(Contains(k.view.progress, "\r\nLaunch Bootloader FAIL: Did not respond in time."));
    EXPECT_TRUE(k.view.LastMessage()->text.starts_with("Failed! Unable to launch RKxx Bootloader over USB."));
}

TEST_F(FirmwareTest, OldKeypadCannotTakeFirmware) {
    Keyferry k("91x-v4");
    EXPECT_EQ(Download(k, WriteUpg(FirmwareImage::kSmallSize)), Outcome::Refused);
    EXPECT_EQ(k.view.LastMessage()->text, "Your device does not support firmware update.");
    // The refusal comes before the bootloader question, so the user is not asked to switch a
    // keypad that cannot be upgraded.
    EXPECT_TRUE(k.view.questions.empty());
}

} // namespace
