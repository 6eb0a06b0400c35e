#pragma once

#include "downloader/forms/GuideDialog.h"
#include "platform/services/DesktopServices.h"

namespace keyloom::downloader {
class Downloader;
}

namespace keyloom::downloader::forms {

// "Download Failed! -- Problems Downloading?": after a failed standard download the user picks the
// switch the keypad has, which sets the download method for the next try.
class DownloadFailedDialog final : public GuideDialog {
public:
    DownloadFailedDialog(QWidget* parent, downloader::Downloader& downloader, platform::MessageBoxes& boxes);

    // Both switch buttons: the download mode is the button's "Tag".
    void onSwitchClicked();

private:
    downloader::Downloader& downloader_;
    platform::MessageBoxes& boxes_;
};

} // namespace keyloom::downloader::forms
