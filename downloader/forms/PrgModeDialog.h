#pragma once

#include "downloader/forms/GuideDialog.h"

#include <functional>

class QLabel;
class QPushButton;

namespace keyloom::downloader {
class Downloader;
}

namespace keyloom::downloader::forms {

// "Download via PRG/TMode Method": the steps of the PRG switch, a search for the keypad in PRG/TMode
// and the start of the download through the main window's timer.
class PrgModeDialog final : public GuideDialog {
public:
    PrgModeDialog(QWidget* parent, downloader::Downloader& downloader,
                  std::function<void()> startDownloadTimer);

    void onShown() override;
    void onConnectClicked();
    void onDownloadFileClicked();

private:
    downloader::Downloader& downloader_;
    std::function<void()> startDownloadTimer_;
    QPushButton* connectButton_;
    QPushButton* downloadFileButton_;
    QLabel* notFoundLabel_;
};

} // namespace keyloom::downloader::forms
