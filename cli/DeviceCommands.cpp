// keyloom devices / download / erase / reboot / bootloader / check: the downloader's commands on a
// terminal, over the same core as Keyferry's window, with real USB devices or simulated keypads.
#include "cli/Cli.h"
#include "cli/CommandLine.h"
#include "cli/SystemFolders.h"
#include "cli/TerminalText.h"
#include "cli/TerminalView.h"
#include "definition/SafeFile.h"
#include "downloader/app/DeviceSide.h"
#include "downloader/app/DialogTexts.h"
#include "downloader/app/Downloader.h"
#include "downloader/app/DriveFinder.h"
#include "downloader/app/KeyferryFolders.h"
#include "downloader/app/UpgFile.h"
#include "downloader/protocol/Detection.h"
#include "downloader/protocol/Session.h"
#include "platform/services/HomeFolders.h"

#include <filesystem>
#include <memory>
#include <ostream>

namespace keyloom::cli {

namespace fs = std::filesystem;
using downloader::Downloader;
using downloader::Outcome;

namespace {

// Appended to the help of each command that goes through Prepare; check has no such options and
// leaves it out.
constexpr const char* kDeviceOptionsHelp =
    "  --simulate KIND    talk to simulated keypads instead of USB devices: 91x-v4, 91x-v5,\n"
    "                     913-bootloader, bootloader, rk24, rk48, rks-bootloader, lt500, prg,\n"
    "                     rk24-mouse, rk48-mouse, lt500-mouse, minidex940; options after a colon\n"
    "                     (keys=N, protocol=N, model=NAME, faults), several devices joined by '+'\n"
    "  --fast             with --simulate: every pause 20 times shorter (a dry run)\n"
    "  --dump-device OUT  with --simulate: write what the keypad stored (definition or flash)\n"
    "  -y, --yes          answer questions with yes\n"
    "Exit status 5 when a keypad is attached but access to it was refused; the message says where\n"
    "the access rule is and what to do.";

// The exit status of `keyloom devices` when no single usable keypad was found; every command that
// meets only a refused keypad exits with kAccessRefused too.
constexpr int kDevicesNone = 3;
// These values differ from the 0 of success and the 1 of Fail, so a script can tell the cases
// apart. The help text of devices repeats the numbers and has to change with them.
constexpr int kDevicesConflict = 4;
constexpr int kAccessRefused = 5;
constexpr int kDevicesTakeNoCommand = 6;

// Adds the shared value options to a command's own: download passes "--mode" and gets "--mode",
// "--simulate" and "--dump-device". A value option left out of this list would be refused as
// unknown.
std::vector<std::string> ValueOptions(std::vector<std::string> more) {
    more.insert(more.end(), {"--simulate", "--dump-device"});
    return more;
}
const std::vector<std::string> kFlags{"--fast", "--yes", "-y"};

// Keyferry.ini where Keyferry keeps it: its vendor IDs hold for the tool too.
fs::path KeyferryIni() {
    return downloader::FindKeyferryIni(RunningProgramFolders(), platform::HomeDocumentFolders());
}

// The device part is handed to DeviceSide, while yes goes to the terminal view and decides whether
// AwaitPrgSwitch may wait for a person.
struct RunOptions {
    downloader::DeviceOptions device;
    bool yes = false;
};

// Reads the common options; false with a reason for a combination that makes no sense.
bool ReadOptions(const CommandLine& cl, RunOptions& options, std::string& error) {
    // simulate and dump stay optional, so an option that was not given differs from one given with
    // an empty value. DeviceOptionsProblem then judges the combination, and an empty reason means
    // it is acceptable.
    options.device.simulate = cl.value("--simulate");
    options.device.dump = cl.value("--dump-device");
    options.device.fast = cl.has("--fast");
    options.yes = cl.has("--yes") || cl.has("-y");
    error = downloader::DeviceOptionsProblem(options.device);
    return error.empty();
}

// One device command's run: the rig, the terminal view and the downloader's logic.
class DeviceRun {
public:
    // view_ takes yes from the member options_, not from the parameter, which has been moved from.
    // This relies on options_ being declared before view_, since members are initialised in
    // declaration order.
    DeviceRun(Streams& io, RunOptions options)
        : io_(io), options_(std::move(options)), view_(io, options_.yes) {}

    // Builds the rig first, because the downloader is constructed on its link. When the rig
    // reports an error the downloader is not created, so the object must not be used further after
    // false.
    bool Start(std::string& error) {
        // The vendor IDs are Keyferry's, from its settings.
        rig_ = std::make_unique<downloader::DeviceSide>(options_.device,
                                                        downloader::ReadUsbSettings(KeyferryIni()));
        if (!rig_->ok()) {
            error = rig_->error();
            return false;
        }
        downloader::DownloaderSettings settings;
        // The rule was looked up when this object was constructed. The same one is given to the
        // devices listing, so both work from one lookup.
        settings.accessRule = accessRule_;
        downloader_ = std::make_unique<Downloader>(rig_->link(), view_, drives_, settings);
        downloader_->FinishStartup();
        // The callbacks capture this, so the object must stay at one address while the view can
        // call them; Prepare keeps it behind a unique_ptr.
        view_.onFlashDriveDialog = [this] { CopyToDrive(); };
        view_.onTModeDialog = [this] { AwaitPrgSwitch(); };
        return true;
    }

    // This and link() dereference pointers that Start fills in, so they may be called only after
    // Start has returned true.
    Downloader& downloader() { return *downloader_; }
    TerminalView& view() { return view_; }
    downloader::DriveFinder& drives() { return drives_; }
    link::KeypadLink& link() { return rig_->link(); }
    const link::AccessRule& accessRule() const { return accessRule_; }
    bool retryDownload() const { return retryDownload_; }
    void ClearRetry() { retryDownload_ = false; }

    // The exit status for an outcome; the dump is written either way.
    int Finish(Outcome outcome, const std::string& fallbackReason) {
        // The view is ended before a reason is printed. RunDownload's early return and RunCheck
        // keep the same order.
        view_.Finish();
        std::string error;
        // A dump that cannot be written decides the result by itself: even a run that succeeded
        // then exits with 1, and the outcome's own reason is not printed.
        if (options_.device.dump && !rig_->WriteDump(*options_.device.dump, error)) return Fail(io_, error);
        if (outcome == Outcome::Succeeded) return 0;
        // The reason the procedure or its row gave; the lines it displayed only when it gave none.
        std::string reason = view_.Reason(downloader_->failureReason(), fallbackReason);
        // The link's last error is added only to a plain failure. A refused access or another
        // outcome keeps the reason as it is.
        if (outcome == Outcome::Failed && !rig_->link().LastError().empty())
            reason += " (USB: " + rig_->link().LastError() + ")";
        // Fail prints the reason and returns 1; for a refused keypad only the number is replaced,
        // so the exit status becomes 5 with the message unchanged.
        const int failed = Fail(io_, reason);
        return outcome == Outcome::AccessRefused ? kAccessRefused : failed;
    }

private:
    // "Copy Bin for me" with the file named on the command line.
    void CopyToDrive() {
        // Runs as a callback of the view and returns nothing, so its results reach the user
        // through Say and Problem.
        auto& flash = downloader_->flashDrive();
        // The drive has to be found first: the copy and the failure message below, which reads
        // drive()->name, both depend on it.
        if (!flash.FindQuorixDrive()) {
            view_.Say(downloader::kQuorixNotFound);
            view_.Problem(downloader::kQuorixNotFound);
            return;
        }
        const fs::path source = downloader_->filePath();
        // Declaring reason inside the if keeps it alive for the message in the body. A failed copy
        // returns here, so "Copied" is said only after a copy that worked.
        if (std::string reason; !flash.CopyBin(source, &reason)) {
            view_.Problem("cannot copy " + source.string() + " to " + flash.drive()->name + ": " + reason);
            return;
        }
        view_.Say("Copied " + source.string() + " to " + flash.LastCopy().string());
    }

    // The PRG/TMode dialog's Connect: on a terminal, wait for the switch, then look for the keypad.
    void AwaitPrgSwitch() {
        // Without a terminal on the input, or with --yes, nobody is there to move the switch and
        // press Enter. The command reports what is missing instead of blocking on a read.
        if (!io_.inIsTerminal || options_.yes) {
            view_.Problem(
                "the keypad is not in PRG/TMode: follow the steps above, then run the command again");
            return;
        }
        io_.err << "Press Enter when the keypad's LED shows PRG/TMode (Ctrl-D to stop): ";
        // The prompt ends without a newline, so it is flushed explicitly before the read waits for
        // input.
        io_.err.flush();
        std::string line;
        // Enter alone is enough, since the text of the line is ignored. Only end of input or a
        // stream error counts as stopping.
        if (!std::getline(io_.in, line)) {
            view_.Problem("stopped before the keypad was in PRG/TMode");
            return;
        }
        // The download is not repeated from inside this callback. It only sets the flag, which
        // RunDownload reads once its own Download call has returned.
        if (downloader_->DetectDevice(false) == link::DeviceKind::PrgTMode) {
            retryDownload_ = true;
        } else {
            view_.Say("Not found!");
            view_.Problem("no keypad in PRG/TMode was found");
        }
    }

    Streams& io_;
    RunOptions options_;
    TerminalView view_;
    downloader::LinuxDriveFinder drives_;
    const link::AccessRule accessRule_ = link::FindAccessRule();
    std::unique_ptr<downloader::DeviceSide> rig_;
    // Built from rig_'s link, view_ and drives_, and declared after them, so it is destroyed first
    // while all three still exist. Moving it above them would reverse that.
    std::unique_ptr<Downloader> downloader_;
    // Set when AwaitPrgSwitch has found a keypad in PRG/TMode, and cleared by RunDownload just
    // before it tries again.
    bool retryDownload_ = false;
};

// Parses the words of a device command; on success run is started.
bool Prepare(const std::vector<std::string>& words, Streams& io, const std::vector<std::string>& values,
             std::size_t positionals, const char* usage, std::unique_ptr<CommandLine>& cl,
             std::unique_ptr<DeviceRun>& run, int& status) {
    // The checks run from cheap to costly: option syntax, number of positional words, option
    // combination, and last Start, which builds the device side. A mistyped command therefore ends
    // before any device is touched.
    cl = std::make_unique<CommandLine>(words, ValueOptions(values), kFlags);
    if (!cl->ok()) {
        status = Fail(io, cl->error());
        return false;
    }
    // The count must match exactly: download passes 1, the commands without a file pass 0. One
    // word too many is refused just like a missing one.
    if (cl->positional().size() != positionals) {
        status = Fail(io, usage);
        return false;
    }
    RunOptions options;
    std::string error;
    if (!ReadOptions(*cl, options, error)) {
        status = Fail(io, error);
        return false;
    }
    // run is already set when Start fails, so callers go by the returned bool and not by whether
    // run is null. status is written only on the paths that return false.
    run = std::make_unique<DeviceRun>(io, options);
    if (!run->Start(error)) {
        status = Fail(io, error);
        return false;
    }
    return true;
}

int RunDevices(const std::vector<std::string>& words, Streams& io) {
    std::unique_ptr<CommandLine> cl;
    std::unique_ptr<DeviceRun> run;
    int status = 0;
    if (!Prepare(words, io, {}, 0, "devices takes no file (see 'keyloom devices --help')", cl, run, status))
        return status;
    protocol::DeviceInfo info;
    // The flash drive is searched for before the listing, because NoDeviceText takes the result
    // and supplies the text for the case that no keypad answers.
    const auto drive = run->drives().FindQuorixDrive();
    const protocol::DeviceListing listing =
        protocol::DescribeDevices(run->link(), info, downloader::NoDeviceText(drive), run->accessRule());
    for (const std::string& line : listing.lines)
        io.out << TerminalText(line) << "\n";
    // The listing itself counts as success here. A non-zero value means that the dump could not be
    // written, and that status comes before the ones below.
    if (const int failed = run->Finish(Outcome::Succeeded, ""); failed != 0) return failed;
    // Scripts tell the cases apart by the status alone.
    switch (listing.kind) {
    case link::DeviceKind::None:
        // A keypad that is attached but refused is listed under None as well; the refused flag is
        // what separates status 5 from status 3.
        return listing.refused ? kAccessRefused : kDevicesNone;
    case link::DeviceKind::Conflict:
        return kDevicesConflict;
    default:
        // Every kind other than None and Conflict arrives here. One that is in kTakesNoCommand
        // gets a message and status 6, the others give 0.
        if (!protocol::kTakesNoCommand.Has(listing.kind)) return 0;
        // Called for its message only; its return value of 1 is dropped in favour of the more
        // specific status below.
        Fail(io, "this device takes none of the download, erase, reboot and bootloader commands");
        return kDevicesTakeNoCommand;
    }
}

// The match is exact and case-sensitive: "prg" is accepted, "PRG" gives nothing and makes
// RunDownload refuse the option.
std::optional<int> ParseMode(const std::string& text) {
    if (text == "standard") return downloader::kStandardMode;
    if (text == "prg") return downloader::kPrgTModeMode;
    if (text == "drive") return downloader::kFlashDriveMode;
    return std::nullopt;
}

// Why a file named on the command line cannot be downloaded, or nothing.
std::optional<std::string> LoadProblem(const Downloader& d, const std::string& path) {
    // Looks at what OpenDataFile left in the downloader, so it must be called after it. The path
    // serves the messages, the test for an existing .bin and the name check in the last case.
    switch (d.fileKind()) {
    case downloader::FileKind::Ckd:
        // A key count of 0 marks a definition that was not loaded. The downloader's own refusal is
        // preferred, and the general "cannot read" is used when it gave none.
        if (d.keyCount() == 0) return d.ckdRefusal().empty() ? "cannot read " + path : d.ckdRefusal();
        return std::nullopt;
    case downloader::FileKind::Bin:
        if (std::error_code ec; !fs::is_regular_file(path, ec)) return "cannot find " + path;
        return std::nullopt;
    case downloader::FileKind::Upg:
        return std::nullopt;
    case downloader::FileKind::None:
        // A firmware file that failed its check leaves the kind at None too. The file name tells
        // it apart from an unsupported type, so the user gets the result of the check instead of a
        // remark about extensions.
        if (downloader::KindOfFile(path) == downloader::FileKind::Upg)
            return path + ": " + downloader::UpgResultText(d.upgResult());
        return path + " is not a .ckd, .bin or .upg file";
    }
    return std::nullopt;
}

int RunDownload(const std::vector<std::string>& words, Streams& io) {
    std::unique_ptr<CommandLine> cl;
    std::unique_ptr<DeviceRun> run;
    int status = 0;
    if (!Prepare(words, io, {"--mode"}, 1, "download needs one file (see 'keyloom download --help')", cl, run,
                 status))
        return status;
    // A missing --mode is the same as "standard"; a mode given but not recognised is an error and
    // does not fall back to it.
    const auto mode = ParseMode(cl->value("--mode").value_or("standard"));
    if (!mode) return Fail(io, "--mode must be standard, prg or drive");
    Downloader& d = run->downloader();
    d.SetDownloadMode(*mode);

    const std::string path = cl->positional()[0];
    d.OpenDataFile(path, downloader::FileSource::CommandLine);
    if (auto problem = LoadProblem(d, path)) {
        // This path returns without calling DeviceRun::Finish, so it ends the view itself. No
        // detection or download has happened yet, and no dump is written.
        run->view().Finish();
        return Fail(io, *problem);
    }
    // As the window's start-up timer: detect, then press Download.
    d.DetectDevice(false);
    Outcome outcome = d.Download();
    // RunAgain means that the first call only got the bootloader started, so the same file is
    // downloaded once more. The two branches exclude each other, which limits a run to two
    // Download calls, and the second outcome is final.
    if (outcome == Outcome::RunAgain) {
        run->view().Say("The bootloader has started: programming the firmware.");
        outcome = d.Download();
    } else if (run->retryDownload()) {
        // Cleared before the second attempt, so a flag left from the first one cannot be taken for
        // a new request.
        run->ClearRetry();
        outcome = d.Download();
    }
    // Explains a .bin file given in standard or prg mode. It must come before Finish, which asks
    // the view for the reason to print; the outcome itself is not changed.
    if (d.fileKind() == downloader::FileKind::Bin && *mode != downloader::kFlashDriveMode) {
        run->view().Problem("a .bin file is copied onto the keypad's QUORIX drive: add --mode drive");
    }
    return run->Finish(outcome, "nothing was downloaded");
}

// Erase, reboot and bootloader: detect, then the command of the window.
template <Outcome (Downloader::*Click)()>
int RunDeviceCommand(const std::vector<std::string>& words, Streams& io, const char* usage,
                     const char* nothing) {
    std::unique_ptr<CommandLine> cl;
    std::unique_ptr<DeviceRun> run;
    int status = 0;
    if (!Prepare(words, io, {}, 0, usage, cl, run, status)) return status;
    // The return value is not needed here: the command is called whatever was found, and its
    // outcome decides the exit status.
    run->downloader().DetectDevice(false);
    const Outcome outcome = (run->downloader().*Click)();
    return run->Finish(outcome, nothing);
}

int RunErase(const std::vector<std::string>& words, Streams& io) {
    return RunDeviceCommand<&Downloader::Erase>(words, io, "erase takes no file (see 'keyloom erase --help')",
                                                "the device does not take the erase command");
}
int RunReboot(const std::vector<std::string>& words, Streams& io) {
    return RunDeviceCommand<&Downloader::Reboot>(words, io,
                                                 "reboot takes no file (see 'keyloom reboot --help')",
                                                 "the device does not take the reboot command");
}
int RunBootloader(const std::vector<std::string>& words, Streams& io) {
    return RunDeviceCommand<&Downloader::LaunchBootloader>(
        words, io, "bootloader takes no file (see 'keyloom bootloader --help')",
        "the bootloader did not start");
}

// Works on the file alone, without a DeviceRun. It passes empty option lists, so --simulate or
// --yes is refused here as unknown.
int RunCheck(const std::vector<std::string>& words, Streams& io) {
    CommandLine cl(words, {}, {});
    if (!cl.ok()) return Fail(io, cl.error());
    if (cl.positional().size() != 1)
        return Fail(io, "check needs one .upg file (see 'keyloom check --help')");
    const std::string path = cl.positional()[0];
    downloader::FirmwareImage image;
    TerminalView view(io, false);
    // Both callbacks receive string views and pass on owned copies, so the view does not depend on
    // the reader's buffers.
    const downloader::UpgResult result = downloader::ReadUpgFile(
        path, image, [&](std::string_view text) { view.AppendProgress(std::string(text)); },
        [&](std::string_view line) { view.AppendFileLine(std::string(line)); });
    view.Finish();
    // Printed for a file that fails as well, so out holds the result in every case; the reason
    // then goes to err with status 1.
    io.out << "Result: " << static_cast<int>(result) << " (" << downloader::UpgResultText(result) << ")\n";
    if (result != downloader::UpgResult::Valid)
        return Fail(io, path + ": " + downloader::UpgResultText(result));
    // std::hex stays in force on a stream until changed, so std::dec follows the address at once;
    // otherwise later numbers would come out in hexadecimal. The version byte holds the major
    // number in its high four bits and the minor in its low four: 0x51 prints as 5.1x.
    io.out << "Size: " << image.size << " bytes (" << image.BlockCount() << " blocks of "
           << link::kFirmwareBlockSize << " from 0x" << std::hex << link::kFirmwareStart << std::dec << ")\n"
           << "Version: " << (image.versionByte >> 4) << "." << (image.versionByte & 0x0F) << "x\n";
    return 0;
}

} // namespace

const std::vector<Command>& DeviceCommands() {
    // The options every device command shares go at the end of each help text.
    static const std::string devices =
        std::string("[--simulate KIND]\n"
                    "Searches the USB HID devices as Keyferry's Connect button does "
                    "and prints the Keypad box:\nthe device, its model and "
                    "versions, or why none can be used.\n"
                    "Exit status: 0 exactly one usable keypad (or bootloader) was found; 3 none was found;\n"
                    "4 two kinds of device are attached at once; 5 a keypad is attached but access to it\n"
                    "was refused (see the udev rule in the README); 6 the device found takes none of the\n"
                    "commands (a 91x keypad of firmware v4.1 to v5.0, a Minidex 940 in keyboard mode);\n"
                    "1 the command itself failed.\n") +
        kDeviceOptionsHelp;
    static const std::string download =
        std::string(
            "FILE [--mode standard|prg|drive] [options]\n"
            "Loads the file and acts as Keyferry's Download button:\n"
            "  .ckd  standard: byte by byte to a keypad in keyboard mode; prg: over PRG/TMode (rear\n"
            "        switch in PRG; without it the steps are printed)\n"
            "  .bin  drive: copied onto the keypad's QUORIX drive (rear switch in flash drive position)\n"
            "  .upg  firmware through the bootloader; a keypad in keyboard mode is asked into its\n"
            "        bootloader first (a question: --yes answers it)\n"
            "  --mode MODE        standard (default), prg or drive\n") +
        kDeviceOptionsHelp;
    static const std::string erase =
        std::string("[options]\nSends the erase command to a keypad in keyboard mode or in PRG/TMode.\n") +
        kDeviceOptionsHelp;
    static const std::string reboot =
        std::string("[options]\nSends the reboot command (keyboard mode, PRG/TMode or bootloader).\n") +
        kDeviceOptionsHelp;
    static const std::string bootloader = std::string("[options]\nAsks a keypad in keyboard mode or "
                                                      "PRG/TMode into its bootloader and waits for it.\n") +
                                          kDeviceOptionsHelp;
    // Command keeps bare pointers, so the help texts behind c_str() are static strings that live
    // as long as the table and must not be modified afterwards. They are declared first so that
    // they exist when the table is built.
    static const std::vector<Command> commands{
        {"devices", "find the attached keypad and show what it is", devices.c_str(), RunDevices},
        {"download", "send a definition (.ckd, .bin) or firmware (.upg) to the keypad", download.c_str(),
         RunDownload},
        {"erase", "erase the definition stored in the keypad", erase.c_str(), RunErase},
        {"reboot", "restart the keypad", reboot.c_str(), RunReboot},
        {"bootloader", "start the keypad's bootloader for a firmware upgrade", bootloader.c_str(),
         RunBootloader},
        {"check", "read and check a firmware file (.upg)",
         "FILE.upg\nReads the file as the downloader does and prints the result, the image size and the\n"
         "version. Exit status 0 when the file is valid.",
         RunCheck},
    };
    return commands;
}

} // namespace keyloom::cli
