// The Download, Erase CKD, Reboot and Launch Bootloader commands: each a table of rows chosen by the
// current device (and for Download by the file and the download mode); the first matching row wins.
#include "definition/CkdFile.h"
#include "definition/IniStore.h"
#include "downloader/app/DialogTexts.h"
#include "downloader/app/Downloader.h"
#include "downloader/protocol/DefinitionDownload.h"
#include "downloader/protocol/FirmwareUpgrade.h"
#include "downloader/protocol/KeypadCommands.h"
#include "downloader/protocol/PrgDownload.h"

#include <array>

namespace keyloom::downloader {

using protocol::KindSet;

namespace {

constexpr KindSet kAny = KindSet::Any();
constexpr KindSet kBootloaderKinds = protocol::kBootloaders;
constexpr KindSet kFeatureKinds = protocol::kFeatureKeypads;

constexpr const char* kNoDevice =
    "No keypad/keyboard found!\r\nPlug your device in and/or click \"Connect\".";
constexpr const char* k91xV4NoDownload =
    "Download unavailable! 91x keypads of firmware v4.1 through v5.0 do not take definitions over USB from "
    "this program, and their firmware cannot be upgraded.\r\nProgram this keypad with the software that came "
    "with it.";
constexpr const char* kInBootloader =
    "You are in Bootloader mode. Re-plug your\r keypad and click \"Connect\" to continue.";

// What DispatchDownload does for the chosen row. NoFile stands in no row: it is the fallback when
// nothing in the table matches.
enum class DownloadAction {
    Message,
    TModeDialog,
    Standard,
    PrgTMode,
    Note,
    FlashDriveDialog,
    FlashImageDialog, // only where the view saves the image (flashImageFromCkd)
    Firmware,
    NoFile
};

// How a row treats the download mode. With Any, the row's mode field is not read.
enum class ModeTest { Any, Is, IsNot };

// One row of the Download table. Every test in it has to pass for the row to match, and the fields
// from action on say what happens then.
struct DownloadRow {
    KindSet devices;
    FileKind file;
    // When true, file is not compared at all, so the row also applies when no file is open.
    bool anyFile;
    ModeTest modeTest;
    // Zero is both the filler for rows with ModeTest::Any and the value of kStandardMode; only
    // modeTest tells the two apart.
    int mode;
    bool noKeys; // only when the loaded definition has no keys
    DownloadAction action;
    // Must not be null for Message and Note rows. Message copies it into failureReason_, and a
    // string cannot be assigned from a null pointer. Rows that open a guide or start a transfer
    // leave it null.
    const char* text;
    const char* title;
};

// FileKind::None is only a filler here, because anyFile is set.
constexpr DownloadRow AnyFile(KindSet devices, DownloadAction action, const char* text, const char* title) {
    return {devices, FileKind::None, true, ModeTest::Any, 0, false, action, text, title};
}
// The defaults give a row that matches in any mode and with any key count, for an action that
// needs no text.
constexpr DownloadRow File(FileKind file, KindSet devices, DownloadAction action, const char* text = nullptr,
                           const char* title = nullptr, ModeTest modeTest = ModeTest::Any, int mode = 0,
                           bool noKeys = false) {
    return {devices, file, false, modeTest, mode, noKeys, action, text, title};
}

// Order carries meaning, as several rows overlap. A CKD without keys is refused before any later
// CKD row is tried. With a CKD that has keys, in flash-drive mode, the FlashImageDialog row comes
// first; when the view does not save images it is skipped and the next row reports the mismatch.
// In PRG/TMode mode a device not yet in PrgTMode gets the guide, while one that is there passes
// that row and reaches the PrgTMode transfer. The Conflict and Minidex940 rows lead, so they win
// even with no file open.
constexpr std::array<DownloadRow, 16> kDownloadRows{{
    AnyFile({DeviceKind::Conflict}, DownloadAction::Message,
            "Download aborted! Please connect only one device.", "Download Conflict"),
    AnyFile({DeviceKind::Minidex940}, DownloadAction::Message,
            "Download aborted! Minidex 940 keys are not programmable.\r\nManually launch the 940 bootloader "
            "for UPG "
            "upgrade.",
            "Download Unavailable"),
    File(FileKind::Ckd, kAny, DownloadAction::Message, "Download aborted! There is no key data to send.",
         "Download Note", ModeTest::Any, 0, true),
    File(FileKind::Ckd, kAny, DownloadAction::FlashImageDialog, nullptr, nullptr, ModeTest::Is,
         kFlashDriveMode),
    File(FileKind::Ckd, kAny, DownloadAction::Message,
         "You have opened a CKD file but your Download Option is Flash Drive.\r\nEither change your "
         "\"Option\" or "
         "open a BIN file for Flash Drive Copy.",
         "Download Mismatch", ModeTest::Is, kFlashDriveMode),
    File(FileKind::Ckd, KindSet::AllBut(DeviceKind::PrgTMode), DownloadAction::TModeDialog, nullptr, nullptr,
         ModeTest::Is, kPrgTModeMode),
    File(FileKind::Ckd, kFeatureKinds, DownloadAction::Standard),
    File(FileKind::Ckd, {DeviceKind::PrgTMode}, DownloadAction::PrgTMode),
    File(FileKind::Ckd, {DeviceKind::Keypad91xV5}, DownloadAction::Standard),
    // Downloading nothing without a word left the user guessing.
    File(FileKind::Ckd, {DeviceKind::Keypad91xV4}, DownloadAction::Message, k91xV4NoDownload,
         "Download Unavailable"),
    File(FileKind::Ckd, kBootloaderKinds, DownloadAction::Message, kInBootloader, "Failure!"),
    File(FileKind::Ckd, kAny, DownloadAction::Message,
         "Plug in your keypad and click \"Connect\" to continue.", "Failure!"),
    File(FileKind::Bin, kBootloaderKinds, DownloadAction::Message, kInBootloader, "Failure!"),
    File(FileKind::Bin, kAny, DownloadAction::Note,
         "\r\nBIN file must use Flash Drive Copy method (click Options).", nullptr, ModeTest::IsNot,
         kFlashDriveMode),
    File(FileKind::Bin, kAny, DownloadAction::FlashDriveDialog),
    File(FileKind::Upg, kAny, DownloadAction::Firmware),
}};

// Tests one row against the present state. The caller walks the table in order and stops at the
// first true.
bool Matches(const DownloadRow& row, DeviceKind device, FileKind file, int mode, int keyCount) {
    if (!row.devices.Has(device)) return false;
    if (!row.anyFile && row.file != file) return false;
    if (row.modeTest == ModeTest::Is && mode != row.mode) return false;
    if (row.modeTest == ModeTest::IsNot && mode == row.mode) return false;
    // A row without noKeys takes any count; a row with it matches only a count of 0.
    return !row.noKeys || keyCount == 0;
}

// RunDeviceCommand handles Message, Nothing and the two bootloader launches itself. The three
// erases and reboots by TMode or bootloader, and the two by feature report, go through RunAction.
enum class DeviceAction {
    Message,
    Nothing,
    FeatureErase,
    TModeErase,
    FeatureReboot,
    TModeReboot,
    BootloaderReboot,
    BootloaderByFeature,
    BootloaderByTMode
};

} // namespace

// A row of the Erase, Reboot and Launch Bootloader tables. For an action, text is the success message
// and failure the failure message.
struct Downloader::CommandRow {
    // Read twice for feature actions: once to choose the row, and again in RunAction after a fresh
    // detection.
    KindSet devices;
    DeviceAction action;
    const char* text;
    const char* title;
    // Null in rows that send nothing or launch a bootloader. A row that reaches RunAction needs
    // one, since it is copied into failureReason_ when the command is not sent.
    const char* failure;
};

namespace {

using Row = Downloader::CommandRow;

constexpr const char* kEraseNote = "Erase Settings Note";
constexpr const char* kEraseSent =
    "Success! Erase command sent.\r\nYour keypad should reboot momentarily.\r\nClick \"Connect\" to find it.";
constexpr const char* kRebootNote = "Reboot Note";

// A device that no row names makes the command return Outcome::Nothing without a message, so a new
// device kind needs a row in each of the three tables.
constexpr std::array<Row, 7> kEraseRows{{
    {{DeviceKind::Conflict},
     DeviceAction::Message,
     "Erase aborted! Please connect only one device.",
     "Erase Conflict",
     nullptr},
    {{DeviceKind::Minidex940},
     DeviceAction::Message,
     "Erase aborted! Minidex 940 keys are not programmable.",
     "Erase Unavailable",
     nullptr},
    {kFeatureKinds, DeviceAction::FeatureErase, kEraseSent, kEraseNote,
     "Failure! Erase command not sent. Try PRG/TMode."},
    {{DeviceKind::Keypad91xV4, DeviceKind::Keypad91xV5},
     DeviceAction::Message,
     "Quorix 91x does not support this erase method.\r\nUse the two-finger reboot method described in the "
     "manual.",
     kEraseNote,
     nullptr},
    {kBootloaderKinds, DeviceAction::Message,
     "This command cannot execute because your device is in\r\nBootloader mode. Replug it on USB then click "
     "\"Connect\".",
     kEraseNote, nullptr},
    {{DeviceKind::PrgTMode},
     DeviceAction::TModeErase,
     kEraseSent,
     kEraseNote,
     "Failure! Erase command not sent."},
    {{DeviceKind::None}, DeviceAction::Message, kNoDevice, kEraseNote, nullptr},
}};

// The bootloaders are listed one by one instead of through kBootloaderKinds because RksBootloader
// is treated apart: its Nothing row ends the command silently.
constexpr std::array<Row, 9> kRebootRows{{
    {{DeviceKind::Conflict},
     DeviceAction::Message,
     "Reboot aborted! Please connect only one device.",
     "Reboot Conflict",
     nullptr},
    {{DeviceKind::Minidex940},
     DeviceAction::Message,
     "Reboot aborted! Minidex 940 keys are not programmable.",
     "Reboot Unavailable",
     nullptr},
    {kFeatureKinds, DeviceAction::FeatureReboot,
     "Success! Reboot command sent.\r\nYour keypad should reboot momentarily.\r\nClick \"Connect\" to find "
     "it.",
     kRebootNote, "Failure! Reboot command not sent. Replug the keypad instead."},
    {{DeviceKind::Keypad91xV4},
     DeviceAction::Message,
     "Failure! 91x v4.1 through v5.0 do not support the Reboot command. Replug the keypad instead.",
     "Reboot Not Supported",
     nullptr},
    {{DeviceKind::Keypad91xV5},
     DeviceAction::Message,
     "Failure! 91x v5.1 through v6.0 do not support the Reboot command. Replug the keypad instead.",
     "Reboot Not Supported",
     nullptr},
    {{DeviceKind::PrgTMode},
     DeviceAction::TModeReboot,
     "Success! Reboot command sent via PRG/TMode.\r\nYour keypad should reboot momentarily.\r\nClick "
     "\"Connect\" "
     "to find it.",
     kRebootNote,
     "Failure! Reboot command not sent via PRG/TMode.\r\nReplug the keypad instead."},
    {{DeviceKind::Bootloader913, DeviceKind::Bootloader, DeviceKind::Minidex940Bootloader},
     DeviceAction::BootloaderReboot,
     "Success! Reboot command sent to bootloader.\r\nYour keypad should reboot momentarily.\r\nClick "
     "\"Connect\" "
     "to find it.",
     kRebootNote,
     "Failure! Reboot command not sent to bootloader. Replug the keypad."},
    {{DeviceKind::RksBootloader}, DeviceAction::Nothing, nullptr, nullptr, nullptr},
    {{DeviceKind::None}, DeviceAction::Message, kNoDevice, kRebootNote, nullptr},
}};

// The two launching rows have no texts, because RunDeviceCommand shows no box for them and takes
// the result from current_. Keypad91xV5 is accepted here although Erase and Reboot turn it down.
constexpr std::array<Row, 7> kLaunchBootloaderRows{{
    {{DeviceKind::Conflict},
     DeviceAction::Message,
     "Action aborted! Please connect only one device.",
     "Action Conflict",
     nullptr},
    {{DeviceKind::Minidex940},
     DeviceAction::Message,
     "Minidex 940 bootloader must be activated manually.",
     "Action Unavailable",
     nullptr},
    {{DeviceKind::None}, DeviceAction::Message, kNoDevice, "Launch Bootloader Note", nullptr},
    {kBootloaderKinds, DeviceAction::Message, "Bootloader already active!", "Note", nullptr},
    {{DeviceKind::Keypad91xV4},
     DeviceAction::Message,
     "Your device does not support this command.",
     "Note",
     nullptr},
    {{DeviceKind::Keypad91xV5, DeviceKind::Rk24, DeviceKind::Rk48, DeviceKind::Lt500, DeviceKind::Rk24Mouse,
      DeviceKind::Rk48Mouse, DeviceKind::Lt500Mouse},
     DeviceAction::BootloaderByFeature,
     nullptr,
     nullptr,
     nullptr},
    {{DeviceKind::PrgTMode}, DeviceAction::BootloaderByTMode, nullptr, nullptr, nullptr},
}};

} // namespace

// Clears what the last run left behind, then dispatches. A Failed outcome becomes Disconnected
// when MarkFailed recorded a lost keypad in the meantime; other outcomes pass through unchanged.
Outcome Downloader::Download() {
    failureReason_.clear();
    keypadLost_ = false;
    const Outcome outcome = DispatchDownload();
    return outcome == Outcome::Failed && keypadLost_ ? Outcome::Disconnected : outcome;
}

// Picks the first matching row, then carries out its action. A refused keypad is reported only
// once a row has matched, so a user with no file open is asked for a file first.
Outcome Downloader::DispatchDownload() {
    const DownloadRow* row = nullptr;
    for (const DownloadRow& candidate : kDownloadRows) {
        // Skipping the row here lets the same CKD fall through to the "Download Mismatch" row
        // behind it.
        if (candidate.action == DownloadAction::FlashImageDialog && !settings_.flashImageFromCkd) continue;
        if (Matches(candidate, current_, fileKind_, mode_, keyCount_)) {
            row = &candidate;
            break;
        }
    }
    if (row && TellRefusal()) return Outcome::AccessRefused;
    protocol::Session session = SessionFor();
    switch (row ? row->action : DownloadAction::NoFile) {
    case DownloadAction::Message:
        failureReason_ = row->text;
        view_.ShowMessage(row->text, row->title, platform::BoxIcon::Warning);
        return Outcome::Refused;
    // What the user does in the guide is not read back here, hence Nothing.
    case DownloadAction::TModeDialog:
        view_.ShowTModeDialog();
        return Outcome::Nothing;
    case DownloadAction::Standard:
        return protocol::DownloadStandard(session, image_, keyCount_, problems_) ? Outcome::Succeeded
                                                                                 : Outcome::Failed;
    case DownloadAction::PrgTMode:
        return protocol::DownloadPrgTMode(session, image_, keyCount_, problems_) ? Outcome::Succeeded
                                                                                 : Outcome::Failed;
    case DownloadAction::Note:
        view_.AppendProgress(row->text);
        return Outcome::Refused;
    case DownloadAction::FlashDriveDialog: {
        // Taken before the guide opens, so that copies from an earlier guide do not count. With 2
        // before and 3 after, the download succeeded; still 2 means the guide was closed without a
        // copy. This relies on ShowFlashDriveDialog returning only when the guide is closed.
        const int copies = flash_.copyCount();
        view_.ShowFlashDriveDialog();
        // Searched for again after the guide: a drive that still shows up means the switch has not
        // been put back.
        if (flash_.FindQuorixDrive()) {
            view_.ShowMessage(kRestoreSwitch, "Download/Copy Note", platform::BoxIcon::None);
        }
        return flash_.copyCount() > copies ? Outcome::Succeeded : Outcome::Nothing;
    }
    case DownloadAction::FlashImageDialog:
        return OfferFlashImage();
    case DownloadAction::Firmware:
        switch (protocol::DownloadFirmware(session, {firmware_.bytes, firmware_.size})) {
        case protocol::FirmwareOutcome::Programmed:
            return Outcome::Succeeded;
        case protocol::FirmwareOutcome::Failed:
            return Outcome::Failed;
        // Starting the bootloader is not yet programming, so this is reported as RunAgain and not
        // as a success.
        case protocol::FirmwareOutcome::BootloaderStarted:
            return Outcome::RunAgain;
        // Refused, not Failed, so Download does not turn it into Disconnected.
        case protocol::FirmwareOutcome::Stopped:
            return Outcome::Refused;
        }
        return Outcome::Refused;
    case DownloadAction::NoFile:
        view_.AppendProgress("\r\nDownload canceled: no data file specified.");
        view_.ShowMessage("You must open a file before you can download!", "Download Note",
                          platform::BoxIcon::Warning);
        return Outcome::Refused;
    }
    return Outcome::Nothing;
}

// The .bin beside the .ckd, built as the editor and `keyloom bin` build it, while the guide offers it.
Outcome Downloader::OfferFlashImage() {
    // Reads the CKD from disk again into a scratch definition and a local image, leaving image_
    // and keyCount_ as they were.
    const definition::IniStore store(filePath_);
    definition::KeypadDefinition scratch;
    const int keys = definition::ReadDefinition(scratch, store);
    definition::DownloadImage image;
    std::string why;
    const std::filesystem::path bin = definition::BinPathFor(filePath_);
    // On failure why holds the reason, which goes both into failureReason_ and into the message;
    // the guide is then not opened.
    if (definition::WriteFlashImage(image, store, bin, keys, nullptr, &why) !=
        definition::kFlashImageWritten) {
        failureReason_ = "The .bin could not be made: " + why;
        view_.ShowMessage(failureReason_, "Flash Drive Copy", platform::BoxIcon::Warning);
        return Outcome::Failed;
    }
    // Set only while the guide is open, and cleared again once it closes.
    flashImage_ = bin;
    view_.ShowFlashDriveDialog();
    std::error_code ec;
    // The error_code form does not throw, so a file that cannot be deleted does not disturb the
    // result.
    std::filesystem::remove(flashImage_, ec);
    flashImage_.clear();
    return Outcome::Nothing;
}

Outcome Downloader::Erase() {
    return RunDeviceCommand(kEraseRows.data(), kEraseRows.size());
}
Outcome Downloader::Reboot() {
    return RunDeviceCommand(kRebootRows.data(), kRebootRows.size());
}
Outcome Downloader::LaunchBootloader() {
    return RunDeviceCommand(kLaunchBootloaderRows.data(), kLaunchBootloaderRows.size());
}

// Runs Erase, Reboot and Launch Bootloader from whichever table is passed in. Unlike Download it
// reports a refused keypad before looking for a row; otherwise a user whose only keypad was
// refused would read that none was found.
Outcome Downloader::RunDeviceCommand(const CommandRow* rows, std::size_t count) {
    failureReason_.clear();
    if (TellRefusal()) return Outcome::AccessRefused;
    const CommandRow* row = nullptr;
    for (std::size_t i = 0; i < count && !row; ++i) {
        // The loop condition also tests row, so the search ends at the first match.
        if (rows[i].devices.Has(current_)) row = &rows[i];
    }
    // No matching row and an explicit Nothing row end alike: no message, and current_ is kept.
    if (!row || row->action == DeviceAction::Nothing) return Outcome::Nothing;
    protocol::Session session = SessionFor();
    switch (row->action) {
    case DeviceAction::Message:
        failureReason_ = row->text;
        view_.ShowMessage(row->text, row->title, platform::BoxIcon::Warning);
        return Outcome::Refused;
    case DeviceAction::BootloaderByFeature:
        protocol::LaunchBootloaderByFeature(session);
        break;
    case DeviceAction::BootloaderByTMode:
        protocol::LaunchBootloaderByTMode(session);
        break;
    // The five actions that send a single command. RunAction tells whether it was sent, and that
    // picks between the row's two texts.
    default: {
        view_.SetBusyCursor(true);
        const bool sent = RunAction(row);
        view_.SetBusyCursor(false);
        if (!sent) failureReason_ = row->failure;
        view_.ShowMessage(sent ? row->text : row->failure, row->title, platform::BoxIcon::Warning);
        view_.SetKeypadText("");
        // The device is forgotten whether or not the command was sent. After a sent command it
        // reboots, so the old kind no longer holds. Until the next detection, another command
        // finds DeviceKind::None and gets the "No keypad/keyboard found!" message.
        current_ = DeviceKind::None;
        return sent ? Outcome::Succeeded : Outcome::Failed;
    }
    }
    // Reached only after a bootloader launch. The result is judged by the kind current_ holds by
    // now, not by a return value: a bootloader kind means success.
    return kBootloaderKinds.Has(current_) ? Outcome::Succeeded : Outcome::Failed;
}

// The one-command actions; those by feature report first make sure the device is still there.
bool Downloader::RunAction(const CommandRow* row) {
    protocol::Session session = SessionFor();
    switch (row->action) {
    case DeviceAction::TModeErase:
        return protocol::TModeErase(session.context);
    case DeviceAction::TModeReboot:
        return protocol::TModeReboot(session.context);
    case DeviceAction::BootloaderReboot:
        return protocol::BootloaderReboot(session.context);
    default:
        break;
    }
    // Detects with keepOpen set, which is why CloseEnumeration follows below on both paths, sent
    // or not.
    DetectDevice(true);
    view_.Repaint();
    bool sent = false;
    // The detection may have changed current_ since the row was chosen. If an Rk24 was unplugged
    // in between, current_ is None, the row no longer fits, and sent stays false.
    if (row->devices.Has(current_)) {
        // Only FeatureErase and FeatureReboot get this far, so anything that is not the erase is
        // the reboot.
        sent = row->action == DeviceAction::FeatureErase ? protocol::NormalModeErase(session.context)
                                                         : protocol::NormalModeReboot(session.context);
    }
    link_.CloseEnumeration();
    view_.Repaint();
    return sent;
}

} // namespace keyloom::downloader
