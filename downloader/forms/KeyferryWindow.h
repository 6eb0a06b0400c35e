#pragma once

#include "downloader/app/Downloader.h"
#include "downloader/app/DownloaderView.h"
#include "downloader/app/KeyferryFolders.h"
#include "platform/services/DesktopServices.h"

#include <QWidget>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QTimer;
class QToolButton;

namespace keyloom::downloader {
class DriveFinder;
}
namespace keyloom::link {
class KeypadLink;
}

namespace keyloom::downloader::forms {

class DownloadFailedDialog;
class FlashDriveDialog;
class PrgModeDialog;

// What the window works with: the program gives USB (or the simulated keypads) and the desktop, the
// tests give simulated keypads and answer the boxes.
struct KeyferryServices {
    link::KeypadLink& link;
    downloader::DriveFinder& drives;
    platform::MessageBoxes& boxes;
    platform::FileDialogs& dialogs;
    platform::Launcher& launcher;
};

// Keyferry's main window: the File, Keypad and Progress boxes and the command buttons over the
// downloader's logic, which it shows through the view interface.
class KeyferryWindow final : public QWidget, public downloader::DownloaderView {
public:
    KeyferryWindow(KeyferryServices services, KeyferryFolders folders, QWidget* parent = nullptr);
    ~KeyferryWindow() override;

    // The rest of the window's creation: the stored download mode, the file named on the command line
    // (options already taken off), the end of the start-up state and the start-up timer.
    void start(const std::vector<std::string>& arguments);

    // Handlers of the buttons, menu items and timers.
    void onOpenFileClicked();
    void onConnectClicked();
    void onDownloadClicked();
    void onRebootClicked();
    void onEraseClicked();
    void onExitClicked();
    void onDownloadModeChosen(int mode); // the three download items; the mode is their "Tag"
    void onLaunchBootloaderTriggered();
    void onStartupTimeout();
    // A keypad plugged in or removed while the window is idle shows as after a Connect.
    void onHotPlugTimeout();
    void onTModeDownloadTimeout();

    downloader::Downloader& downloader() { return *downloader_; }
    const KeyferryFolders& folders() const { return folders_; }
    // True while a command runs (its buttons and menu items are disabled meanwhile).
    bool busy() const { return busy_; }

    // ProgressSink
    void AppendProgress(const std::string& text) override;
    void SetKeypadText(const std::string& text) override;
    void AppendKeypadText(const std::string& text) override;
    void ProcessEvents() override;

    // ProcedureUi
    void SetProgressMaximum(int maximum) override;
    void SetProgressPosition(int position) override;
    void StepProgress() override;
    void FillProgress() override;
    void Repaint() override;
    void SetBusyCursor(bool busy) override;
    void ShowMessage(const std::string& text, const std::string& title, platform::BoxIcon icon) override;
    bool AskYesNo(const std::string& text, const std::string& title) override;
    void ShowDownloadFailedDialog() override;

    // DownloaderView
    void SetFileName(const std::string& text) override;
    void SetFileType(const std::string& text) override;
    std::optional<std::string> ChooseFileToOpen(const platform::FileDialogState& dialog) override;
    void ShowTModeDialog() override;
    void ShowFlashDriveDialog() override;
    void ShowDownloadMode(int mode) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class Busy;
    class CursorPause;

    void BuildToolBar();
    QWidget* BuildBoxes();
    // Runs a command with the buttons and menu items disabled; false (and nothing done) when another
    // command is running.
    template <typename Action> bool RunCommand(Action&& action);
    void SetCommandsEnabled(bool enabled);
    // A timer that fires while a command runs comes back when it has ended.
    bool DeferWhileBusy(QTimer* timer);

    platform::MessageBoxes& boxes_;
    platform::FileDialogs& dialogs_;
    KeyferryFolders folders_;
    std::unique_ptr<downloader::Downloader> downloader_;
    bool oneArgument_ = false;
    bool busy_ = false;
    bool closePending_ = false;
    int cursorDepth_ = 0;

    std::vector<QToolButton*> commandButtons_;
    QMenu* optionsMenu_ = nullptr;
    std::array<QAction*, 3> modeActions_{};
    QAction* launchBootloaderAction_ = nullptr;
    QPlainTextEdit* fileNameBox_ = nullptr;
    QLineEdit* fileTypeEdit_ = nullptr;
    QPlainTextEdit* keypadBox_ = nullptr;
    QPlainTextEdit* progressBox_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QTimer* startupTimer_ = nullptr;
    QTimer* hotPlugTimer_ = nullptr;
    QTimer* tmodeDownloadTimer_ = nullptr;

    FlashDriveDialog* flashDriveDialog_ = nullptr;
    PrgModeDialog* prgModeDialog_ = nullptr;
    DownloadFailedDialog* downloadFailedDialog_ = nullptr;
};

} // namespace keyloom::downloader::forms
