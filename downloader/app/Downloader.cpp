/*
 * Finds the attached keypad and keeps the state that commands decide by: the device kind, refused
 * keypads and the download mode. DetectDevice refreshes the device state together with the list
 * that KeypadsChanged compares against, so it has to run before either means anything. The mode is
 * loaded from the ini file and written back on each accepted change. StartUp joins detection and
 * download for a start with one argument, and ChooseSwitchMethod changes the method and may offer
 * a BIN that lies beside the CKD.
 */
#include "downloader/app/Downloader.h"

#include "definition/IniStore.h"
#include "downloader/app/CkdLoad.h"
#include "downloader/protocol/Detection.h"

namespace keyloom::downloader {

namespace {

constexpr std::string_view kConfiguration = "CONFIGURATION";
constexpr std::string_view kDownloadModeKey = "DownloadMode";

} // namespace

Downloader::Downloader(link::KeypadLink& link, DownloaderView& view, DriveFinder& drives,
                       DownloaderSettings settings)
    : link_(link), view_(view), flash_(drives), settings_(std::move(settings)),
      image_(MakeDownloaderImage()) {}

DeviceKind Downloader::DetectDevice(bool keepOpen) {
    view_.SetBusyCursor(true);
    current_ = DeviceKind::None;
    // Without a keypad, the Keypad box names the keypad's drive when it shows one.
    flash_.FindQuorixDrive();
    protocol::ProcedureContext context{link_, view_, info_};
    // The text for "no keypad" is built before the search, from the drive found just above and the
    // hint in the settings.
    protocol::Detection found = protocol::DetectDevice(
        context, keepOpen, NoDeviceText(flash_.drive()) + settings_.noKeypadHint, settings_.accessRule);
    current_ = found.kind;
    refused_ = std::move(found.refused);
    // The baseline for KeypadsChanged, renewed at each detection.
    listed_ = link_.ListKeypads();
    view_.SetBusyCursor(false);
    return current_;
}

// True ends the command, which happens only when a keypad was refused and no other was found. With
// Conflict it stays silent, because the command tables have their own message for that.
bool Downloader::TellRefusal() {
    if (refused_.empty()) return false;
    if (current_ != DeviceKind::None) {
        // The command goes on with the device found; the user learns first which keypad it is not.
        if (current_ != DeviceKind::Conflict)
            view_.AppendProgress(protocol::RefusedBesideText(refused_, current_));
        return false;
    }
    failureReason_ = protocol::AccessRefusedText(refused_, settings_.accessRule);
    view_.ShowMessage(failureReason_, "Access Refused", platform::BoxIcon::Warning);
    return true;
}

// The first reason is kept, except that a lost keypad replaces it. After "no answer" and then a
// lost keypad, the loss is what remains, and a later ordinary failure does not overwrite it.
void Downloader::MarkFailed(const std::string& reason, bool keypadLost) {
    keypadLost_ = keypadLost_ || keypadLost;
    // Being pulled out explains whatever else failed.
    if (failureReason_.empty() || keypadLost) failureReason_ = reason;
}

void Downloader::Connect() {
    // Blanked and repainted before the wait, so the old keypad's name is not on screen while the
    // search runs.
    view_.SetKeypadText("");
    view_.Repaint();
    link_.pacer().Wait(std::chrono::milliseconds(100));
    DetectDevice(false);
}

void Downloader::Redetect() {
    DetectDevice(false);
}

bool Downloader::KeypadsChanged() {
    // Does not renew listed_, so a difference is reported again on each call until the next
    // detection or until the old list returns.
    return link_.ListKeypads() != listed_;
}

void Downloader::SetDownloadMode(int mode) {
    // Ignored while starting_ is set, and for values outside 0 to 2.
    if (starting_ || mode < kStandardMode || mode > kFlashDriveMode) return;
    view_.ShowDownloadMode(mode);
    mode_ = mode;
    // Without an ini path the mode still changes, but lasts only as long as this object.
    if (settings_.keyferryIni.empty()) return;
    definition::IniStore store(settings_.keyferryIni);
    store.WriteInteger(kConfiguration, kDownloadModeKey, mode);
    store.Commit();
}

void Downloader::LoadDownloadMode() {
    mode_ = kStandardMode;
    if (!settings_.keyferryIni.empty()) {
        const int stored =
            definition::IniStore(settings_.keyferryIni).ReadInteger(kConfiguration, kDownloadModeKey, 0);
        // Any other stored number, such as 7, falls back to standard mode.
        if (stored == kPrgTModeMode || stored == kFlashDriveMode) mode_ = stored;
    }
    view_.ShowDownloadMode(mode_);
}

// Returns true only after a download that succeeded, and then one second later. It returns false
// without trying one when there is no single argument, when devices conflict, or when nothing
// usable is loaded; a CKD with no keys counts as not loaded.
bool Downloader::StartUp(bool oneArgument) {
    DetectDevice(false);
    const bool loaded = (fileKind_ == FileKind::Ckd && keyCount_ > 0) || fileKind_ == FileKind::Bin ||
                        fileKind_ == FileKind::Upg;
    if (!oneArgument || current_ == DeviceKind::Conflict || !loaded) return false;
    // Cleared first because this flag, not the Outcome that Download returns, decides below.
    downloadSucceeded_ = false;
    Download();
    if (!downloadSucceeded_) return false;
    link_.pacer().Wait(std::chrono::milliseconds(1000));
    return true;
}

// Expects kPrgTModeMode or kFlashDriveMode: any other value would get the flash-drive text.
void Downloader::ChooseSwitchMethod(int mode) {
    SetDownloadMode(mode);
    view_.ShowMessage(
        mode == kPrgTModeMode
            ? "The downloader will now use PRG/TMode method. You will be\r\nguided by this program "
              "when to change the switch position.\r\nTry download again."
            : "The downloader will now use the Flash Drive method. You will\r\nbe guided by this "
              "program when to change the switch position.\r\nTry download again.",
        "Download Method Set", platform::BoxIcon::Information);
    if (mode == kFlashDriveMode && fileKind_ == FileKind::Ckd) OfferFlashImageBeside();
}

// The flash drive takes only a .bin; the editor writes one beside every .ckd it saves. Offering it
// spares the user a Download that can only end in "Download Mismatch".
void Downloader::OfferFlashImageBeside() {
    const std::filesystem::path bin = definition::BinPathFor(filePath_);
    std::error_code error;
    // With the error_code form, a path that does not exist or cannot be examined gives false, and
    // the offer is silently dropped.
    if (!std::filesystem::is_regular_file(bin, error)) return;
    if (!view_.AskYesNo("The Flash Drive method copies a BIN file. This one lies beside your CKD file:\r\n" +
                            bin.string() + "\r\nOpen it for the copy?",
                        "Flash Drive Copy")) {
        return;
    }
    OpenDataFile(bin, FileSource::OpenDialog);
}

} // namespace keyloom::downloader
