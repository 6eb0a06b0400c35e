/*
 * Guides the user through the flash-drive download and offers two ways to bring the file over:
 * opening both folders for a copy by hand, or copying the opened file directly. Both buttons first
 * search for the drive and stop with a warning when it is not found. The base class lays out the
 * steps, and a label below them reports a finished copy until the dialog is shown again or the
 * folders are opened after such a copy.
 */
#include "downloader/forms/FlashDriveDialog.h"

#include "downloader/app/DialogTexts.h"
#include "downloader/app/Downloader.h"
#include "platform/PathText.h"
#include "platform/services/DesktopServices.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace keyloom::downloader::forms {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

FlashDriveDialog::FlashDriveDialog(QWidget* parent, downloader::Downloader& downloader,
                                   platform::MessageBoxes& boxes, platform::Launcher& launcher,
                                   fs::path macroFiles)
    : GuideDialog(parent, "frmFlashDrive", downloader::kFlashDriveTitle), downloader_(downloader),
      boxes_(boxes), launcher_(launcher), macroFiles_(std::move(macroFiles)) {
    showFoldersButton_ = MakeButton(QStringLiteral("btnShowFolders"), QStringLiteral("Show Folders"));
    QPushButton* btnCopyBin = MakeButton(QStringLiteral("btnCopyBin"), QStringLiteral("Copy Bin for me"));
    copiedLabel_ = MakeText({}, QStringLiteral("lblCopied"));
    // LayOutSteps returns the dialog's own layout, so the label lands below the row of buttons.
    LayOutSteps(downloader::kFlashDriveHeading, downloader::kFlashDriveSteps,
                downloader::kFlashDrivePictures[0], downloader::kFlashDrivePictures[1],
                {showFoldersButton_, btnCopyBin})
        ->addWidget(copiedLabel_);

    connect(showFoldersButton_, &QPushButton::clicked, this, &FlashDriveDialog::onShowFoldersClicked);
    connect(btnCopyBin, &QPushButton::clicked, this, &FlashDriveDialog::onCopyBinClicked);
}

// A hidden label takes no room in the layout, so the dialog opens without a gap and grows when a
// copy is reported.
void FlashDriveDialog::onShown() {
    copiedLabel_->clear();
    copiedLabel_->hide();
}

void FlashDriveDialog::Warn(const std::string& text) {
    boxes_.Show(text, std::string(downloader::kFlashDriveTitle), platform::BoxIcon::Warning);
}

// A true result is what lets the callers below dereference drive().
bool FlashDriveDialog::FindQuorixDrive() {
    if (downloader_.flashDrive().FindQuorixDrive()) return true;
    Warn(downloader::kQuorixNotFound);
    return false;
}

void FlashDriveDialog::onShowFoldersClicked() {
    if (!FindQuorixDrive()) return;
    link::Pacer& pacer = downloader_.link().pacer();
    // The copy made for the user goes, so that the user's own copy is the one the keypad takes.
    const fs::path lastCopy = downloader_.flashDrive().LastCopy();
    std::error_code error;
    if (!lastCopy.empty()) {
        showFoldersButton_->setText(QStringLiteral("Deleting old"));
        // Paints the new caption before the delete, which may block. Clicks stay queued meanwhile.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // With the error_code form a failed delete ends in a warning, not an exception, and the
        // folders are opened all the same.
        if (!fs::remove(lastCopy, error)) {
            Warn("Cannot delete " + lastCopy.string() + ": " + error.message());
        }
        // The wait may handle window events, so a disabled button keeps a second click from
        // entering this method again.
        showFoldersButton_->setEnabled(false);
        pacer.Wait(1000ms);
        showFoldersButton_->setText(QStringLiteral("Show Folders"));
        showFoldersButton_->setEnabled(true);
        // The label spoke of the copy that was just to be deleted.
        copiedLabel_->hide();
    }
    launcher_.OpenDocument(macroFiles_, platform::LaunchVerb::Open);
    pacer.Wait(500ms);
    launcher_.OpenDocument(downloader_.flashDrive().drive()->root, platform::LaunchVerb::Open);
}

void FlashDriveDialog::onCopyBinClicked() {
    if (!FindQuorixDrive()) return;
    const fs::path source = downloader_.filePath();
    downloader::FlashDrive& drive = downloader_.flashDrive();
    // A half-copied or missing file would be taken over when the switch moves back: say so.
    std::string reason = "no file was opened";
    // An empty source ends the test before CopyBin runs, so reason keeps its first text, "no file
    // was opened". Otherwise CopyBin has the chance to replace it.
    if (source.empty() || !drive.CopyBin(source, &reason)) {
        Warn("Copy failed! The file\n" + (source.empty() ? std::string("(none opened)") : source.string()) +
             "\ncould not be copied to the QUORIX drive: " + reason +
             ".\nDo not move the switch yet:\ncopy the BIN file with \"Show Folders\" instead.");
        return;
    }
    copiedLabel_->setText(
        QStringLiteral("Copied %1 to the QUORIX drive (%2).")
            .arg(platform::ToQString(source.filename()), QString::fromStdString(drive.drive()->name)));
    copiedLabel_->show();
}

} // namespace keyloom::downloader::forms
