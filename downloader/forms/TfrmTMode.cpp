/*
 * Gates a download on finding a keypad in PRG/TMode. FormShow sets the unsearched state, a connect
 * click that finds the keypad enables the download button, and a download click runs the callback
 * handed in and closes the dialog. The search result is read back from the Downloader, which is
 * held by reference and must outlive the dialog.
 */
#include "downloader/forms/TfrmTMode.h"

#include "downloader/app/DialogTexts.h"
#include "downloader/app/Downloader.h"

#include <QLabel>
#include <QPushButton>

namespace keyloom::downloader::forms {

TfrmTMode::TfrmTMode(QWidget* parent, downloader::Downloader& downloader,
                     std::function<void()> startDownloadTimer)
    : GuideDialog(parent, "frmTMode", downloader::kTModeTitle), downloader_(downloader),
      startDownloadTimer_(std::move(startDownloadTimer)) {
    btnConnect_ = MakeButton(QStringLiteral("btnConnect"), QStringLiteral("Connect via PRG"));
    btnDownloadFile_ = MakeButton(QStringLiteral("btnDownloadFile"), QStringLiteral("Download File"));
    lblNotFound_ = MakeText(QStringLiteral("Not found!"), QStringLiteral("lblNotFound"));
    lblNotFound_->setWordWrap(false);
    lblNotFound_->setStyleSheet(QStringLiteral("color: #c0392b; font-weight: bold;"));
    // A hidden widget normally gives up its place in a layout; keeping it stops the buttons from
    // shifting when the label appears or goes.
    QSizePolicy keepPlace = lblNotFound_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    lblNotFound_->setSizePolicy(keepPlace);
    LayOutSteps(downloader::kTModeHeading, downloader::kTModeSteps,
                {"imgSwitchPrg", "prg-switch-prg", "Rear panel switch in the PRG position"},
                {"imgSwitchKeyboard", "prg-switch-keyboard", "Rear panel switch in the keyboard position"},
                {btnConnect_, btnDownloadFile_, lblNotFound_});

    connect(btnConnect_, &QPushButton::clicked, this, &TfrmTMode::btnConnectClick);
    connect(btnDownloadFile_, &QPushButton::clicked, this, &TfrmTMode::btnDownloadFileClick);
}

void TfrmTMode::FormShow() {
    btnConnect_->setText(QStringLiteral("Connect via PRG"));
    lblNotFound_->hide();
    btnDownloadFile_->setEnabled(false);
}

void TfrmTMode::btnConnectClick() {
    downloader_.DetectDevice(false);
    // No device, a conflict and a keypad in any other mode all count as not found.
    const bool found = downloader_.CurrentDevice() == link::DeviceKind::PrgTMode;
    if (found) {
        btnConnect_->setText(QStringLiteral("Contacted!"));
        btnDownloadFile_->setEnabled(true);
    }
    lblNotFound_->setVisible(!found);
}

void TfrmTMode::btnDownloadFileClick() {
    // The callback must not be empty, since calling an empty std::function throws.
    startDownloadTimer_();
    accept();
}

} // namespace keyloom::downloader::forms
