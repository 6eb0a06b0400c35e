#pragma once

#include "downloader/forms/GuideDialog.h"

#include <filesystem>

class QLabel;
class QPushButton;

namespace keyloom::downloader {
class Downloader;
}
namespace keyloom::editor {
class Launcher;
}

namespace keyloom::downloader::forms {

class Prompts;

// "Download via Flash Drive Method": the steps of the flash-drive switch, the folders to copy the
// .bin file by hand, and the copy made for the user.
class TfrmFlashDrive final : public GuideDialog {
public:
    TfrmFlashDrive(QWidget* parent, downloader::Downloader& downloader, Prompts& prompts,
                   editor::Launcher& launcher, std::filesystem::path macroFiles);

    void FormShow() override;
    void btnShowFoldersClick();
    void btnCopyBinClick();

private:
    // Searches the drive; says so when it is missing.
    bool FindQuorixDrive();
    void Warn(const std::string& text);

    downloader::Downloader& downloader_;
    Prompts& prompts_;
    editor::Launcher& launcher_;
    std::filesystem::path macroFiles_;
    QPushButton* btnShowFolders_;
    QLabel* lblCopied_;
};

} // namespace keyloom::downloader::forms
