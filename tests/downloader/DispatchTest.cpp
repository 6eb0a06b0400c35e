// The commands of Keyferry's window by current device, file and download mode, the texts of file
// loading, and the download mode setting.
#include "definition/FlashImage.h"
#include "definition/IniStore.h"
#include "definition/SafeFile.h"
#include "downloader/app/KeyferryFolders.h"
#include "tests/downloader/support/Keyferry.h"
#include "tests/downloader/support/UpgWriter.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using keyloom::downloader::FileKind;
using keyloom::downloader::FileSource;
using keyloom::downloader::Outcome;
using keyloom::fixtures::Keyferry;
using keyloom::link::DeviceKind;
namespace downloader = keyloom::downloader;
namespace fixtures = keyloom::fixtures;

namespace {

constexpr const char* kNoDevice = "rk24:vid=0x1234,pid=0x5678"; // a HID device that is no keypad
constexpr const char* kNoKeypadFound =
    "No keypad/keyboard found!\r\nPlug your device in and/or click \"Connect\".";

// Gives each test its own folder with a good file of each kind and one broken .upg. Names such as
// missing.ckd or gone.bin are not created, so rows can use them for files that are not there.
class DispatchTest : public ::testing::Test {
protected:
    DispatchTest() {
        fixtures::WriteTextFile(folder / "pad.ckd", fixtures::CkdText(24, 3, 2));
        // Four bytes with the length given; the flash-drive test checks the copy by this size.
        fixtures::WriteTextFile(folder / "pad.bin", std::string("\xE4\x01\x0C\xE5", 4));
        firmware = fixtures::MakeFirmware(downloader::FirmwareImage::kSmallSize, 0x21);
        fixtures::WriteTextFile(folder / "fw.upg", fixtures::UpgText(firmware, {.title = "RK firmware 2.1"}));
        // An Intel HEX end record needs the checksum FF: 00 + 00 + 00 + 01 + FF ends in 00, while
        // FE leaves FF. The heading is readable all the same, so it still shows up in the progress
        // before the failure.
        fixtures::WriteTextFile(folder / "bad.upg", "RK firmware\r\nChecksum = 0x1234\r\n:00000001FE\r\n");
    }
    // An empty name gives an empty path; joined to the folder it would name the folder itself.
    fs::path File(const char* name) const { return name[0] ? folder / name : fs::path(); }

    fixtures::TempFolder folder;
    downloader::FirmwareImage firmware;
};

// One press of Download. A null title means that no message box may appear, and a null progressEnd
// means that the progress is not checked. The dialog counts default to 0, so a row that names none
// also proves that none opened.
struct DownloadCase {
    const char* name;
    const char* setup;
    const char* file; // "" for no file
    int mode;
    const char* title; // the message, or nullptr
    const char* text;
    const char* progressEnd = nullptr; // how the Progress box ends
    int tmodeDialogs = 0;
    int flashDialogs = 0;
};

class DownloadButton : public DispatchTest, public ::testing::WithParamInterface<DownloadCase> {};

TEST_P(DownloadButton, ChoosesByDeviceFileAndMode) {
    const DownloadCase& c = GetParam();
    Keyferry k(c.setup);
    k.downloader.SetDownloadMode(c.mode);
    // The row without a file opens nothing at all, which differs from opening a file that does not
    // exist.
    if (c.file[0]) k.downloader.OpenDataFile(File(c.file), FileSource::CommandLine);
    k.downloader.DetectDevice(false);
    // Drops what opening and detecting wrote, so progressEnd is matched against the text of
    // Download alone.
    k.view.progress.clear();
    const Outcome outcome = k.downloader.Download();

    if (c.title) {
        ASSERT_NE(k.view.LastMessage(), nullptr);
        EXPECT_EQ(k.view.LastMessage()->title, c.title);
        EXPECT_EQ(k.view.LastMessage()->text, c.text);
        EXPECT_EQ(k.view.LastMessage()->icon, keyloom::platform::BoxIcon::Warning);
        // The outcome is checked only for rows with a message; the others are judged by their
        // dialogs and progress.
        EXPECT_EQ(outcome, Outcome::Refused);
    } else {
        EXPECT_TRUE(k.view.messages.empty());
    }
    if (c.progressEnd) {
        EXPECT_TRUE(k.view.progress.ends_with(c.progressEnd)) << k.view.progress;
    }
    EXPECT_EQ(k.view.tmodeDialogs, c.tmodeDialogs);
    EXPECT_EQ(k.view.flashDriveDialogs, c.flashDialogs);
    // No row may change the keypad: each one ends in a refusal, a hint or another dialog.
    EXPECT_TRUE(k.keypad().StoredDefinition().empty());
}

// The rows also fix which reason wins. Two devices are refused before the file matters, and a
// Minidex is refused even with an .upg open. A missing .ckd still counts as a CKD file from the
// command line, so it gets as far as "no key data to send". In the mode column 2 is flash drive
// copy; there a .ckd is a mismatch, while a .bin opens the copy dialog.
INSTANTIATE_TEST_SUITE_P(
    Rows, DownloadButton,
    ::testing::Values(
        DownloadCase{"Conflict", "rk24+rk48", "pad.ckd", 0, "Download Conflict",
                     "Download aborted! Please connect only one device."},
        DownloadCase{
            "Minidex", "minidex940", "fw.upg", 0, "Download Unavailable",
            "Download aborted! Minidex 940 keys are not programmable.\r\nManually launch the 940 bootloader "
            "for UPG upgrade."},
        DownloadCase{"NoKeys", "rk24", "missing.ckd", 0, "Download Note",
                     "Download aborted! There is no key data to send."},
        DownloadCase{
            "CkdInDriveMode", "rk24", "pad.ckd", 2, "Download Mismatch",
            "You have opened a CKD file but your Download Option is Flash Drive.\r\nEither change your "
            "\"Option\" or open a BIN file for Flash Drive Copy."},
        DownloadCase{"CkdInPrgModeWithoutPrgKeypad", "rk24", "pad.ckd", 1, nullptr, nullptr, nullptr, 1, 0},
        DownloadCase{
            "Ckd91xV4", "91x-v4", "pad.ckd", 0, "Download Unavailable",
            "Download unavailable! 91x keypads of firmware v4.1 through v5.0 do not take definitions "
            "over USB from this program, and their firmware cannot be upgraded.\r\nProgram this keypad "
            "with the software that came with it."},
        DownloadCase{"CkdToBootloader", "bootloader", "pad.ckd", 0, "Failure!",
                     "You are in Bootloader mode. Re-plug your\r keypad and click \"Connect\" to continue."},
        DownloadCase{"CkdWithoutKeypad", kNoDevice, "pad.ckd", 0, "Failure!",
                     "Plug in your keypad and click \"Connect\" to continue."},
        DownloadCase{"BinToBootloader", "rks-bootloader", "pad.bin", 2, "Failure!",
                     "You are in Bootloader mode. Re-plug your\r keypad and click \"Connect\" to continue."},
        DownloadCase{"BinInStandardMode", "rk24", "pad.bin", 0, nullptr, nullptr,
                     "\r\nBIN file must use Flash Drive Copy method (click Options).", 0, 0},
        DownloadCase{"BinInDriveMode", "rk24", "pad.bin", 2, nullptr, nullptr, nullptr, 0, 1},
        DownloadCase{"NoFile", "rk24", "", 0, "Download Note",
                     "You must open a file before you can download!",
                     "\r\nDownload canceled: no data file specified."}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DispatchTest, BinIsCopiedOntoTheQuorixDrive) {
    // No keypad is attached, which shows that the copy depends on the drive alone.
    Keyferry k(kNoDevice);
    fs::create_directories(folder / "drive");
    k.drives.root = folder / "drive";
    k.downloader.SetDownloadMode(downloader::kFlashDriveMode);
    k.downloader.OpenDataFile(File("pad.bin"), FileSource::CommandLine);
    // Plays the user's part while the dialog is open. The drive is looked up first, since CopyBin
    // is given only the file and not the place to copy it to.
    k.view.onFlashDriveDialog = [&] {
        k.downloader.flashDrive().FindQuorixDrive();
        k.downloader.flashDrive().CopyBin(k.downloader.filePath());
    };
    EXPECT_EQ(k.downloader.Download(), Outcome::Succeeded);
    EXPECT_EQ(fs::file_size(folder / "drive" / "pad.bin"), 4u);
    ASSERT_NE(k.view.LastMessage(), nullptr);
    EXPECT_EQ(k.view.LastMessage()->text, "To return to normal operation, restore the REAR PANEL SWITCH.");
    EXPECT_EQ(k.view.LastMessage()->title, "Download/Copy Note");
    EXPECT_EQ(k.view.LastMessage()->icon, keyloom::platform::BoxIcon::None);
}

// After the download-failed dialog's flash-drive switch, a .ckd is met by the .bin the editor wrote
// beside it, so the next Download copies instead of ending in "Download Mismatch".
TEST_F(DispatchTest, FlashDriveSwitchOffersTheBinBesideTheCkd) {
    // This file has no .bin beside it, so there is nothing to offer.
    fixtures::WriteTextFile(folder / "lone.ckd", fixtures::CkdText(24, 3, 2));
    // The question comes only when the new mode is flash drive and a .bin of the same name exists.
    // Answering no keeps the .ckd loaded, and so does switching to PRG/TMode, where nothing is
    // asked.
    const struct {
        const char* ckd;
        int mode;
        bool answerYes;
        bool asked;
        FileKind loaded;
    } cases[] = {
        {"pad.ckd", downloader::kFlashDriveMode, true, true, FileKind::Bin},
        {"pad.ckd", downloader::kFlashDriveMode, false, true, FileKind::Ckd},
        {"lone.ckd", downloader::kFlashDriveMode, true, false, FileKind::Ckd},
        {"pad.ckd", downloader::kPrgTModeMode, true, false, FileKind::Ckd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ckd) + " mode " + std::to_string(c.mode) + (c.answerYes ? " yes" : " no"));
        // A new window for each case, so the questions and dialogs counted below belong to this
        // case only.
        Keyferry k(kNoDevice);
        k.view.answerYes = c.answerYes;
        k.downloader.OpenDataFile(File(c.ckd), FileSource::CommandLine);
        k.downloader.ChooseSwitchMethod(c.mode);
        ASSERT_EQ(k.view.questions.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(k.view.questions[0].title, "Flash Drive Copy");
            EXPECT_NE(k.view.questions[0].text.find((folder / "pad.bin").string()), std::string::npos);
        }
        EXPECT_EQ(k.downloader.fileKind(), c.loaded);
        // What follows applies to flash drive mode only; in PRG/TMode a Download would take
        // another path.
        if (c.mode != downloader::kFlashDriveMode) continue;
        k.downloader.Download();
        EXPECT_EQ(k.view.flashDriveDialogs, c.loaded == FileKind::Bin ? 1 : 0);
        // With the .bin loaded, Download opens its dialog and adds no message, so the last one is
        // still the note from ChooseSwitchMethod. With the .ckd still loaded the mismatch message
        // comes after that note.
        EXPECT_EQ(k.view.LastMessage()->title,
                  c.loaded == FileKind::Bin ? "Download Method Set" : "Download Mismatch");
    }
}

// Where the view saves the image instead of copying it (a web page), the flash-drive way with a .ckd
// builds the .bin the editor writes for it, offers it while the guide shows, and removes it after.
TEST_F(DispatchTest, FlashDriveWayBuildsTheBinFromTheCkdWhereTheViewSavesIt) {
    keyloom::definition::DownloadImage image;
    // Writes the expected image from the same .ckd and for the same 24 keys, to compare with the
    // one Download builds.
    ASSERT_EQ(keyloom::definition::WriteFlashImage(image, File("pad.ckd"), folder / "expected.bin", 24),
              keyloom::definition::kFlashImageWritten);
    // The fixture's own pad.bin has the very path the built image gets. Left in place, it could
    // pass for the built file.
    fs::remove(folder / "pad.bin");
    Keyferry k(kNoDevice, {.flashImageFromCkd = true});
    k.downloader.SetDownloadMode(downloader::kFlashDriveMode);
    k.downloader.OpenDataFile(File("pad.ckd"), FileSource::CommandLine);
    std::string offered;
    // The image exists only while this dialog is open, so its content has to be read here and not
    // after Download returns.
    k.view.onFlashDriveDialog = [&] {
        EXPECT_EQ(k.downloader.flashImage(), folder / "pad.bin");
        // 1 << 16 is 65,536 bytes, the same size as the 64 KB limit for a .bin file.
        keyloom::definition::ReadFile(k.downloader.flashImage(), offered, 1 << 16);
    };
    k.downloader.Download();
    EXPECT_EQ(k.view.flashDriveDialogs, 1);
    std::string expected;
    keyloom::definition::ReadFile(folder / "expected.bin", expected, 1 << 16);
    EXPECT_EQ(offered, expected);
    EXPECT_FALSE(fs::exists(folder / "pad.bin"));
    // The path is forgotten along with the file, so nothing can be offered after the dialog has
    // closed.
    EXPECT_TRUE(k.downloader.flashImage().empty());
    // Looks through all messages, because a mismatch followed by another message would escape a
    // check of the last one.
    for (const auto& message : k.view.messages)
        EXPECT_NE(message.title, "Download Mismatch");
}

enum class Button { Erase, Reboot, Bootloader };

// One press of Erase, Reboot or Launch Bootloader on a given set of devices, with the message, the
// outcome and whether the program must forget the device afterwards.
struct CommandCase {
    const char* name;
    Button button;
    const char* setup;
    const char* title; // nullptr: no message
    const char* text;
    Outcome outcome;
    bool forgetsDevice; // Keypad box emptied, current device 0
};

class DeviceButtons : public ::testing::TestWithParam<CommandCase> {};

TEST_P(DeviceButtons, ChooseByTheCurrentDevice) {
    const CommandCase& c = GetParam();
    Keyferry k(c.setup);
    // Kept to prove later that a refused Erase or Reboot leaves the current device as it was.
    const DeviceKind before = k.downloader.DetectDevice(false);
    // The three commands share one signature, so a single member pointer can stand for the chosen
    // button.
    const auto click = c.button == Button::Erase    ? &downloader::Downloader::Erase
                       : c.button == Button::Reboot ? &downloader::Downloader::Reboot
                                                    : &downloader::Downloader::LaunchBootloader;
    EXPECT_EQ((k.downloader.*click)(), c.outcome) << k.view.progress;
    if (c.title) {
        ASSERT_NE(k.view.LastMessage(), nullptr);
        EXPECT_EQ(k.view.LastMessage()->title, c.title);
        EXPECT_EQ(k.view.LastMessage()->text, c.text);
        EXPECT_EQ(k.view.LastMessage()->icon, keyloom::platform::BoxIcon::Warning);
    } else {
        EXPECT_TRUE(k.view.messages.empty());
    }
    // A command that was sent makes the keypad reboot, so the program drops it until the user
    // clicks "Connect". Launch Bootloader is left out of the unchanged check because its success
    // makes the bootloader the current device.
    if (c.forgetsDevice) {
        EXPECT_EQ(k.view.keypad, "");
        EXPECT_EQ(k.downloader.CurrentDevice(), DeviceKind::None);
    } else if (c.button != Button::Bootloader) {
        EXPECT_EQ(k.downloader.CurrentDevice(), before);
    }
    // Holds for each outcome, failures and refusals included: no command may keep the device open.
    EXPECT_FALSE(k.sim.link.HoldsHandle());
}

// Used for all three buttons and again by the start-up test, where the same text must also fill
// the Keypad box.
constexpr const char* kRefused =
    "KEYPAD found at sim/0/0 but access was refused.\r\nInstall the rule from the source tree: sudo cp "
    "packaging/udev/70-keyloom.rules /etc/udev/rules.d/ && sudo udevadm control --reload-rules && sudo "
    "udevadm "
    "trigger, then replug the keypad.";

constexpr const char* kEraseSent =
    "Success! Erase command sent.\r\nYour keypad should reboot momentarily.\r\nClick \"Connect\" to find it.";

// The outcomes need to be told apart. Refused means that the command was not tried, as with two
// devices or a Minidex. Failed means that it was tried and did not get through: the silent rk48 is
// forgotten even so. AccessRefused is the system denying the device, and Nothing is the RKS
// bootloader ignoring Reboot without a message. The two 91x versions get different texts for
// Reboot, and for Launch Bootloader only v4 gets a message; v5 fails with lines in the progress.
INSTANTIATE_TEST_SUITE_P(
    Rows, DeviceButtons,
    ::testing::Values(
        CommandCase{"EraseConflict", Button::Erase, "rk24+prg", "Erase Conflict",
                    "Erase aborted! Please connect only one device.", Outcome::Refused, false},
        CommandCase{"EraseMinidex", Button::Erase, "minidex940", "Erase Unavailable",
                    "Erase aborted! Minidex 940 keys are not programmable.", Outcome::Refused, false},
        CommandCase{"EraseKeyboardMode", Button::Erase, "lt500", "Erase Settings Note", kEraseSent,
                    Outcome::Succeeded, true},
        CommandCase{"EraseKeypadNotAnswering", Button::Erase, "rk48:silent=0", "Erase Settings Note",
                    "Failure! Erase command not sent. Try PRG/TMode.", Outcome::Failed, true},
        CommandCase{
            "Erase91x", Button::Erase, "91x-v5", "Erase Settings Note",
            "Quorix 91x does not support this erase method.\r\nUse the two-finger reboot method described "
            "in the manual.",
            Outcome::Refused, false},
        CommandCase{
            "EraseBootloader", Button::Erase, "913-bootloader", "Erase Settings Note",
            "This command cannot execute because your device is in\r\nBootloader mode. Replug it on USB "
            "then click \"Connect\".",
            Outcome::Refused, false},
        CommandCase{"ErasePrg", Button::Erase, "prg", "Erase Settings Note", kEraseSent, Outcome::Succeeded,
                    true},
        CommandCase{"EraseNothing", Button::Erase, kNoDevice, "Erase Settings Note", kNoKeypadFound,
                    Outcome::Refused, false},
        CommandCase{"EraseRefused", Button::Erase, "rk48:refuse", "Access Refused", kRefused,
                    Outcome::AccessRefused, false},
        CommandCase{"RebootRefused", Button::Reboot, "prg:refuse", "Access Refused", kRefused,
                    Outcome::AccessRefused, false},
        CommandCase{"BootloaderRefused", Button::Bootloader, "rk24:refuse", "Access Refused", kRefused,
                    Outcome::AccessRefused, false},
        CommandCase{"RebootConflict", Button::Reboot, "rk24+bootloader", "Reboot Conflict",
                    "Reboot aborted! Please connect only one device.", Outcome::Refused, false},
        CommandCase{"RebootMinidex", Button::Reboot, "minidex940", "Reboot Unavailable",
                    "Reboot aborted! Minidex 940 keys are not programmable.", Outcome::Refused, false},
        CommandCase{
            "RebootKeyboardMode", Button::Reboot, "rk24-mouse", "Reboot Note",
            "Success! Reboot command sent.\r\nYour keypad should reboot momentarily.\r\nClick \"Connect\" "
            "to find it.",
            Outcome::Succeeded, true},
        CommandCase{
            "Reboot91xV4", Button::Reboot, "91x-v4", "Reboot Not Supported",
            "Failure! 91x v4.1 through v5.0 do not support the Reboot command. Replug the keypad instead.",
            Outcome::Refused, false},
        CommandCase{
            "Reboot91xV5", Button::Reboot, "91x-v5", "Reboot Not Supported",
            "Failure! 91x v5.1 through v6.0 do not support the Reboot command. Replug the keypad instead.",
            Outcome::Refused, false},
        CommandCase{
            "RebootPrg", Button::Reboot, "prg", "Reboot Note",
            "Success! Reboot command sent via PRG/TMode.\r\nYour keypad should reboot momentarily.\r\nClick "
            "\"Connect\" to find it.",
            Outcome::Succeeded, true},
        CommandCase{
            "RebootBootloader", Button::Reboot, "bootloader:model=940", "Reboot Note",
            "Success! Reboot command sent to bootloader.\r\nYour keypad should reboot momentarily.\r\nClick "
            "\"Connect\" to find it.",
            Outcome::Succeeded, true},
        CommandCase{"RebootRksBootloader", Button::Reboot, "rks-bootloader", nullptr, nullptr,
                    Outcome::Nothing, false},
        CommandCase{"RebootNothing", Button::Reboot, kNoDevice, "Reboot Note", kNoKeypadFound,
                    Outcome::Refused, false},
        CommandCase{"BootloaderConflict", Button::Bootloader, "rk48+91x-v4", "Action Conflict",
                    "Action aborted! Please connect only one device.", Outcome::Refused, false},
        CommandCase{"BootloaderMinidex", Button::Bootloader, "minidex940", "Action Unavailable",
                    "Minidex 940 bootloader must be activated manually.", Outcome::Refused, false},
        CommandCase{"BootloaderNothing", Button::Bootloader, kNoDevice, "Launch Bootloader Note",
                    kNoKeypadFound, Outcome::Refused, false},
        CommandCase{"BootloaderActive", Button::Bootloader, "rks-bootloader", "Note",
                    "Bootloader already active!", Outcome::Refused, false},
        CommandCase{"Bootloader91xV4", Button::Bootloader, "91x-v4", "Note",
                    "Your device does not support this command.", Outcome::Refused, false},
        CommandCase{"BootloaderByFeature", Button::Bootloader, "rk24", nullptr, nullptr, Outcome::Succeeded,
                    false},
        CommandCase{"BootloaderHaltedFor91x", Button::Bootloader, "91x-v5", nullptr, nullptr, Outcome::Failed,
                    false},
        CommandCase{"BootloaderByTMode", Button::Bootloader, "prg", nullptr, nullptr, Outcome::Succeeded,
                    false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(DeviceButtonsEffect, EraseReachesTheKeypadAndASecondEraseFindsNothing) {
    Keyferry k("prg");
    k.downloader.DetectDevice(false);
    ASSERT_EQ(k.downloader.Erase(), Outcome::Succeeded);
    // The first Erase already cleared the current device, so the second is refused without looking
    // for the keypad again; that takes a click on "Connect".
    EXPECT_EQ(k.downloader.Erase(), Outcome::Refused);
    EXPECT_EQ(k.view.LastMessage()->text, kNoKeypadFound);
}

TEST(DeviceButtonsEffect, LaunchBootloaderWritesItsLines) {
    Keyferry k("rk24");
    k.downloader.DetectDevice(false);
    k.downloader.LaunchBootloader();
    // Compares the whole progress text, so detecting without a report must not have written
    // anything before it.
    EXPECT_EQ(k.view.progress, "\r\nRequesting bootloader mode.\r\nPlease wait.\r\nBootloader: Activated.");
    EXPECT_EQ(k.downloader.CurrentDevice(), DeviceKind::Bootloader);

    // A 91x passes the first check and gets the request line, but the launch then stops because it
    // finds no RKxx keypad.
    Keyferry old("91x-v5");
    old.downloader.DetectDevice(false);
    old.downloader.LaunchBootloader();
    EXPECT_EQ(old.view.progress,
              "\r\nRequesting bootloader mode.\r\nLaunch Bootloader HALTED: RKxx keypad not found!");
}

// One way of opening one file. The expected kind is the one the downloader keeps afterwards, which
// can differ from what the extension says when reading fails.
struct OpenCase {
    const char* name;
    FileSource source;
    const char* file;
    const char* progress;
    const char* fileType;
    FileKind kind;
};

class OpenDataFile : public DispatchTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenDataFile, WritesItsTexts) {
    const OpenCase& c = GetParam();
    Keyferry k(kNoDevice);
    // A marker that shows whether the file type label was touched at all: a row expecting "before"
    // says that it was left alone.
    k.view.fileType = "before";
    if (c.source == FileSource::OpenDialog) {
        // With no chosen file the open dialog behaves as if it was cancelled.
        if (c.file[0]) k.view.chosenFile = File(c.file).string();
        k.downloader.ChooseFile();
    } else {
        // The result tells only whether the extension is known. It is true for gone.ckd and
        // bad.upg, whose reading fails, and false for pad.txt.
        EXPECT_EQ(k.downloader.OpenDataFile(File(c.file), c.source),
                  downloader::KindOfFile(c.file) != FileKind::None);
    }
    EXPECT_EQ(k.view.progress, c.progress);
    EXPECT_EQ(k.view.fileType, c.fileType);
    EXPECT_EQ(k.downloader.fileKind(), c.kind);
}

constexpr FileSource kLine = FileSource::CommandLine;
constexpr FileSource kDialog = FileSource::OpenDialog;

// The command line and the dialog have their own texts and differ in what they keep. A missing
// .ckd stays a CKD file from the command line but becomes None from the dialog, while a missing
// .bin stays a BIN file in both. An unknown extension leaves the label alone on the command line
// and clears it in the dialog. The upgrade labels differ by one space, so the strings must not be
// merged.
INSTANTIATE_TEST_SUITE_P(
    Texts, OpenDataFile,
    ::testing::Values(
        OpenCase{"LineCkd", kLine, "pad.ckd",
                 "Open data file (from command line):\r\nCKD File Type: RK24 (loading 24 keys)\r\nFile read "
                 "successfully.\r\n",
                 "Quorix Key Definitions (.CKD)", FileKind::Ckd},
        OpenCase{"LineMissingCkd", kLine, "gone.ckd",
                 "Open data file (from command line):\r\nFile read failed.\r\n",
                 "Quorix Key Definitions (.CKD)", FileKind::Ckd},
        OpenCase{"LineUpg", kLine, "fw.upg",
                 "Open data file (from command line):\r\nRK firmware 2.1\r\n\r\nFile read successfully.\r\n",
                 "Device Firmware Upgrade(.UPG)", FileKind::Upg},
        OpenCase{"LineBrokenUpg", kLine, "bad.upg",
                 "Open data file (from command line):\r\nRK firmware\r\n\r\nFile read failed.\r\n",
                 "Device Firmware Upgrade(.UPG)", FileKind::None},
        OpenCase{"LineMissingBin", kLine, "gone.bin",
                 "Open data file (from command line):\r\nFile read failed.\r\n",
                 "Key Definitions for flash drive copy (.BIN)", FileKind::Bin},
        OpenCase{"LineOther", kLine, "pad.txt",
                 "Open data file (from command line):\r\nERROR: INVALID FILE TYPE!\r\n", "before",
                 FileKind::None},
        OpenCase{"DialogUpg", kDialog, "fw.upg",
                 "\r\nOpen file.  \r\nRK firmware 2.1\r\nFile read SUCCESSFUL.\r\n\r\nNew firmware version "
                 "will be: "
                 "2.1x.",
                 "Device Firmware Upgrade (.UPG)", FileKind::Upg},
        OpenCase{"DialogMissingCkd", kDialog, "gone.CKD", "\r\nOpen file.  \r\nFile read FAILED!\r\n",
                 "Quorix Key Definitions (.CKD)", FileKind::None},
        OpenCase{"DialogBin", kDialog, "pad.bin",
                 "\r\nOpen file.  \r\nFile exists for copy. Must use Flash Drive Copy!",
                 "Key Definitions for flash drive copy (.BIN)", FileKind::Bin},
        OpenCase{"DialogMissingBin", kDialog, "gone.Bin", "\r\nOpen file.  \r\nFile does not exist.\r\n",
                 "Key Definitions for flash drive copy (.BIN)", FileKind::Bin},
        OpenCase{"DialogOther", kDialog, "pad.doc", "\r\nOpen file.  \r\nINVALID FILE TYPE.\r\n", "",
                 FileKind::None},
        OpenCase{"DialogCancelled", kDialog, "", "\r\nOpen file.  \r\nFile read Canceled.\r\n", "",
                 FileKind::None}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DispatchTest, OpenDialogPreselectsItsFilter) {
    // A plain or 913 bootloader selects filter 3 even when flash drive mode is set and a drive is
    // there. After that, either the mode or a found drive is enough for filter 2, which is also
    // what the RKS bootloader gets with a drive. Otherwise filter 1 is chosen.
    const struct {
        const char* setup;
        int mode;
        bool drive;
        int filter;
    } cases[] = {{"bootloader", 2, true, 3}, {"913-bootloader", 0, false, 3}, {"rks-bootloader", 0, true, 2},
                 {"rk24", 2, false, 2},      {kNoDevice, 0, true, 2},         {"rk24", 1, false, 1}};
    for (const auto& c : cases) {
        Keyferry k(c.setup);
        // The drive has to be there before detection and the dialog, since both come after this
        // line.
        if (c.drive) k.drives.root = folder.path();
        k.downloader.SetDownloadMode(c.mode);
        k.downloader.DetectDevice(false);
        k.downloader.ChooseFile();
        ASSERT_EQ(k.view.openRequests.size(), 1u);
        EXPECT_EQ(k.view.openRequests[0].filterIndex, c.filter) << c.setup;
        EXPECT_EQ(k.view.openRequests[0].title, "Open CKD file (or other file type)");
        // A bare extension: a typed name without one gets ".ckd", not ".*.ckd".
        EXPECT_EQ(k.view.openRequests[0].defaultExtension, "ckd");
    }
}

TEST_F(DispatchTest, KeypadBoxNamesTheQuorixDriveWhenNoKeypadAnswers) {
    Keyferry k(kNoDevice);
    EXPECT_EQ(k.downloader.DetectDevice(false), DeviceKind::None);
    EXPECT_EQ(k.view.keypad, "No Quorix found! Please connect your USB keypad.");
    // The drive appears only now, so the box must change through Connect and not through anything
    // remembered from the first detection.
    k.drives.root = folder.path();
    k.downloader.Connect();
    EXPECT_EQ(k.view.keypad, "Quorix found in Flash Drive mode at Q:\\");
}

// Without a home (no documents folder, or a relative one) Keyferry keeps no settings and makes no
// folder, rather than reading its vendor IDs from the folder it was started in.
TEST_F(DispatchTest, WithoutAHomeKeyferryKeepsNoSettings) {
    // Documents folders under the test's control: only the user's folder varies, while the shared
    // and desktop folders stay empty and so offer no way out.
    struct Documents final : keyloom::platform::DocumentFolders {
        fs::path user;
        fs::path UserDocuments() const override { return user; }
        fs::path SharedDocuments() const override { return {}; }
        fs::path Desktop() const override { return {}; }
    } documents;
    const fs::path here = folder / "here";
    fs::create_directories(here / "Korvell" / "KeyloomRKxx");
    // A decoy. If an empty documents folder were joined to the relative path, this file would be
    // found from the current folder and its vendor ID would be read.
    fixtures::WriteTextFile(here / "Korvell" / "KeyloomRKxx" / "Keyferry.ini",
                            "[USB]\r\nKeypadVendorId=0x1234\r\n");
    const fs::path before = fs::current_path();
    // The current folder belongs to the whole process, so it is put back below. The checks in
    // between are EXPECTs, which carry on after a failure, so that line is still reached.
    fs::current_path(here);
    const keyloom::platform::ProgramFolders program{folder / "program", folder / "program", ""};
    // The empty name leads to the decoy itself; "docs" would lead to a new folder beside it.
    for (const char* user : {"", "docs"}) {
        documents.user = user;
        const downloader::KeyferryFolders made = downloader::PrepareKeyferryFolders(program, documents);
        EXPECT_TRUE(made.KeyferryIni().empty()) << user << ": " << made.KeyferryIni();
        EXPECT_TRUE(made.macroFiles.empty()) << user;
        EXPECT_TRUE(downloader::FindKeyferryIni(program, documents).empty()) << user;
        // An empty path must give the built-in settings, so the decoy's ID may not appear.
        EXPECT_NE(downloader::ReadUsbSettings(made.KeyferryIni()).KeypadVendorId, 0x1234) << user;
    }
    fs::current_path(before);
    // Neither name may leave a folder behind: no "docs", and no Macro_Files beside the decoy.
    EXPECT_FALSE(fs::exists(here / "docs"));
    EXPECT_FALSE(fs::exists(here / "Korvell" / "KeyloomRKxx" / "Macro_Files"));
}

TEST_F(DispatchTest, DownloadModeIsStoredOnceTheWindowHasStarted) {
    const fs::path ini = folder / "Keyferry.ini";
    {
        // The block ends the first window before the file is read, so the check below sees what it
        // left on disk.
        Keyferry k(kNoDevice, {ini, "", {}});
        k.downloader.ChooseSwitchMethod(downloader::kFlashDriveMode);
        EXPECT_EQ(k.view.shownMode, downloader::kFlashDriveMode);
        EXPECT_EQ(k.view.LastMessage()->title, "Download Method Set");
        EXPECT_EQ(k.view.LastMessage()->icon, keyloom::platform::BoxIcon::Information);
    }
    // The fallback -1 is no mode, so a setting that was never written cannot pass for a stored
    // one.
    EXPECT_EQ(keyloom::definition::IniStore(ini).ReadInteger("CONFIGURATION", "DownloadMode", -1), 2);

    keyloom::testkit::SimHarness sim(kNoDevice);
    fixtures::RecordingView view;
    fixtures::FakeDrives drives;
    // Built from its parts and not through Keyferry, because this downloader has to be still in
    // its start-up.
    downloader::Downloader starting(sim.link, view, drives, {ini, "", {}});
    starting.LoadDownloadMode();
    EXPECT_EQ(starting.downloadMode(), downloader::kFlashDriveMode);
    // During start-up the call is dropped, so it cannot replace the mode just loaded from the
    // file.
    starting.SetDownloadMode(downloader::kPrgTModeMode);
    EXPECT_EQ(starting.downloadMode(), downloader::kFlashDriveMode) << "ignored while the window starts";
}

// Started with a file beside a keypad the system refuses: the refusal with its rule, not "Plug in".
TEST_F(DispatchTest, StartupTellsARefusedKeypad) {
    for (const char* file : {"pad.ckd", "fw.upg"}) {
        Keyferry k("rk48:refuse");
        k.downloader.OpenDataFile(File(file), FileSource::CommandLine);
        EXPECT_FALSE(k.downloader.StartUp(true));
        // Exactly one message for either kind of file: a second one asking to plug in a keypad
        // would contradict the first.
        ASSERT_EQ(k.view.messages.size(), 1u) << file;
        EXPECT_EQ(k.view.LastMessage()->title, "Access Refused");
        EXPECT_EQ(k.view.LastMessage()->text, kRefused);
        EXPECT_EQ(k.view.keypad, kRefused);
        // Pressing Download afterwards reports the same refusal and does not claim that no keypad
        // is there.
        EXPECT_EQ(k.downloader.Download(), Outcome::AccessRefused);
    }
}

TEST_F(DispatchTest, StartupTimerDownloadsAFileNamedOnTheCommandLine) {
    Keyferry k("rk48");
    k.downloader.OpenDataFile(File("pad.ckd"), FileSource::CommandLine);
    // The test never calls Download itself; the stored definition below can only come from
    // StartUp.
    EXPECT_TRUE(k.downloader.StartUp(true));
    EXPECT_FALSE(k.keypad().StoredDefinition().empty());

    Keyferry two("rk48+rk24");
    two.downloader.OpenDataFile(File("pad.ckd"), FileSource::CommandLine);
    // With two keypads nothing is chosen on the user's behalf: StartUp returns false and the box
    // asks for a single device.
    EXPECT_FALSE(two.downloader.StartUp(true));
    EXPECT_EQ(two.view.keypad, "***Please connect only ONE programmable device at a time!***");
}

} // namespace
