#include "downloader/forms/PrgModeDialog.h"

#include "downloader/app/DialogTexts.h"
#include "downloader/app/Downloader.h"

#include <QLabel>
#include <QPushButton>

namespace keyloom::downloader::forms {

PrgModeDialog::PrgModeDialog(QWidget* parent, downloader::Downloader& downloader,
                             std::function<void()> startDownloadTimer)
    : GuideDialog(parent, "frmTMode", downloader::kTModeTitle), downloader_(downloader),
      startDownloadTimer_(std::move(startDownloadTimer)) {
    connectButton_ = MakeButton(QStringLiteral("btnConnect"), QStringLiteral("Connect via PRG"));
    downloadFileButton_ = MakeButton(QStringLiteral("btnDownloadFile"), QStringLiteral("Download File"));
    notFoundLabel_ = MakeText(QStringLiteral("Not found!"), QStringLiteral("lblNotFound"));
    notFoundLabel_->setWordWrap(false);
    notFoundLabel_->setStyleSheet(QStringLiteral("color: #c0392b; font-weight: bold;"));
    QSizePolicy keepPlace = notFoundLabel_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    notFoundLabel_->setSizePolicy(keepPlace);
    LayOutSteps(downloader::kTModeHeading, downloader::kTModeSteps,
                {"imgSwitchPrg", "prg-switch-prg", "Rear panel switch in the PRG position"},
                {"imgSwitchKeyboard", "prg-switch-keyboard", "Rear panel switch in the keyboard position"},
                {connectButton_, downloadFileButton_, notFoundLabel_});

    connect(connectButton_, &QPushButton::clicked, this, &PrgModeDialog::onConnectClicked);
    connect(downloadFileButton_, &QPushButton::clicked, this, &PrgModeDialog::onDownloadFileClicked);
}

void PrgModeDialog::onShown() {
    connectButton_->setText(QStringLiteral("Connect via PRG"));
    notFoundLabel_->hide();
    downloadFileButton_->setEnabled(false);
}

void PrgModeDialog::onConnectClicked() {
    downloader_.DetectDevice(false);
    const bool found = downloader_.CurrentDevice() == link::DeviceKind::PrgTMode;
    if (found) {
        connectButton_->setText(QStringLiteral("Contacted!"));
        downloadFileButton_->setEnabled(true);
    }
    notFoundLabel_->setVisible(!found);
}

void PrgModeDialog::onDownloadFileClicked() {
    startDownloadTimer_();
    accept();
}

} // namespace keyloom::downloader::forms
