#pragma once

#include "downloader/app/DeviceSide.h"
#include "downloader/app/DriveFinder.h"
#include "downloader/app/KeyferryFolders.h"
#include "downloader/forms/KeyferryWindow.h"
#include "platform/services/DesktopServices.h"
#include "platform/services/ProgramFolders.h"
#include "sim/SimulatedBus.h"

#include <QDialog>
#include <QString>
#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::downloader::forms::testkit {

namespace fs = std::filesystem;

struct Message {
    std::string text;
    std::string title;
    platform::BoxIcon icon;
};

// Answers the boxes and the Open dialog, and keeps what they showed.
class FakePrompts final : public platform::MessageBoxes, public platform::FileDialogs {
public:
    void Show(const std::string& text, const std::string& title, platform::BoxIcon icon) override {
        messages.push_back({text, title, icon});
    }
    platform::Answer Ask(const std::string& text, const std::string& title,
                         platform::ConfirmButtons) override {
        messages.push_back({text, title, platform::BoxIcon::Question});
        return answerYes ? platform::Answer::Yes : platform::Answer::No;
    }
    std::optional<fs::path> ChooseFileToOpen(const platform::FileDialogState& request) override {
        requests.push_back(request);
        return choice;
    }
    std::optional<fs::path> ChooseFileToSave(const platform::FileDialogState&) override {
        return std::nullopt;
    }

    std::vector<Message> messages;
    std::vector<platform::FileDialogState> requests;
    std::optional<std::string> choice;
    bool answerYes = true;
};

// A QUORIX drive in a folder of the test, when the keypad's switch is in the flash-drive position.
class FakeDrives final : public downloader::DriveFinder {
public:
    std::optional<downloader::QuorixDrive> FindQuorixDrive() override {
        if (!root) return std::nullopt;
        return downloader::QuorixDrive{*root, root->string()};
    }
    bool Flush(const fs::path&) override { return true; }

    std::optional<fs::path> root;
};

class FakeLauncher final : public platform::Launcher {
public:
    bool OpenDocument(const fs::path& file, platform::LaunchVerb) override {
        opened.push_back(file);
        return true;
    }
    bool StartProgram(const fs::path&, const std::vector<std::string>&) override { return false; }

    std::vector<fs::path> opened;
};

class TempDocuments final : public platform::DocumentFolders {
public:
    explicit TempDocuments(fs::path root) : root_(std::move(root)) {}
    fs::path UserDocuments() const override { return root_ / "user"; }
    fs::path SharedDocuments() const override { return root_ / "shared"; }
    fs::path Desktop() const override { return root_ / "desktop"; }

private:
    fs::path root_;
};

// A keypad of a vendor not ours: no keypad is found.
inline constexpr std::string_view kNoKeypad = "rk24:vid=0x1111";

// Keyferry's window over simulated keypads ("rk48", "rk24+rk48", kNoKeypad) as --simulate --fast gives
// them, in folders of its own.
class Rig {
public:
    explicit Rig(std::string_view devices);
    ~Rig();

    // Creates the window and runs its creation with these arguments. Without the start-up timer the
    // test drives detection itself.
    KeyferryWindow& Start(const std::vector<std::string>& arguments = {}, bool startupTimer = true);
    // Closes the window and creates a new one over the same folders and keypads.
    KeyferryWindow& Restart(const std::vector<std::string>& arguments = {});

    fs::path WriteFile(const std::string& name, const std::string& content);
    // A definition of that many keys with one code on each level of its first keys.
    fs::path WriteCkd(const std::string& name, int numberOfKeys);
    // Keyferry.ini before the window starts.
    void StoreDownloadMode(int mode);
    fs::path SettingsFolder() const;

    QString Progress() const;
    QString Keypad() const;
    // The button of this objectName, clicked as the user clicks it.
    void Press(const char* objectName);
    void Trigger(const char* actionName);
    // Connect, then the given button, each as the user clicks them.
    void ConnectAndPress(const char* objectName);

    DeviceSide devices;
    sim::SimulatedBus& bus;
    FakePrompts prompts;
    FakeDrives drives;
    FakeLauncher launcher;
    QTemporaryDir temp;
    fs::path root;
    TempDocuments documents;
    platform::ProgramFolders program;
    std::unique_ptr<KeyferryWindow> form;
};

// Acts on the dialog of that name as soon as it is shown modally (polling, so a procedure may run
// before it opens). The dialog is closed afterwards if act left it open.
void WhenDialogShown(const char* objectName, std::function<void(QDialog&)> act);

// The text as the window shows it ("\r\n" as line breaks).
QString Shown(const char* text);

} // namespace keyloom::downloader::forms::testkit
