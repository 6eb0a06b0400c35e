// Keyferry in the page: the core's Downloader with the page as its view. The page's buttons post
// commands (keyferry_command); what the Downloader shows goes to the page as events.
#include "web/bridge/PageBridge.h"

#include "downloader/app/DialogTexts.h"
#include "downloader/app/Downloader.h"
#include "downloader/link/AccessRule.h"
#include "downloader/link/DeviceKind.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <span>

namespace keyloom::web {

namespace {

using downloader::Downloader;

// A page sees no drives; the flash-drive way ends with a saved .bin.
class NoDrives final : public downloader::DriveFinder {
public:
    std::optional<downloader::QuorixDrive> FindQuorixDrive() override { return std::nullopt; }
    bool Flush(const std::filesystem::path&) override { return false; }
};

// A guide's words for the page: its heading, then one line per step or paragraph.
template <std::size_t N> std::string GuideText(const char* heading, const std::array<const char*, N>& lines) {
    std::string text = heading;
    for (const char* line : lines)
        text += std::string("\n") + line;
    return text;
}

// Sleeps every pause and adds up what was asked and how long the sleeps took: each command tells the
// page its wall time, the pauses it asked for and the time asleep, the measure of what the browser
// adds and how much of it its timers add.
class MeasuredPacer final : public link::Pacer {
public:
    void Wait(std::chrono::milliseconds pause) override {
        requested += pause;
        const auto start = std::chrono::steady_clock::now();
        sleeping_.Wait(pause);
        asleep +=
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    }
    std::chrono::microseconds StreamSpan(std::chrono::milliseconds pause) const override {
        return sleeping_.StreamSpan(pause);
    }
    std::chrono::milliseconds requested{0};
    std::chrono::microseconds asleep{0};

private:
    link::SleepingPacer sleeping_;
};

// The answers of the PRG/TMode guide.
enum TModeAnswer { kTModeClose = 0, kTModeConnect = 1, kTModeDownload = 2 };

class KeyferryPage final : public downloader::DownloaderView {
public:
    KeyferryPage()
        : transport_(link::MakeSystemHidTransport()), link_(*transport_, pacer_),
          downloader_(link_, *this, drives_, {.accessRule = link::FindAccessRule()}) {}

    Downloader& downloader() { return downloader_; }
    // The keypads of the device table as "vendor product" lines, for the browser's device chooser.
    EMSCRIPTEN_KEEPALIVE int keyferry_device_filters(char* buffer, int size) {
        std::string text;
        for (const keyloom::link::DeviceTableEntry& entry : keyloom::link::kDeviceTable) {
            text += std::to_string(keyloom::link::VendorIdOf(keyloom::link::UsbSettings{}, entry.vendor)) +
                    " " + std::to_string(entry.productId) + "\n";
        }
        const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
        std::memcpy(buffer, text.data(), n);
        buffer[n] = 0;
        return static_cast<int>(n);
    }

    // The file the page's picker chose for the next Open File; nothing when the picker was cancelled.
    std::optional<std::string> chosen;

    void AppendProgress(const std::string& text) override { ToPage("progress", text); }
    void SetKeypadText(const std::string& text) override { ToPage("keypad", text); }
    void AppendKeypadText(const std::string& text) override { ToPage("keypadAppend", text); }
    void SetProgressMaximum(int maximum) override { ToPage("barMaximum", {}, maximum); }
    void SetProgressPosition(int position) override { ToPage("barPosition", {}, position); }
    void StepProgress() override { ToPage("barStep"); }
    void FillProgress() override { ToPage("barFill"); }
    void Repaint() override {}
    void SetBusyCursor(bool busy) override { ToPage("busy", {}, busy ? 1 : 0); }
    void ShowMessage(const std::string& text, const std::string& title, platform::BoxIcon icon) override {
        AskPage("message", text, title, static_cast<int>(icon));
    }
    bool AskYesNo(const std::string& text, const std::string& title) override {
        return AskPage("question", text, title) != 0;
    }
    void ShowDownloadFailedDialog() override {
        const std::array<const char*, 2> lines{downloader::kDownloadFailText, downloader::kDownloadFailNote};
        const int mode = AskPage("downloadFailed", GuideText(downloader::kDownloadFailHeading, lines),
                                 downloader::kDownloadFailTitle);
        if (mode == downloader::kPrgTModeMode || mode == downloader::kFlashDriveMode)
            downloader_.ChooseSwitchMethod(mode);
    }
    void SetFileName(const std::string& text) override { ToPage("fileName", text); }
    void SetFileType(const std::string& text) override { ToPage("fileType", text); }
    std::optional<std::string> ChooseFileToOpen(const platform::FileDialogState&) override {
        return std::exchange(chosen, std::nullopt);
    }
    void ShowTModeDialog() override {
        int shown = 0; // 1 once contacted, 2 when not found
        for (;;) {
            switch (AskPage("tmode", GuideText(downloader::kTModeHeading, downloader::kTModeSteps),
                            downloader::kTModeTitle, shown)) {
            case kTModeConnect:
                downloader_.DetectDevice(false);
                shown = downloader_.CurrentDevice() == link::DeviceKind::PrgTMode ? 1 : 2;
                continue;
            case kTModeDownload:
                // As the native guide does: the download follows once the guide has closed.
                RunOnCore([this] { Run([this] { downloader_.Download(); }); });
                return;
            default:
                return;
            }
        }
    }
    // The page cannot copy to the drive: it offers the .bin to save, with the steps.
    void ShowFlashDriveDialog() override {
        AskPage("flashDrive", GuideText(downloader::kFlashDriveHeading, downloader::kFlashDriveSteps),
                downloader::kFlashDriveTitle);
    }
    void ShowDownloadMode(int mode) override { ToPage("mode", {}, mode); }

    // A command: the page's controls are disabled from "running" to "idle", which names the device.
    template <typename Action> void Run(Action&& action) {
        ToPage("running");
        const auto started = std::chrono::steady_clock::now();
        const auto pausesBefore = pacer_.requested;
        const auto asleepBefore = pacer_.asleep;
        action();
        const auto wall =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
        ToPage("timing",
               std::to_string(wall.count()) + " " +
                   std::to_string(std::chrono::microseconds(pacer_.requested - pausesBefore).count()) + " " +
                   std::to_string((pacer_.asleep - asleepBefore).count()));
        ToPage("idle", {}, static_cast<int>(downloader_.CurrentDevice()));
    }

private:
    NoDrives drives_;
    std::unique_ptr<link::HidTransport> transport_;
    MeasuredPacer pacer_;
    link::KeypadLink link_;
    Downloader downloader_;
};

KeyferryPage* page = nullptr;

enum Command {
    kOpenFile = 0,
    kConnect = 1,
    kDownload = 2,
    kReboot = 3,
    kErase = 4,
    kLaunchBootloader = 5,
    kSetMode = 6,
    kHotPlug = 7
};

void RunCommand(int command, int argument) {
    Downloader& downloader = page->downloader();
    switch (command) {
    case kOpenFile:
        return downloader.ChooseFile();
    case kConnect:
        return downloader.Connect();
    case kDownload:
        downloader.Download();
        return;
    case kReboot:
        downloader.Reboot();
        return;
    case kErase:
        downloader.Erase();
        return;
    case kLaunchBootloader:
        downloader.LaunchBootloader();
        return;
    case kSetMode:
        downloader.SetDownloadMode(argument);
        // The item's own mark follows the mode, also when the mode did not change.
        page->ShowDownloadMode(downloader.downloadMode());
        return;
    case kHotPlug:
        if (downloader.KeypadsChanged()) downloader.Connect();
        return;
    default:
        return;
    }
}

} // namespace

} // namespace keyloom::web

using namespace keyloom::web;

// Called by the page's script on the main thread.
extern "C" {
// Starts Keyferry with the download mode the page kept, and looks for a keypad.
EMSCRIPTEN_KEEPALIVE void keyferry_start(int storedMode) {
    RunOnCore([storedMode] {
        page = new KeyferryPage();
        page->Run([storedMode] {
            Downloader& downloader = page->downloader();
            downloader.LoadDownloadMode();
            downloader.FinishStartup();
            if (storedMode != keyloom::downloader::kStandardMode) downloader.SetDownloadMode(storedMode);
            downloader.StartUp(false);
        });
    });
}

EMSCRIPTEN_KEEPALIVE void keyferry_command(int command, int argument) {
    RunOnCore([command, argument] { page->Run([&] { RunCommand(command, argument); }); });
}

// The keypads of the device table as "vendor product" lines, for the browser's device chooser.
EMSCRIPTEN_KEEPALIVE int keyferry_device_filters(char* buffer, int size) {
    std::string text;
    for (const keyloom::link::DeviceTableEntry& entry : keyloom::link::kDeviceTable) {
        text += std::to_string(keyloom::link::VendorIdOf(keyloom::link::UsbSettings{}, entry.vendor)) + " " +
                std::to_string(entry.productId) + "\n";
    }
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
    return static_cast<int>(n);
}

// The file the page's picker or a drop chose (already in the page's file system); empty: cancelled.
EMSCRIPTEN_KEEPALIVE void keyferry_open(const char* path) {
    std::string chosen = path;
    RunOnCore([chosen] {
        page->Run([&] {
            if (!chosen.empty()) page->chosen = chosen;
            page->downloader().ChooseFile();
        });
    });
}
}
