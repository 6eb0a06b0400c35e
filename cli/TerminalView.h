#pragma once

#include "cli/Cli.h"
#include "downloader/app/DownloaderView.h"

#include <functional>
#include <string>
#include <vector>

namespace keyloom::cli {

// The downloader's window on a terminal: the Progress and Keypad texts as lines on the output
// (without the blank lines their "\r\n" make), a progress bar on the error stream when that is a
// terminal, messages as lines, questions answered by --yes or a prompt, and the guiding dialogs as
// their steps. It keeps what went wrong, for the one-line reason of a failed command.
class TerminalView final : public downloader::DownloaderView {
public:
    TerminalView(Streams& io, bool yes);
    ~TerminalView() override;

    // ProgressSink
    void AppendProgress(const std::string& text) override;
    void SetKeypadText(const std::string& text) override;
    void AppendKeypadText(const std::string& text) override;
    void AppendFileLine(const std::string& line) override;

    // ProcedureUi
    void SetProgressMaximum(int maximum) override;
    void SetProgressPosition(int position) override;
    void StepProgress() override { SetProgressPosition(position_ + 1); }
    void FillProgress() override { SetProgressPosition(maximum_); }
    void Repaint() override;
    void SetBusyCursor(bool) override {}
    void ShowMessage(const std::string& text, const std::string& title, platform::BoxIcon icon) override;
    bool AskYesNo(const std::string& text, const std::string& title) override;
    void ShowDownloadFailedDialog() override;

    // DownloaderView
    void SetFileName(const std::string&) override {}
    void SetFileType(const std::string&) override {}
    std::optional<std::string> ChooseFileToOpen(const platform::FileDialogState&) override { return {}; }
    void ShowTModeDialog() override;
    void ShowFlashDriveDialog() override;
    void ShowDownloadMode(int) override {}

    // What the dialogs do on a terminal, given by the command (they need the downloader).
    std::function<void()> onTModeDialog;
    std::function<void()> onFlashDriveDialog;

    // Prints a line of the tool's own.
    void Say(const std::string& line);
    // Records why the command cannot go on, unless a reason is known already.
    void Problem(const std::string& reason);
    // The reason to give for a failed command: the first problem of the tool's own, else the reason
    // the command's result carries, else fallback.
    std::string Reason(const std::string& resultReason, const std::string& fallback) const;
    // Ends the last line and removes the progress bar.
    void Finish();

private:
    void Feed(const std::string& text, bool holdLastLine = false);
    void EmitLine(const std::string& line);
    void DrawBar();
    void ClearBar();

    Streams& io_;
    bool yes_;
    std::string line_;
    std::string keypad_; // what the Keypad box holds
    int maximum_ = 0;
    int position_ = 0;
    bool barShown_ = false;
    std::string problem_;
};

} // namespace keyloom::cli
