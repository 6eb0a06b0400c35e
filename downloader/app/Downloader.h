#pragma once

#include "definition/FlashImage.h"
#include "downloader/app/DownloadMode.h"
#include "downloader/app/DownloaderView.h"
#include "downloader/app/DriveFinder.h"
#include "downloader/app/FileKind.h"
#include "downloader/app/FirmwareImage.h"
#include "downloader/app/UpgFile.h"
#include "downloader/link/AccessRule.h"
#include "downloader/link/KeypadLink.h"
#include "downloader/protocol/Session.h"

#include <filesystem>
#include <string>
#include <vector>

namespace keyloom::downloader {

using link::DeviceKind;

enum class FileSource { CommandLine, OpenDialog };

// What came of a command, for callers that report it (the command-line tool); the window shows
// everything itself.
enum class Outcome {
    Succeeded,
    Failed,        // the action ran and failed
    Refused,       // a message told why nothing was done
    Nothing,       // nothing to do for this device
    RunAgain,      // the bootloader has started: the next Download programs it
    AccessRefused, // a keypad is attached but the system refused access to it
    Disconnected,  // the keypad was pulled out during the procedure
};

// Where the settings of the window live.
struct DownloaderSettings {
    std::filesystem::path keyferryIni = {}; // DownloadMode is written here; empty: not stored
    std::string openFolder = {};            // the Open File dialog starts here
    link::AccessRule accessRule = {};       // what a refusal advises
    std::string noKeypadHint = {}; // follows "No Quorix found!" (a web page: how to let it reach one)
    // The flash-drive way with a .ckd builds its .bin for the view to save (a web page, which cannot
    // copy to the drive); otherwise it asks for a .bin.
    bool flashImageFromCkd = false;
};

// The logic of Keyferry's main window: the loaded file, the current device, the download mode, and
// the commands of its buttons and menu. The window (or the command-line tool) gives it a view.
class Downloader : public protocol::WindowHooks {
public:
    Downloader(link::KeypadLink& link, DownloaderView& view, DriveFinder& drives,
               DownloaderSettings settings = {});

    // File loading.
    // False for an invalid file type (from the command line the window's start-up ends there).
    bool OpenDataFile(const std::filesystem::path& path, FileSource source);
    void ChooseFile();

    // Detection and the buttons.
    link::DeviceKind DetectDevice(bool keepOpen) override;
    void Connect();
    // The hot-plug's look after a keypad came or went: a detection that updates the Keypad box in
    // place, where Connect first empties it.
    void Redetect();
    // True when the keypads listed differ from those of the last detection: one was plugged in or
    // removed meanwhile, and a Connect would show it.
    bool KeypadsChanged();
    Outcome Download();
    Outcome Erase();
    Outcome Reboot();
    Outcome LaunchBootloader();

    // The download mode: stored in Keyferry.ini, ignored while the window starts.
    void SetDownloadMode(int mode);
    // Reads the stored mode at start (other values give the standard method).
    void LoadDownloadMode();
    void FinishStartup() { starting_ = false; }
    // The start-up timer: detection, then the automatic download of a file named on the command line.
    // True when it succeeded, after which the window closes.
    bool StartUp(bool oneArgument);
    // The download-failed dialog's switch buttons: mode 1 (PRG) or 2 (flash drive), with the note;
    // for the flash drive with a .ckd loaded, offers the .bin beside it.
    void ChooseSwitchMethod(int mode);

    // State the window and the dialogs read.
    link::DeviceKind CurrentDevice() const override { return current_; }
    void MarkDownloadSucceeded() override { downloadSucceeded_ = true; }
    void MarkFailed(const std::string& reason, bool keypadLost = false) override;
    // Why the last command did not succeed, as its procedure or its table row told the user; empty
    // when it gave no reason of its own.
    const std::string& failureReason() const { return failureReason_; }
    bool downloadSucceeded() const { return downloadSucceeded_; }
    FileKind fileKind() const { return fileKind_; }
    int keyCount() const { return keyCount_; }
    // Why the last .ckd could not be loaded ("... is not a definition file"); empty when it was.
    const std::string& ckdRefusal() const { return ckdRefusal_; }
    // The result of the last .upg read (UpgResult::Valid and so on).
    UpgResult upgResult() const { return upgResult_; }
    int downloadMode() const { return mode_; }
    const std::filesystem::path& filePath() const { return filePath_; }
    const definition::DownloadImage& image() const { return image_; }
    const FirmwareImage& firmware() const { return firmware_; }
    // The .bin built from the .ckd while the flash-drive guide shows (flashImageFromCkd); else empty.
    const std::filesystem::path& flashImage() const { return flashImage_; }
    FlashDrive& flashDrive() { return flash_; }
    link::KeypadLink& link() { return link_; }

    // A row of the Erase, Reboot and Launch Bootloader tables.
    struct CommandRow;

private:
    Outcome DispatchDownload();
    Outcome OfferFlashImage();
    Outcome RunDeviceCommand(const CommandRow* rows, std::size_t count);
    // With no device but a refused one: tells the refusal and where the rule is (true). Beside a device
    // found, says which keypad was refused before the command goes on.
    bool TellRefusal();
    void OfferFlashImageBeside();
    bool RunAction(const CommandRow* row);
    protocol::Session SessionFor() { return {link_, view_, *this, info_}; }

    std::vector<std::string> listed_;          // the keypads listed at the last detection
    std::vector<link::RefusedDevice> refused_; // and those the system refused us
    link::KeypadLink& link_;
    DownloaderView& view_;
    FlashDrive flash_;
    DownloaderSettings settings_;
    protocol::DeviceInfo info_;

    FileKind fileKind_ = FileKind::None;
    int keyCount_ = 0;
    std::string ckdRefusal_;
    std::filesystem::path filePath_;
    std::filesystem::path flashImage_;
    definition::DownloadImage image_;
    std::vector<definition::LevelProblem> problems_;
    FirmwareImage firmware_;
    UpgResult upgResult_ = UpgResult::Valid;

    DeviceKind current_ = DeviceKind::None;
    int mode_ = kStandardMode;
    bool downloadSucceeded_ = false;
    bool keypadLost_ = false;
    std::string failureReason_;
    bool starting_ = true;
};

} // namespace keyloom::downloader
