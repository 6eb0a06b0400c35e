// Keyferry in the page: the core's Downloader with the page as its view, on the core's thread. The
// page's buttons send the commands of web/schema/pages.json; what the Downloader shows goes to the
// page as its events and questions.
#include "web/bridge/PageBridge.h"
#include "web/bridge/PageTexts.h"

#include "downloader/app/DialogTexts.h"
#include "downloader/app/Downloader.h"
#include "downloader/app/FileKind.h"
#include "downloader/app/WindowControls.h"
#include "downloader/link/AccessRule.h"
#include "downloader/link/DeviceKind.h"
#include "downloader/link/WebHidTransport.h"
#include "downloader/protocol/Detection.h"
#include "platform/services/ProgramNames.h"
#include "web/schema/Keyferry.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

namespace keyloom::web {

namespace {

namespace fs = std::filesystem;
namespace page = schema::keyferry;
using downloader::Downloader;

// Where the page puts the files the user opens, in the module's own file system: the module's current
// folder, so that the core names each by the name the user chose and never by this folder.
const fs::path kFilesFolder = "/files";

// A page sees no drives; the flash-drive way ends with a saved .bin.
class NoDrives final : public downloader::DriveFinder {
public:
    std::optional<downloader::QuorixDrive> FindQuorixDrive() override { return std::nullopt; }
    bool Flush(const fs::path&) override { return false; }
};

schema::Picture PictureOf(const downloader::GuidePicture& picture) {
    return {picture.name, picture.file, picture.description};
}

template <std::size_t N>
page::Guide GuideOf(const char* title, const char* heading, const std::array<const char*, N>& paragraphs,
                    std::span<const downloader::GuidePicture> pictures = {}) {
    page::Guide guide{title, heading, {paragraphs.begin(), paragraphs.end()}, {}};
    for (const downloader::GuidePicture& picture : pictures)
        guide.pictures.push_back(PictureOf(picture));
    return guide;
}

// A box without a title of its own bears the program's name.
std::string TitleOf(const std::string& title) {
    return title.empty() ? std::string(platform::kKeyferryName) : title;
}

page::Control ControlOf(const downloader::ToolButton& button) {
    return {button.name, button.caption, button.hint, button.icon, button.talksToKeypad};
}

// The window's controls, and the keypads of the device table for the browser's device chooser.
page::WindowEvent WindowOf() {
    page::WindowEvent window;
    window.title = std::string(platform::kKeyferryTitle);
    for (const auto& [command, button] : downloader::kToolButtons) {
        // A page is closed with its tab.
        if (command != downloader::WindowCommand::Exit) window.buttons.push_back(ControlOf(button));
    }
    for (const downloader::ModeItem& item : downloader::kModeItems)
        window.modes.push_back({item.name, item.caption, item.mode});
    window.launchBootloader = ControlOf(downloader::kLaunchBootloaderItem);
    for (const downloader::NamedCaption& box :
         {downloader::kFileBox, downloader::kKeypadBox, downloader::kProgressBox})
        window.boxes.push_back({box.name, box.caption});
    for (const downloader::NamedCaption& text :
         {downloader::kFileNameText, downloader::kFileTypeText, downloader::kKeypadText,
          downloader::kProgressText, downloader::kProgressBar})
        window.texts.push_back({text.name, text.caption});
    window.downloadAgain = kDownloadAgainCaption;
    window.downloadAgainHint = kDownloadAgainHint;
    for (const link::DeviceTableEntry& entry : link::kDeviceTable)
        window.deviceFilters.push_back(
            {link::VendorIdOf(link::UsbSettings{}, entry.vendor), entry.productId});
    return window;
}

// Sleeps every pause and adds up what was asked and how long the sleeps took: each command tells the
// page its wall time, the pauses it asked for and the time asleep, the measure of what the browser
// adds and how much of it its timers add.
class MeasuredPacer final : public link::Pacer {
public:
    void Wait(std::chrono::milliseconds pause) override {
        requested += pause;
        const auto start = std::chrono::steady_clock::now();
        link::FinishCarriedPause();
        sleeping_.Wait(pause);
        asleep +=
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    }
    // After a report's answer the page holds the next report back for the pause (WebHidTransport).
    void WaitAfterReport(std::chrono::milliseconds pause) override {
        requested += pause;
        const auto start = std::chrono::steady_clock::now();
        if (!link::CarryPauseToNextCall(pause)) sleeping_.Wait(pause);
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

class KeyferryPage final : public downloader::DownloaderView {
public:
    KeyferryPage()
        : transport_(link::MakeSystemHidTransport()), link_(*transport_, pacer_),
          downloader_(
              link_, *this, drives_,
              {.accessRule = rule_, .noKeypadHint = std::string(kNoKeypadHint), .flashImageFromCkd = true}) {
        std::error_code error;
        fs::create_directories(kFilesFolder, error);
        fs::current_path(kFilesFolder, error);
    }

    Downloader& downloader() { return downloader_; }

    // The file the page put into the module's file system for the next Open File; nothing when the
    // picker was cancelled.
    std::optional<std::string> chosen;

    void AppendProgress(const std::string& text) override { ToPage(page::ProgressEvent{text}); }
    void SetKeypadText(const std::string& text) override { ToPage(page::KeypadEvent{text}); }
    void AppendKeypadText(const std::string& text) override { ToPage(page::KeypadAppendEvent{text}); }
    void SetProgressMaximum(int maximum) override { ToPage(page::BarMaximumEvent{maximum}); }
    void SetProgressPosition(int position) override { ToPage(page::BarPositionEvent{position}); }
    void StepProgress() override { ToPage(page::BarStepEvent{}); }
    void FillProgress() override { ToPage(page::BarFillEvent{}); }
    void Repaint() override {}
    void SetBusyCursor(bool) override {}
    void ShowMessage(const std::string& text, const std::string& title, platform::BoxIcon icon) override {
        AskPage(page::MessageQuestion{text, TitleOf(title), icon});
    }
    bool AskYesNo(const std::string& text, const std::string& title) override {
        return AskPage(page::QuestionQuestion{text, TitleOf(title)}) == page::YesNo::Yes;
    }
    void ShowDownloadFailedDialog() override {
        const std::array<const char*, 1> text{downloader::kDownloadFailText};
        page::DownloadFailedQuestion question;
        question.guide = GuideOf(downloader::kDownloadFailTitle, downloader::kDownloadFailHeading, text);
        for (const downloader::SwitchChoice& choice : downloader::kSwitchChoices)
            question.choices.push_back(
                {choice.button, choice.caption, PictureOf(choice.picture), choice.mode});
        question.cancel = downloader::kDownloadFailCancel;
        question.note = downloader::kDownloadFailNote;
        const std::string picked = AskPage(question);
        for (const downloader::SwitchChoice& choice : downloader::kSwitchChoices)
            if (picked == choice.button) downloader_.ChooseSwitchMethod(choice.mode);
    }
    void SetFileName(const std::string& text) override { ToPage(page::FileNameEvent{text}); }
    void SetFileType(const std::string& text) override { ToPage(page::FileTypeEvent{text}); }
    std::optional<std::string> ChooseFileToOpen(const platform::FileDialogState&) override {
        return std::exchange(chosen, std::nullopt);
    }
    void ShowTModeDialog() override {
        page::TModeQuestion question;
        question.guide = GuideOf(downloader::kTModeTitle, downloader::kTModeHeading, downloader::kTModeSteps,
                                 downloader::kTModePictures);
        question.connect = downloader::kTModeConnect;
        question.contacted = downloader::kTModeContacted;
        question.download = downloader::kTModeDownloadFile;
        question.notFound = downloader::kTModeNotFound;
        question.done = downloader::kGuideDone;
        question.state = page::TModeState::Asked;
        for (;;) {
            switch (AskPage(question)) {
            case page::TModeAnswer::Connect:
                downloader_.DetectDevice(false);
                question.state = downloader_.CurrentDevice() == link::DeviceKind::PrgTMode
                                     ? page::TModeState::Contacted
                                     : page::TModeState::NotFound;
                continue;
            case page::TModeAnswer::Download:
                // As the native guide does: the download follows once the guide has closed.
                RunOnCore(page::kPage, [this] { downloader_.Download(); });
                return;
            case page::TModeAnswer::Close:
                return;
            }
        }
    }
    // The page cannot copy to the drive: it offers the .bin to save (the one opened, or the one built
    // from the .ckd), with the steps.
    void ShowFlashDriveDialog() override {
        page::FlashDriveQuestion question;
        question.guide = GuideOf(downloader::kFlashDriveTitle, downloader::kFlashDriveHeading,
                                 kPageFlashDriveSteps, downloader::kFlashDrivePictures);
        question.note = kPageFlashDriveNote;
        question.save = kSaveBinCaption;
        question.done = downloader::kGuideDone;
        const fs::path file = downloader_.fileKind() == downloader::FileKind::Bin ? downloader_.filePath()
                                                                                  : downloader_.flashImage();
        if (!file.empty()) {
            question.file = fs::absolute(file).string();
            question.saveAs = file.filename().string();
        }
        AskPage(question);
    }
    void ShowDownloadMode(int mode) override {
        ToPage(page::ModeEvent{static_cast<downloader::DownloadMode>(mode)});
    }

    // A command: the page's controls are disabled from "running" to "idle", also when the command
    // ends in the error box.
    void Run(const std::function<void()>& action) {
        ToPage(page::RunningEvent{});
        struct Idle {
            KeyferryPage& page;
            ~Idle() { page.Ended(); }
        } idle{*this};
        const auto started = std::chrono::steady_clock::now();
        const auto pausesBefore = pacer_.requested;
        const auto asleepBefore = pacer_.asleep;
        const link::WebHidCalls callsBefore = link::WebHidCallTimes();
        action();
        const auto wall =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
        const link::WebHidCalls calls = link::WebHidCallTimes();
        ToPage(page::TimingEvent{
            static_cast<int>(wall.count()),
            static_cast<int>(std::chrono::microseconds(pacer_.requested - pausesBefore).count()),
            static_cast<int>((pacer_.asleep - asleepBefore).count()), calls.count - callsBefore.count,
            static_cast<int>((calls.waited - callsBefore.waited).count()), calls.late - callsBefore.late});
    }

private:
    // After every command: a keypad the system refused is offered the rule that gives access.
    void Ended() {
        const std::vector<link::RefusedDevice> refused = link_.RefusedDevices();
        if (downloader_.CurrentDevice() == link::DeviceKind::None && !refused.empty() &&
            rule_.manager == link::DeviceManager::Udev) {
            ToPage(page::AccessRefusedEvent{protocol::AccessRefusedText(refused, rule_), rule_.seatSource,
                                            "Save " + rule_.seatSource});
        }
        ToPage(page::IdleEvent{});
    }

    const link::AccessRule rule_ = link::FindAccessRule();
    NoDrives drives_;
    std::unique_ptr<link::HidTransport> transport_;
    MeasuredPacer pacer_;
    link::KeypadLink link_;
    Downloader downloader_;
};

KeyferryPage* keyferry = nullptr;

// One command of the page, on the core's thread.
struct Commands {
    Downloader& downloader;

    // The window, before the page may talk to the keypads: made by the first piece of work.
    void operator()(const page::ShowCommand&) const {}
    // file: the one the system opened the installed app with, as the desktop Keyferry's one argument:
    // loaded, then downloaded once the keypad is found. The page stays open after the download (a page
    // does not close a window the user opened).
    void operator()(const page::StartCommand& start) const {
        downloader.LoadDownloadMode();
        // A file the editor's page handed over is the native program's one argument: loaded, then
        // downloaded by the start-up.
        const bool handedOver = !start.file.empty();
        if (handedOver)
            downloader.OpenDataFile(fs::path(start.file).filename(), downloader::FileSource::CommandLine);
        downloader.FinishStartup();
        if (start.mode != downloader::kStandardMode) downloader.SetDownloadMode(start.mode);
        downloader.StartUp(handedOver);
        if (handedOver) ForgetOtherFiles();
    }
    void operator()(const page::OpenFileCommand& open) const {
        // An empty name: the picker was cancelled.
        if (open.name.empty()) {
            downloader.ChooseFile();
            return;
        }
        const fs::path name = fs::path(open.name).filename();
        const std::size_t largest = downloader::LargestFileOf(downloader::KindOfFile(name));
        // Read only what can load: a larger file is refused before the page reads a byte of it.
        if (open.size < 0 || static_cast<std::size_t>(open.size) > largest) {
            if (largest > 0) {
                keyferry->ShowMessage(downloader::TooLargeText(name) + ".", "File Too Large",
                                      platform::BoxIcon::Warning);
                return;
            }
        } else {
            AskPage(page::ReadFileQuestion{(kFilesFolder / name).string()});
        }
        keyferry->chosen = name.string();
        downloader.ChooseFile();
        ForgetOtherFiles();
    }
    // Only a loaded file the core reads again stays in the module's memory (a .bin is saved from there,
    // a .ckd builds the flash-drive way's .bin; a firmware is held whole once read); every other file
    // the page put there is removed.
    void ForgetOtherFiles() const {
        std::error_code error;
        const downloader::FileKind kind = downloader.fileKind();
        const bool readAgain = kind == downloader::FileKind::Bin || kind == downloader::FileKind::Ckd;
        const fs::path kept = readAgain ? fs::absolute(downloader.filePath(), error) : fs::path();
        std::vector<fs::path> others;
        for (const fs::directory_entry& entry : fs::directory_iterator(kFilesFolder, error))
            if (entry.path() != kept) others.push_back(entry.path());
        for (const fs::path& other : others)
            fs::remove(other, error);
    }
    void operator()(const page::ConnectCommand&) const { downloader.Connect(); }
    void operator()(const page::DownloadCommand&) const { downloader.Download(); }
    void operator()(const page::RebootCommand&) const { downloader.Reboot(); }
    void operator()(const page::EraseCommand&) const { downloader.Erase(); }
    void operator()(const page::LaunchBootloaderCommand&) const { downloader.LaunchBootloader(); }
    void operator()(const page::SetModeCommand& set) const {
        downloader.SetDownloadMode(set.mode);
        // The item's own mark follows the mode, also when the mode did not change.
        keyferry->ShowDownloadMode(downloader.downloadMode());
    }
    void operator()(const page::HotPlugCommand&) const {
        if (downloader.KeypadsChanged()) downloader.Connect();
    }
};

bool RunCommand(std::string_view name, const json::Value& payload, std::string&) {
    const std::optional<page::Command> command = page::ReadCommand(name, payload);
    if (!command) return false;
    std::visit(Commands{keyferry->downloader()}, *command);
    return true;
}

// Every piece of work is a command of the window, the first one makes it.
void Around(const std::function<void()>& work) {
    if (!keyferry) {
        keyferry = new KeyferryPage();
        ToPage(WindowOf());
    }
    keyferry->Run(work);
}

// What escapes a command is shown as the desktop Keyferry shows it.
void ShowEscape(const std::string& text) {
    AskPage(page::MessageQuestion{text, std::string(platform::kKeyferryName), platform::BoxIcon::Warning});
}

const bool registered = RegisterPage({page::kPage, true, RunCommand, ShowEscape, Around});

} // namespace

} // namespace keyloom::web
