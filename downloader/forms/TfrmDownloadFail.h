#pragma once

#include "downloader/forms/GuideDialog.h"

namespace keyloom::downloader {
class Downloader;
}

namespace keyloom::downloader::forms {

class Prompts;

// "Download Failed! -- Problems Downloading?": after a failed standard download the user picks the
// switch the keypad has, which sets the download method for the next try.
class TfrmDownloadFail final : public GuideDialog {
public:
    TfrmDownloadFail(QWidget* parent, downloader::Downloader& downloader, Prompts& prompts);

    // Both switch buttons: the download mode is the button's "Tag".
    void btnSwitchClick();

private:
    downloader::Downloader& downloader_;
    Prompts& prompts_;
};

} // namespace keyloom::downloader::forms
