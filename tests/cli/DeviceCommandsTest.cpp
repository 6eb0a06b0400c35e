// The device commands of keyloom against simulated keypads (--simulate with --fast).
#include "definition/CkdFile.h"
#include "definition/SafeFile.h"
#include "platform/services/HomeFolders.h"
#include "sim/SimulationSetup.h"
#include "tests/cli/RunCli.h"
#include "tests/downloader/support/Keyferry.h"
#include "tests/downloader/support/UpgWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;
using namespace keyloom;

namespace {

using Result = clitest::CliResult;
using clitest::RunCli;

// A failed read is reported with its path but does not end the test; the caller goes on with
// whatever was read.
std::string Read(const fs::path& path) {
    std::string bytes;
    EXPECT_TRUE(definition::ReadWholeFile(path, bytes)) << path;
    return bytes;
}

// Gives each test a temporary folder, a definition and a firmware file to send, and names for the
// files that commands write. The tests then compare those files with each other, so most of them
// need no stored expected data.
class DeviceCommands : public ::testing::Test {
protected:
    // A 48-key definition as the editor saves it, with macros on a few keys.
    std::string SavedDefinition() {
        // The first and the last key both carry codes, and key 1 has them on both levels, so a
        // download that stops early or mixes up keys shows in the byte comparison. Key 6 adds a
        // key type other than the default.
        definition::KeypadDefinition def;
        def.Clear();
        def.SetModel(48);
        def.keys[0].SetCodes(1, std::vector<std::uint8_t>{0x1C, 0xF0, 0x1C});
        def.keys[0].SetCodes(2, std::vector<std::uint8_t>{0x12, 0x32, 0xF0, 0x32, 0xF0, 0x12});
        def.keys[47].SetCodes(1, std::vector<std::uint8_t>(40, 0x2B));
        def.keys[5].KeyType = definition::kLevelToggle;
        const fs::path path = folder / "pad.ckd";
        definition::WriteDefinition(def, path);
        return path.string();
    }
    std::string Firmware() {
        // Keeps the image in the member as well as in the file, so that a test can compare the
        // keypad's flash with it. Call this before using image. The 0x31 comes out as version 3.1x
        // in the check command.
        image = fixtures::MakeFirmware(downloader::FirmwareImage::kSmallSize, 0x31);
        const fs::path path = folder / "fw.upg";
        fixtures::WriteTextFile(path, fixtures::UpgText(image));
        return path.string();
    }
    // Builds a path and creates nothing; the string form suits the argument lists.
    std::string Out(const char* name) const { return (folder / name).string(); }
    // As RunCli, for a user without root's rights: through the emulator the command runs as nobody, as
    // root opens any device, a refusing keypad's too. The files it is given must be readable to all.
    Result RunAsUser(const std::vector<std::string>& args) {
        // Without the emulator there is no real device to open, so the change of user is not
        // needed.
        if (!clitest::Emulator()) return RunCli(args);
        // The user nobody needs read access to list the folder and execute access to reach the
        // files in it.
        std::filesystem::permissions(
            folder.path(), std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
            std::filesystem::perm_options::add);
        std::vector<std::string> command = clitest::ThroughEmulator(args);
        // Puts setpriv right behind the "--", so that the tool alone gives up its rights while the
        // emulator in front keeps them. The command must contain "--": without it the position
        // would lie past the end.
        command.insert(std::find(command.begin(), command.end(), "--") + 1,
                       {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
        return clitest::RunProgram(command, "");
    }

    fixtures::TempFolder folder;
    // Filled by Firmware() and empty until then.
    downloader::FirmwareImage image;
};

TEST_F(DeviceCommands, DownloadStoresTheEditorsBinByteForByte) {
    const std::string ckd = SavedDefinition();
    // The bin command makes the reference, so this test shows that download and bin agree; the
    // image format itself is tested elsewhere.
    ASSERT_EQ(RunCli({"bin", ckd, "-o", Out("editor.bin")}).status, 0);
    const Result r =
        RunCli({"download", ckd, "--simulate", "rk48", "--fast", "--dump-device", Out("keypad.bin")});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string editor = Read(Out("editor.bin"));
    std::string keypad = Read(Out("keypad.bin"));
    // Stops here on different lengths, as one size check is clearer than a dump of two unequal
    // files.
    ASSERT_EQ(keypad.size(), editor.size());
    editor[2] = keypad[2] = 0; // the download sets byte 2 for the device
    EXPECT_EQ(keypad, editor);
    // Progress lines without the blank lines and carriage returns of the window's texts.
    EXPECT_NE(r.out.find("Downloading 48 keys.\n...Download start\n"), std::string::npos) << r.out;
    // Success must be the last thing printed, with nothing after it.
    EXPECT_TRUE(r.out.ends_with("SUCCESS! Download Complete.\n"));
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
    EXPECT_EQ(r.out.find("\n\n"), std::string::npos);
}

// Covers wrong combinations of options, unusable files and keypads that cannot do what is asked.
// Each must give a failing status and exactly one line of error text.
TEST_F(DeviceCommands, RefusesWhatMakesNoSense) {
    const std::string ckd = SavedDefinition();
    // notes.txt exists and is refused for its ending, while gone.ckd below has a good ending but
    // no file behind it.
    fixtures::WriteTextFile(folder / "notes.txt", "x");
    // Holds a title and an Intel HEX end record, so it parses as far as the point where the
    // checksum line is missed.
    fixtures::WriteTextFile(folder / "bad.upg", "title\r\n:00000001FF\r\n");
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"download", ckd, "--fast"}, "--fast is for dry runs against simulated keypads"},
        {{"erase", "--dump-device", Out("x")}, "--dump-device reads a simulated keypad"},
        {{"download", "--simulate", "rk24"}, "download needs one file"},
        {{"download", ckd, "--simulate", "rk24", "--mode", "usb"}, "--mode must be standard, prg or drive"},
        {{"download", Out("notes.txt"), "--simulate", "rk24"}, "is not a .ckd, .bin or .upg file"},
        {{"download", Out("gone.ckd"), "--simulate", "rk24"}, "cannot read"},
        {{"download", Out("bad.upg"), "--simulate", "bootloader"}, "has no checksum line"},
        {{"reboot", "--simulate", "rk99"}, "--simulate rk99"},
        {{"reboot", "--simulate", "rks-bootloader"}, "does not take the reboot command"},
        {{"download", ckd, "--simulate", "rk24+rk48", "--fast"}, "Please connect only one device."},
        {{"download", ckd, "--simulate", "91x-v4", "--fast"}, "software that came with it."},
    };
    for (const auto& c : cases) {
        // The two-keypad case and the 913 v4 case are refused after looking at the bus, the others
        // for their arguments, files or kind; the form of the answer is the same for all.
        const Result r = RunCli(c.args);
        EXPECT_NE(r.status, 0) << c.args[0];
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
    }
}

TEST_F(DeviceCommands, FirmwareForAKeypadInKeyboardModeNeedsAnAnswer) {
    const std::string upg = Firmware();
    // No answer can be given in this run, so the command must ask for --yes and send nothing.
    Result r = RunCli({"download", upg, "--simulate", "rk24", "--fast", "--dump-device", Out("flash.bin")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("add --yes"), std::string::npos) << r.err;
    // The dump file exists but is empty: the keypad was left without a byte of firmware.
    EXPECT_TRUE(Read(Out("flash.bin")).empty());

    // Here the question can be answered, and "n" must end the command as a failure and not as a
    // quiet success.
    r = RunCli({"download", upg, "--simulate", "rk24", "--fast"}, "n\n", true);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("declined"), std::string::npos) << r.err;
}

TEST_F(DeviceCommands, FirmwareGoesWholeIntoTheBootloaderAfterYes) {
    const std::string upg = Firmware();
    const Result r =
        RunCli({"download", upg, "--simulate", "rk48", "--fast", "--yes", "--dump-device", Out("flash.bin")});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    // The keypad starts in keyboard mode, so the command has to bring it into the bootloader by
    // itself before sending.
    EXPECT_NE(r.out.find("Bootloader: Activated.\n"), std::string::npos);
    const std::string flash = Read(Out("flash.bin"));
    ASSERT_EQ(flash.size(), 0x10000u);
    // Compares from 0x2000 to the end of the image: 64000 - 8192 = 55808 bytes, the 109 blocks of
    // 512 that the check command reports. The flash is larger, 65536 bytes, so the length must be
    // given.
    EXPECT_EQ(flash.substr(0x2000, image.size - 0x2000),
              std::string(image.bytes.begin() + 0x2000, image.bytes.begin() + image.size));
}

TEST_F(DeviceCommands, CheckReportsTheFirmwareFile) {
    const std::string upg = Firmware();
    Result r = RunCli({"check", upg});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "Keyloom RKxx firmware\nResult: 0 (valid)\nSize: 64000 bytes (109 blocks of 512 from 0x2000)\n"
              "Version: 3.1x\n");
    // Overwrites the same file with a checksum that is 5 off. It needs the image that Firmware()
    // stored above.
    fixtures::WriteTextFile(folder / "fw.upg", fixtures::UpgText(image, {.checksumDelta = 5}));
    r = RunCli({"check", upg});
    EXPECT_EQ(r.status, 1);
    // The result goes to the normal output even for a bad file, and the reason to the error
    // output, so both are checked.
    EXPECT_NE(r.out.find("Result: -1 ("), std::string::npos);
    EXPECT_NE(r.err.find("wrong image checksum"), std::string::npos);
}

TEST_F(DeviceCommands, DeviceCommandsReportWhatTheKeypadDid) {
    // A keypad in PRG mode takes the command, which is the good case to set against the failures
    // below.
    Result r = RunCli({"erase", "--simulate", "prg", "--fast"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Erase Settings Note: Success! Erase command sent."), std::string::npos);
    // A keypad that takes nothing gets no success.
    r = RunCli({"erase", "--simulate", "prg:silent=0", "--fast"});
    // With silent=0 the keypad stops before its first byte, so the command cannot claim to have
    // sent anything.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Failure! Erase command not sent."), std::string::npos) << r.err;

    // The keypad takes the bootloader request but does not come back, so the wait has to run out
    // and be told as a failure.
    r = RunCli({"bootloader", "--simulate", "rk48:noreturn", "--fast"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Launch Bootloader FAIL: Did not respond in time."), std::string::npos) << r.err;

    // The reason comes with the procedure's result, not from the lines it printed.
    r = RunCli({"download", Firmware(), "--simulate", "bootloader:corrupt", "--fast"});
    EXPECT_EQ(r.status, 1);
    // Compares the whole error text, so an additional line or a different reason fails the test.
    EXPECT_EQ(r.err, "keyloom: Download FAILED. Keypad data readback failure.\n");
    // Command 0x08 is the ping; with it muted the keypad takes bytes but does not answer, which
    // must be told as failed communication.
    r = RunCli({"download", SavedDefinition(), "--mode", "prg", "--simulate", "prg:mute=0x08", "--fast"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "keyloom: ...FAILED communication.\n");
}

// The tool looks for the keypads under the vendor IDs of Keyferry.ini, as the window does.
TEST_F(DeviceCommands, VendorIdsComeFromKeyferryIni) {
    // The settings folder is built below the temporary folder, which becomes HOME for the two
    // runs.
    const fs::path settings = folder / "Documents" / "Korvell" / "KeyloomRKxx";
    fs::create_directories(settings);
    fixtures::WriteTextFile(settings / "Keyferry.ini", "[USB]\r\nKeypadVendorId=0x1234\r\n");
    // A copy, because the setenv that follows may make the pointer from getenv invalid.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", folder.path().c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    // The two runs differ in the vendor ID alone. The ID from the file must be found, and the
    // other one must not, which shows that the setting replaces the usual ID and does not add to
    // it.
    const Result moved = RunCli({"devices", "--simulate", "rk48:vid=0x1234"});
    const Result usual = RunCli({"devices", "--simulate", "rk48:vid=0x3A4C"});
    ::setenv("HOME", home.c_str(), 1);
    EXPECT_NE(moved.out.find("RK48"), std::string::npos) << moved.out;
    EXPECT_EQ(usual.out.find("RK48"), std::string::npos) << usual.out;
}

// Without a usable HOME the home comes from the password database, and never from the current folder:
// there any folder could supply the vendor IDs.
TEST_F(DeviceCommands, WithoutHomeNoSettingsComeFromTheCurrentFolder) {
    // Bait: if the settings were looked up relative to the current folder, this file would be
    // found and its vendor ID used.
    const fs::path settings = folder / "Documents" / "Korvell" / "KeyloomRKxx";
    fs::create_directories(settings);
    fixtures::WriteTextFile(settings / "Keyferry.ini", "[USB]\r\nKeypadVendorId=0x1234\r\n");
    // A second bait for the lookup by way of user-dirs.dirs, which leads to the same Documents
    // folder when $HOME is empty or ".".
    fs::create_directories(folder / ".config");
    fixtures::WriteTextFile(folder / ".config" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    // Kept apart from the copy below, since an unset HOME and an empty one look the same in a
    // string.
    const char* const saved = std::getenv("HOME");
    const std::string home = saved ? saved : "";
    const fs::path before = fs::current_path();
    // Makes the bait reachable by a relative path; without this step the test would prove nothing.
    fs::current_path(folder.path());
    ::unsetenv("XDG_CONFIG_HOME");
    // Three unusable homes: unset, empty and relative. The cast gives the list one element type,
    // as nullptr and the literals have different ones.
    for (const char* value : {static_cast<const char*>(nullptr), "", "."}) {
        if (value) {
            ::setenv("HOME", value, 1);
        } else {
            ::unsetenv("HOME");
        }
        const fs::path documents = platform::HomeDocumentFolders().UserDocuments();
        // Empty is allowed, because the password database may have no home to offer; a relative
        // path is not.
        EXPECT_TRUE(documents.empty() || documents.is_absolute()) << documents;
        // The simulated keypad has the bait's vendor ID, so seeing an RK48 would mean that the
        // file was read.
        const Result r = RunCli({"devices", "--simulate", "rk48:vid=0x1234"});
        EXPECT_EQ(r.out.find("RK48"), std::string::npos) << (value ? value : "unset") << "\n" << r.out;
    }
    // Goes back before the fixture deletes the folder, which would otherwise be the current one.
    fs::current_path(before);
    if (saved) ::setenv("HOME", home.c_str(), 1);
}

// Scripts rely on these numbers, so they are tested one by one. Zero stands for one usable keypad.
// The case with unknown IDs gives 3 as if nothing were attached, while a refused keypad gives 5
// with a hint about udev.
TEST_F(DeviceCommands, DevicesExitStatusTellsScriptsWhatWasFound) {
    const struct {
        const char* setup;
        int status;
        const char* said;
    } cases[] = {
        {"rk48", 0, "RK48"},
        {"bootloader", 0, "Bootloader"},
        {"rk24:vid=0x1234,pid=0x5678", 3, "No Quorix found!"},
        {"rk24+rk48", 4, "***Please connect only ONE programmable device at a time!***"},
        {"rk24:refuse", 5, "udev"},
        // Found, but no command of the tool does anything with them.
        {"91x-v4", 6, "KEYPAD found: Korvell 913 v4.1 to v5.0."},
        {"minidex940", 6, "DEVICE found: Korvell Minidex 940"},
        {"91x-v5", 0, "KEYPAD found: Korvell 913 v5.1 to v6.0."},
    };
    for (const auto& c : cases) {
        const Result r = RunCli({"devices", "--simulate", c.setup});
        EXPECT_EQ(r.status, c.status) << c.setup << "\n" << r.out << r.err;
        EXPECT_NE(r.out.find(c.said), std::string::npos) << c.setup << "\n" << r.out;
    }
    // The help must list the same codes, so a changed status needs a change in the text too.
    const Result help = RunCli({"devices", "--help"});
    for (const char* code :
         {"0 exactly one usable keypad", "3 none", "4 two kinds", "5 a keypad is attached", "6 the device"})
        EXPECT_NE(help.out.find(code), std::string::npos) << code;
}

// A keypad listed but not openable, for a user without the access rule: every command says so, names
// the rule, and exits 5 as `devices` does.
TEST_F(DeviceCommands, EveryCommandTellsARefusedKeypadAndExits5) {
    const std::string ckd = SavedDefinition();
    const std::string upg = Firmware();
    // download stands here twice because a definition and a firmware file take different ways
    // through the tool, and both must stop at the refused keypad.
    const std::vector<std::vector<std::string>> commands{{"devices"}, {"download", ckd}, {"download", upg},
                                                         {"erase"},   {"reboot"},        {"bootloader"}};
    // Taken by value, as the simulation options are added to it.
    for (std::vector<std::string> args : commands) {
        args.insert(args.end(), {"--simulate", "rk48:refuse", "--fast"});
        // Must not run as root, who could open the keypad despite the rule and so would not see
        // the refusal.
        const Result r = RunAsUser(args);
        EXPECT_EQ(r.status, 5) << args[0] << "\n" << r.out << r.err;
        EXPECT_NE(r.out.find("access was refused"), std::string::npos) << args[0] << "\n" << r.out;
        EXPECT_NE(r.out.find("70-keyloom"), std::string::npos) << args[0] << "\n" << r.out;
        // The keypad is plugged in, so advice to plug it in would send the user the wrong way.
        EXPECT_EQ(r.out.find("Plug"), std::string::npos) << args[0] << "\n" << r.out;
        // For devices the list is the result and stands in the normal output; the others failed at
        // their task and must give the reason in the error output as well.
        if (args[0] != "devices") {
            EXPECT_NE(r.err.find("access was refused"), std::string::npos) << r.err;
        }
    }
}

// A keypad refused beside a usable one: every command names it, and before it sends anything, so that
// a user who meant the refused one can stop.
TEST_F(DeviceCommands, EveryCommandNamesAKeypadRefusedBesideTheOneItUses) {
    const std::string ckd = SavedDefinition();
    const struct {
        std::vector<std::string> args;
        const char* setup;
        const char* sent; // the first line of the sending
    } cases[] = {
        {{"download", ckd}, "rk48:refuse+rk24", "...Download start"},
        {{"download", ckd, "--mode", "prg"}, "rk48:refuse+prg", "...Download start"},
        {{"erase"}, "rk48:refuse+rk24", "Success! Erase command sent."},
        {{"reboot"}, "rk48:refuse+prg", "Success! Reboot command sent via PRG/TMode."},
        {{"bootloader"}, "rk48:refuse+rk24", "Requesting bootloader mode."},
    };
    // A copy, because the arguments are extended below.
    for (auto c : cases) {
        c.args.insert(c.args.end(), {"--simulate", c.setup, "--fast"});
        const Result r = RunAsUser(c.args);
        EXPECT_EQ(r.status, 0) << c.args[0] << "\n" << r.out << r.err;
        // A text that is missing gives npos, the largest value, so the two comparisons below fail
        // for it without a check of their own.
        const std::size_t box = r.out.find("KEYPAD found at ");
        const std::size_t note = r.out.find("NOTE: access to the keypad at ");
        const std::size_t sent = r.out.find(c.sent);
        // This one has to be checked separately: a missing sending line would be npos, and both
        // comparisons would then pass.
        ASSERT_NE(sent, std::string::npos) << c.args[0] << "\n" << r.out;
        EXPECT_LT(box, sent) << c.args[0] << "\n" << r.out;
        EXPECT_LT(note, sent) << c.args[0] << "\n" << r.out;
        EXPECT_NE(r.out.find("(the lines above say how to fix that)"), std::string::npos) << r.out;
    }
}

// A keypad leaves the bus on the report that sends it away. Whether the system tells of that after the
// report's answer (noreturn alone) or before it (leftfirst: the report's call fails), and whether the
// keypad comes back, the command has done what was asked and says so.
TEST_F(DeviceCommands, AKeypadThatLeavesOnItsLastReportHasDoneWhatWasAsked) {
    // The bin command gives the reference image for the downloads below.
    const std::string ckd = SavedDefinition();
    ASSERT_EQ(RunCli({"bin", ckd, "-o", Out("editor.bin")}).status, 0);
    const struct {
        std::vector<std::string> args;
        const char* kind;
        const char* said;
    } cases[] = {
        {{"download", ckd}, "rk48", "SUCCESS! Download Complete."},
        {{"download", ckd, "--mode", "prg"}, "prg:keys=48", "SUCCESS! Download Complete."},
        {{"erase"}, "rk48", "Success! Erase command sent."},
        {{"erase"}, "prg", "Success! Erase command sent."},
        {{"reboot"}, "rk48", "Success! Reboot command sent."},
        {{"reboot"}, "bootloader", "Success! Reboot command sent to bootloader."},
    };
    for (const auto& c : cases) {
        // The three ways of leaving: does not come back, reports the departure early, and both
        // together. With the six cases above this makes 18 runs.
        for (const char* leaving : {"noreturn", "leftfirst", "noreturn,leftfirst"}) {
            // Options start after a colon and continue after commas, so "rk48" becomes
            // "rk48:noreturn" and "prg:keys=48" becomes "prg:keys=48,noreturn".
            const std::string kind = std::string(c.kind) +
                                     (std::string(c.kind).find(':') == std::string::npos ? ":" : ",") +
                                     leaving;
            std::vector<std::string> args = c.args;
            args.insert(args.end(), {"--simulate", kind, "--fast", "--dump-device", Out("stored.bin")});
            const Result r = RunCli(args);
            EXPECT_EQ(r.status, 0) << kind << " " << args[0] << "\n" << r.out << r.err;
            EXPECT_NE(r.out.find(c.said), std::string::npos) << kind << "\n" << r.out;
            // Looks for a failure beside the success, as a failed last report must not leave a
            // contradicting line.
            EXPECT_EQ(r.out.find("FAILED"), std::string::npos) << kind << "\n" << r.out;
            // The other commands send no definition, so there is nothing to compare for them. The
            // dump is written anew in each run, so this sees the current one.
            if (args[0] == "download") {
                EXPECT_EQ(Read(Out("stored.bin")), Read(Out("editor.bin"))) << kind;
            }
        }
    }
}

// A keypad pulled out in the middle: told as a disconnection that needs the file again, not as a keypad
// that refuses standard downloads (the download-failed advice) or a failed ping.
TEST_F(DeviceCommands, AKeypadPulledOutMidwayIsToldAsDisconnected) {
    const std::string ckd = SavedDefinition();
    const std::string upg = Firmware();
    const struct {
        // The unplug counts lie well inside the transfer: a 48-key image takes 400 bytes even
        // without codes, and the firmware 55808. A count beyond the end would let the download
        // succeed.
        std::vector<std::string> args;
        const char* again;
    } cases[] = {
        {{"download", ckd, "--simulate", "rk48:unplug=300"}, "download the definition again"},
        {{"download", ckd, "--mode", "prg", "--simulate", "prg:keys=48,unplug=300"},
         "download the definition again"},
        {{"download", upg, "--simulate", "bootloader:unplug=3000"}, "download the firmware again"},
    };
    for (auto c : cases) {
        c.args.push_back("--fast");
        const Result r = RunCli(c.args);
        EXPECT_EQ(r.status, 1) << c.args[1] << r.out;
        // The text stops before the name of the procedure, which differs between definition and
        // firmware; the advice checked next tells them apart.
        EXPECT_NE(r.err.find("The keypad was disconnected during the"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.again), std::string::npos) << r.err;
        EXPECT_NE(r.out.find("Download FAILED: the keypad was disconnected."), std::string::npos) << r.out;
        // Advice for other faults, a success line and retries would all mislead here, as nothing
        // can reach a keypad that is gone.
        for (const char* misleading : {"rear panel switch", "SUCCESS", "Retry block"})
            EXPECT_EQ(r.out.find(misleading), std::string::npos) << misleading << "\n" << r.out;
    }
}

TEST_F(DeviceCommands, PrgModePrintsTheStepsWhenTheKeypadIsNotInPrg) {
    const std::string ckd = SavedDefinition();
    // The keypad is in keyboard mode, so the command must explain the switch and stop, and not
    // fall back to a standard download.
    Result r = RunCli({"download", ckd, "--mode", "prg", "--simulate", "rk48", "--fast"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("1. On the back of your keypad, move the switch to the \"PRG\" position.\n"),
              std::string::npos);
    EXPECT_NE(r.err.find("not in PRG/TMode"), std::string::npos);

    // The same command with the keypad in PRG mode, to show that the refusal above came from the
    // mode and not from the file.
    r = RunCli({"download", ckd, "--mode", "prg", "--simulate", "prg:keys=48", "--fast", "--dump-device",
                Out("prg.bin")});
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(RunCli({"bin", ckd, "-o", Out("editor.bin")}).status, 0);
    // The stored bytes must equal the output of bin, as for a standard download.
    EXPECT_EQ(Read(Out("prg.bin")), Read(Out("editor.bin")));
}

// Over the real USB path only (keypad-emulator): what the simulator cannot show.
class HidrawOnly : public DeviceCommands {
protected:
    // A skip in SetUp keeps the test body from running. The folder is a member made by the
    // constructor, so it is ready without a SetUp of the base.
    void SetUp() override {
        if (!clitest::Emulator()) GTEST_SKIP() << "needs keypad-emulator (ctest runs it)";
    }
    // Runs the command inside the test process with the built-in simulator, even when RunCli goes
    // through the emulator. That gives the second result to compare with.
    static Result Here(std::vector<std::string> args) {
        std::ostringstream out, err;
        // Empty input, so a command that asked a question would meet the end of the input at once.
        std::istringstream in;
        cli::Streams io{out, err, in, false, false};
        const int status = cli::Run(args, io);
        return {status, out.str(), err.str()};
    }
};

// Each kind, and two at once, is listed through hidapi as the simulator lists it.
TEST_F(HidrawOnly, DevicesListsEveryKindAsTheSimulatorDoes) {
    std::vector<std::string> kinds{"rk24+rk48"};
    // Takes the names from the table of the simulator, so a kind added there is tested here
    // without a change. The pair in front covers the case of two keypads.
    for (const sim::KindName& kind : sim::kKindNames)
        kinds.emplace_back(kind.name);
    for (const std::string& kind : kinds) {
        const Result hidraw = RunCli({"devices", "--simulate", kind});
        const Result simulated = Here({"devices", "--simulate", kind});
        // Compares the two ways with each other and not with fixed texts, so a change of wording
        // does not break this test, while a difference between the ways does.
        EXPECT_EQ(hidraw.status, simulated.status) << kind << hidraw.err;
        EXPECT_EQ(hidraw.out, simulated.out) << kind;
    }
}

// A keypad pulled out in the middle of a procedure: a clear failure, never success, no hang.
TEST_F(HidrawOnly, UnplugDuringAProcedureFails) {
    // Both files are made before the table, which copies their paths.
    const std::string ckd = SavedDefinition();
    const std::string upg = Firmware();
    const struct {
        std::vector<std::string> args;
        // Text and not a number, because it goes into an argument list as it is.
        const char* unplugAfterMs;
    } cases[] = {
        {{"download", ckd, "--simulate", "rk48"}, "1500"},
        {{"download", ckd, "--mode", "prg", "--simulate", "prg:keys=48"}, "1500"},
        {{"download", upg, "--simulate", "bootloader"}, "2500"},
    };
    for (const auto& c : cases) {
        // The time is an option of the emulator and not of the tool, so it goes in through
        // ThroughEmulator and the tool's own arguments stay as a user would type them.
        const Result r =
            clitest::RunProgram(clitest::ThroughEmulator(c.args, {"--unplug-after", c.unplugAfterMs}), "");
        EXPECT_NE(r.status, 0) << c.args[1] << r.out;
        // A non-zero status is not enough: the output must not claim success at any point either.
        EXPECT_EQ(r.out.find("SUCCESS!"), std::string::npos) << r.out;
        EXPECT_NE(r.err.find("disconnected"), std::string::npos) << r.err;
    }
}

} // namespace
