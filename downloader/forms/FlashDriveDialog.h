#pragma once

#include "downloader/forms/GuideDialog.h"
#include "platform/services/DesktopServices.h"

#include <filesystem>

class QLabel;
class QPushButton;

namespace keyloom::downloader {
class Downloader;
}

namespace keyloom::downloader::forms {

// "Download via Flash Drive Method": the steps of the flash-drive switch, the folders to copy the
// .bin file by hand, and the copy made for the user.
class FlashDriveDialog final : public GuideDialog {
public:
    FlashDriveDialog(QWidget* parent, downloader::Downloader& downloader, platform::MessageBoxes& boxes,
                     platform::Launcher& launcher, std::filesystem::path macroFiles);

    void onShown() override;
    void onShowFoldersClicked();
    void onCopyBinClicked();

private:
    // Searches the drive; says so when it is missing.
    bool FindQuorixDrive();
    void Warn(const std::string& text);

    downloader::Downloader& downloader_;
    platform::MessageBoxes& boxes_;
    platform::Launcher& launcher_;
    std::filesystem::path macroFiles_;
    QPushButton* showFoldersButton_;
    QLabel* copiedLabel_;
};

} // namespace keyloom::downloader::forms
