/*
 * Takes a keypad into its bootloader and programs a firmware image into it, reporting to the user
 * along the way. DownloadFirmware detects the device and picks one of two paths: a running keypad
 * is asked into its bootloader and the user must press Download again, while an attached
 * bootloader goes through Program to UpgradeFirmware, which erases, writes block by block and
 * restarts the keypad. The launch functions return nothing; their result is read from the session
 * window's current device after a new detection.
 */
#include "downloader/protocol/FirmwareUpgrade.h"

#include "downloader/link/FirmwareGeometry.h"
#include "downloader/protocol/KeypadCommands.h"

#include <algorithm>
#include <array>
#include <string>

namespace keyloom::protocol {

namespace {

constexpr int kBlockSize = link::kFirmwareBlockSize;
constexpr int kFirstBlock = link::kFirmwareStart;
constexpr int kLargeImage = link::kLargeFirmwareSize;
constexpr const char* kFlashNote = "Flash Update Note";

// Kinds that get the offer to start a bootloader. Of these PrgTMode is asked over the stream, the
// others by feature reports.
constexpr KindSet kCanStartBootloader{DeviceKind::Keypad91xV5, DeviceKind::Rk24,      DeviceKind::Rk48,
                                      DeviceKind::Lt500,       DeviceKind::PrgTMode,  DeviceKind::Rk24Mouse,
                                      DeviceKind::Rk48Mouse,   DeviceKind::Lt500Mouse};
// Leaves out the Minidex 940 bootloader, which takes the large image that these refuse.
constexpr KindSet kRkBootloaders{DeviceKind::Bootloader913, DeviceKind::Bootloader,
                                 DeviceKind::RksBootloader};

// The block at address, with 0xFF past the end of the image (the erased state).
std::array<std::uint8_t, kBlockSize> BlockAt(const FirmwareBytes& firmware, int address) {
    // address must not lie beyond the stored bytes, as begin() + address is formed even when
    // nothing is copied. With 64448 bytes, the block at 0xFA00 (64000) gets the last 448 and keeps
    // 64 bytes of 0xFF.
    std::array<std::uint8_t, kBlockSize> block;
    block.fill(0xFF);
    const int available = std::clamp(static_cast<int>(firmware.bytes.size()) - address, 0, kBlockSize);
    std::copy_n(firmware.bytes.begin() + address, available, block.begin());
    return block;
}

// Sends the same bytes as BootloaderReboot, but over the stream already open, and waits before
// closing so that they can go out.
void Restart(Session& session) {
    session.link.SendText("\x40\x04");
    session.Wait(100);
    session.link.CloseStream();
}

// After the start command: the result line once the keypad had 6 s to show its bootloader.
void AwaitBootloader(Session& session) {
    // LaunchBootloaderByFeature leaves its search handle open for the command; it has to go before
    // the new search below.
    session.link.CloseEnumeration();
    session.Wait(6000);
    session.window.DetectDevice(false);
    // Both launch functions set the busy cursor and leave it to this one to clear.
    session.ui.SetBusyCursor(false);
    if (session.window.CurrentDevice() == DeviceKind::Bootloader) {
        session.ui.AppendProgress("\r\nBootloader: Activated.");
        return;
    }
    const char* failed = "Launch Bootloader FAIL: Did not respond in time. Try \"Connect\" button";
    session.ui.AppendProgress(std::string("\r\n") + failed);
    session.window.MarkFailed(failed);
}

void FlashNote(Session& session, const char* text) {
    session.ui.ShowMessage(text, kFlashNote, platform::BoxIcon::Warning);
}

// A message that ends the procedure without success, which is also its reason.
void Stop(Session& session, const char* text, const char* title) {
    session.ui.ShowMessage(text, title, platform::BoxIcon::Warning);
    session.window.MarkFailed(text);
}

// Does not program anything: even on success the user has to press Download again, which detects
// the bootloader and checks the file's size against it.
FirmwareOutcome StartBootloaderFor(Session& session, DeviceKind kind) {
    if (!session.ui.AskYesNo("Your device needs to be in Bootloader mode.\r\nWould you like to activate it?",
                             kFlashNote)) {
        // Declining is the user's choice and not a failure, so no reason is marked.
        return FirmwareOutcome::Stopped;
    }
    session.ui.AppendProgress("\r\nPlease wait...");
    if (kind == DeviceKind::PrgTMode) {
        LaunchBootloaderByTMode(session);
    } else {
        LaunchBootloaderByFeature(session);
    }
    // Both launch functions detect the device even when they stop early, so the current device is
    // fresh here and stands in for a return value.
    const DeviceKind now = session.window.CurrentDevice();
    if (!kRkBootloaders.Has(now)) {
        Stop(session,
             "Failed! Unable to launch RKxx Bootloader over USB.\r\nSee the user manual for "
             "alternatives or click \"Connect\" again to retry. \r\nPlease note that 91x v5 and "
             "older keypads do not support firmware upgrade.",
             kFlashNote);
        return FirmwareOutcome::Stopped;
    }
    if (now == DeviceKind::RksBootloader) {
        session.ui.AppendProgress("\r\nDownload NOTE. Writing firmware over RKSxx bootloader.");
    }
    FlashNote(session, "Success! Click \"Download\" again to upgrade your device.");
    return FirmwareOutcome::BootloaderStarted;
}

// Turns the UpgradeResult into what the user sees and into the outcome. The busy cursor is cleared
// before a message box can open.
FirmwareOutcome Program(Session& session, const FirmwareBytes& firmware) {
    ProcedureUi& ui = session.ui;
    ui.AppendProgress("\r\nDownloading Firmware.");
    // Blank blocks count too, since UpgradeFirmware steps the bar before it decides to skip one.
    const int blocks = link::FirmwareBlockCount(firmware.size);
    ui.SetProgressMaximum(blocks);
    ui.SetProgressPosition(0);
    ui.Repaint();
    ui.SetBusyCursor(true);
    const UpgradeResult result = UpgradeFirmware(session, firmware, blocks);
    ui.SetBusyCursor(false);
    if (result == UpgradeResult::Done) {
        session.window.MarkDownloadSucceeded();
        ui.AppendProgress("\r\nSUCCESS! Download Complete.\r\n");
        return FirmwareOutcome::Programmed;
    }
    // Handled apart from the other failures, because the retry advice below speaks of a keypad
    // that stays attached in its bootloader.
    if (result == UpgradeResult::Disconnected) {
        TellIfKeypadLeft(session, LostDuring::Firmware);
        return FirmwareOutcome::Failed;
    }
    ui.AppendProgress("\r\nDownload FAILED.\r\n");
    ui.AppendProgress(UpgradeFailureReason(result));
    session.window.MarkFailed(std::string("Download FAILED.") + UpgradeFailureReason(result));
    // Until it gets a whole firmware the keypad comes back as its bootloader: say how to retry.
    ui.ShowMessage(std::string("Firmware upgrade failed:") + UpgradeFailureReason(result) +
                       "\r\nThe keypad stays in its bootloader. Download the .upg file again to retry.",
                   "Firmware Upgrade Failed", platform::BoxIcon::Warning);
    return FirmwareOutcome::Failed;
}

} // namespace

// The texts begin with a space so that they can follow "Download FAILED." directly. The switch has
// no default, so a compiler can warn about a result without a case; the last return serves values
// outside the enumerators.
const char* UpgradeFailureReason(UpgradeResult result) {
    switch (result) {
    case UpgradeResult::Done:
        return "";
    case UpgradeResult::NoStream:
        return " Keypad communication lost.";
    case UpgradeResult::Disconnected:
        return " Keypad disconnected.";
    case UpgradeResult::NotErased:
        return " Keypad failed erase.";
    case UpgradeResult::NoWriteAnswer:
    case UpgradeResult::WrongWriteAnswer:
        return " Keypad data transfer failure.";
    case UpgradeResult::ReadbackIncomplete:
    case UpgradeResult::ReadbackDiffers:
        return " Keypad data readback failure.";
    case UpgradeResult::BurnFailed:
        return " Keypad data burn failure.";
    case UpgradeResult::VerifyFailed:
        return " Keypad data verify failure.";
    }
    return "";
}

// Once the stream is open, each return closes it first, directly or through Restart. When a step
// fails and the keypad is no longer listed, the result is Disconnected instead of the step's own
// error.
UpgradeResult UpgradeFirmware(Session& session, const FirmwareBytes& firmware, int blockCount) {
    ProcedureUi& ui = session.ui;
    link::KeypadLink& link = session.link;
    ui.AppendProgress("\r\n...Upgrade start");
    ui.Repaint();
    if (!link.OpenStream(link::StreamMode::U))
        return KeypadLeft(link) ? UpgradeResult::Disconnected : UpgradeResult::NoStream;

    ui.AppendProgress("\r\n...Erasing old firmware");
    ui.Repaint();
    // The literal is split because E and a are hex digits: written as one string, they would be
    // read as part of the \x17 escape.
    link.SendText("\x40\x17"
                  "Ea");
    session.Wait(1000);
    // TakeByte runs only if a byte has come. The keypad confirms the erase with the command's own
    // code, 0x17.
    if (!AnswerArrived(link, 1, std::chrono::milliseconds(1000)) || link.TakeByte() != 0x17) {
        link.CloseStream();
        return KeypadLeft(link) ? UpgradeResult::Disconnected : UpgradeResult::NotErased;
    }

    ui.AppendProgress("\r\n...Programming");
    ui.Repaint();
    for (int address = kFirstBlock; address < firmware.size; address += kBlockSize) {
        // Counts from 1: with 512-byte blocks from 0x2000, address 0x2400 gives 1024 / 512 + 1 =
        // 3.
        const int k = (address - kFirstBlock) / kBlockSize + 1;
        ui.AppendProgress("\r\n...Flash data, block " + std::to_string(k) + " of " +
                          std::to_string(blockCount));
        ui.StepProgress();
        ui.Repaint();
        // Even block numbers wait 100 ms and odd ones 10 ms: 0x2000 is block 16 and waits 100,
        // 0x2200 is block 17 and waits 10.
        session.Wait((address / kBlockSize) % 2 == 0 ? 100 : 10);
        ui.ProcessEvents();

        const auto block = BlockAt(firmware, address);
        // The erase has left such a block so.
        if (std::all_of(block.begin(), block.end(), [](std::uint8_t b) { return b == 0xFF; })) continue;
        if (WriteFirmwareBlock(session.context, address, block) == BlockResult::Written) continue;
        // Looked at before the retry, which would otherwise spend two seconds of waiting on a
        // keypad that is gone.
        if (KeypadLeft(link)) {
            link.CloseStream();
            return UpgradeResult::Disconnected;
        }
        ui.AppendProgress("\r\n... Retry block");
        ui.Repaint();
        ui.ProcessEvents();
        session.Wait(1000);
        // Throws away late answers to the failed try; left in the input, they would be read as
        // answers to the second one.
        DrainInput(session.context);
        if (const BlockResult second = WriteFirmwareBlock(session.context, address, block);
            second != BlockResult::Written) {
            // A keypad that has gone cannot be restarted, and its restart would hide that it went.
            if (KeypadLeft(link)) {
                link.CloseStream();
                return UpgradeResult::Disconnected;
            }
            Restart(session);
            // The cast works because UpgradeResult takes over the numbers of the BlockResult
            // failures, and Written is excluded by the condition above.
            return static_cast<UpgradeResult>(ToInt(second));
        }
    }
    ui.FillProgress();
    ui.Repaint();
    ui.ProcessEvents();
    session.Wait(1000);
    Restart(session);
    return UpgradeResult::Done;
}

FirmwareOutcome DownloadFirmware(Session& session, const FirmwareBytes& firmware) {
    session.window.DetectDevice(false);
    session.ui.Repaint();
    const DeviceKind kind = session.window.CurrentDevice();
    // Tested on its own so that the user gets a reason; this kind is not in kCanStartBootloader.
    if (kind == DeviceKind::Keypad91xV4) {
        Stop(session, "Your device does not support firmware update.", kFlashNote);
        return FirmwareOutcome::Stopped;
    }
    // Comes before the size tests, because which size fits depends on the kind of bootloader that
    // is attached.
    if (kCanStartBootloader.Has(kind)) return StartBootloaderFor(session, kind);
    const bool large = firmware.size == kLargeImage;
    if (kind == DeviceKind::Minidex940Bootloader && !large) {
        Stop(session, "Download aborted! Filesize incorrect.", "940 UPG Download");
        return FirmwareOutcome::Stopped;
    }
    if (kRkBootloaders.Has(kind) && large) {
        Stop(session, "Download aborted! Filesize incorrect.", "UPG Download");
        return FirmwareOutcome::Stopped;
    }
    FirmwareOutcome outcome = FirmwareOutcome::Stopped;
    // A search that found nothing ends here as Stopped, without a message box.
    if (kBootloaders.Has(kind)) outcome = Program(session, firmware);
    session.ui.SetProgressPosition(0);
    return outcome;
}

void LaunchBootloaderByFeature(Session& session) {
    ProcedureUi& ui = session.ui;
    ui.AppendProgress("\r\nRequesting bootloader mode.");
    // Keeps the search handle open, because the feature bytes go over it. The two early returns
    // close it themselves; on the full path AwaitBootloader does.
    const DeviceKind kind = session.window.DetectDevice(true);
    ui.Repaint();
    if (kind == DeviceKind::None) {
        session.link.CloseEnumeration();
        Stop(session, "Connection failed! Keypad not attached or not in normal operating mode.",
             "Download Note");
        ui.AppendProgress("\r\nCanceled.\r\n");
        return;
    }
    ui.SetBusyCursor(true);
    if (!kFeatureKeypads.Has(kind)) {
        ui.SetBusyCursor(false);
        ui.AppendProgress("\r\nLaunch Bootloader HALTED: RKxx keypad not found!");
        session.window.MarkFailed("Launch Bootloader HALTED: RKxx keypad not found!");
        session.link.CloseEnumeration();
        return;
    }
    ui.AppendProgress("\r\nPlease wait.");
    // The result is not used: the detection in AwaitBootloader decides whether the launch worked.
    NormalModeLaunchBootloader(session.context);
    AwaitBootloader(session);
}

void LaunchBootloaderByTMode(Session& session) {
    ProcedureUi& ui = session.ui;
    ui.AppendProgress("\r\nRequesting bootloader mode.");
    // No handle is kept here, as TModeLaunchBootloader opens and closes a stream of its own.
    session.window.DetectDevice(false);
    ui.Repaint();
    if (session.window.CurrentDevice() != DeviceKind::PrgTMode) {
        Stop(session, "Connection failed! Keypad not found or in wrong mode.", "Download Note");
        ui.AppendProgress("\r\nCanceled.\r\n");
        return;
    }
    ui.SetBusyCursor(true);
    ui.AppendProgress("\r\nPlease wait.");
    TModeLaunchBootloader(session.context);
    AwaitBootloader(session);
}

} // namespace keyloom::protocol
