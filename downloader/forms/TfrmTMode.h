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
class TfrmTMode final : public GuideDialog {
public:
    TfrmTMode(QWidget* parent, downloader::Downloader& downloader, std::function<void()> startDownloadTimer);

    void FormShow() override;
    void btnConnectClick();
    void btnDownloadFileClick();

private:
    downloader::Downloader& downloader_;
    std::function<void()> startDownloadTimer_;
    QPushButton* btnConnect_;
    QPushButton* btnDownloadFile_;
    QLabel* lblNotFound_;
};

} // namespace keyloom::downloader::forms
