/*
 * Guides the user through putting the keypad into PRG/TMode and hands over to the download. The
 * search behind the Connect button has to find the keypad before the download button is enabled,
 * and that button only starts a timer given by the creator and closes the dialog. The download
 * itself therefore runs outside this class.
 */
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
    connectButton_ = MakeButton(QStringLiteral("btnConnect"), QString::fromLatin1(downloader::kTModeConnect));
    downloadFileButton_ =
        MakeButton(QStringLiteral("btnDownloadFile"), QString::fromLatin1(downloader::kTModeDownloadFile));
    notFoundLabel_ = MakeText(QString::fromLatin1(downloader::kTModeNotFound), QStringLiteral("lblNotFound"));
    notFoundLabel_->setWordWrap(false);
    notFoundLabel_->setStyleSheet(QStringLiteral("color: #c0392b; font-weight: bold;"));
    // A hidden widget normally gives up its place in the layout; keeping it stops the dialog from
    // shifting when the label comes and goes.
    QSizePolicy keepPlace = notFoundLabel_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    notFoundLabel_->setSizePolicy(keepPlace);
    LayOutSteps(downloader::kTModeHeading, downloader::kTModeSteps, downloader::kTModePictures[0],
                downloader::kTModePictures[1], {connectButton_, downloadFileButton_, notFoundLabel_});

    connect(connectButton_, &QPushButton::clicked, this, &PrgModeDialog::onConnectClicked);
    connect(downloadFileButton_, &QPushButton::clicked, this, &PrgModeDialog::onDownloadFileClicked);
}

// Puts back the first state, so that a keypad found in an earlier showing does not leave the
// download button enabled.
void PrgModeDialog::onShown() {
    connectButton_->setText(QString::fromLatin1(downloader::kTModeConnect));
    notFoundLabel_->hide();
    downloadFileButton_->setEnabled(false);
}

void PrgModeDialog::onConnectClicked() {
    downloader_.DetectDevice(false);
    // A keypad found in any other mode counts as not found here.
    const bool found = downloader_.CurrentDevice() == link::DeviceKind::PrgTMode;
    if (found) {
        connectButton_->setText(QString::fromLatin1(downloader::kTModeContacted));
        downloadFileButton_->setEnabled(true);
    }
    notFoundLabel_->setVisible(!found);
}

void PrgModeDialog::onDownloadFileClicked() {
    // The timer can fire only once control is back in an event loop, so accept() is reached before
    // the download begins.
    startDownloadTimer_();
    accept();
}

} // namespace keyloom::downloader::forms
