/*
 * Helps the user copy the .bin file to the keypad's flash drive, either by opening both folders or
 * by making the copy. Both buttons first search for the drive and stop with a warning when it is
 * missing. The downloader's FlashDrive object holds the drive found and the path of the last copy,
 * which links the two ways: opening the folders first deletes a copy made earlier.
 */
#include "downloader/forms/TfrmFlashDrive.h"

#include "downloader/app/DialogTexts.h"
#include "downloader/app/Downloader.h"
#include "downloader/forms/Prompts.h"
#include "editor/main/EditorPlatform.h"
#include "platform/PathText.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace keyloom::downloader::forms {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TfrmFlashDrive::TfrmFlashDrive(QWidget* parent, downloader::Downloader& downloader, Prompts& prompts,
                               editor::Launcher& launcher, fs::path macroFiles)
    : GuideDialog(parent, "frmFlashDrive", downloader::kFlashDriveTitle), downloader_(downloader),
      prompts_(prompts), launcher_(launcher), macroFiles_(std::move(macroFiles)) {
    btnShowFolders_ = MakeButton(QStringLiteral("btnShowFolders"), QStringLiteral("Show Folders"));
    QPushButton* btnCopyBin = MakeButton(QStringLiteral("btnCopyBin"), QStringLiteral("Copy Bin for me"));
    lblCopied_ = MakeText({}, QStringLiteral("lblCopied"));
    // LayOutSteps returns the layout it filled, so the result label is added after the buttons.
    LayOutSteps(downloader::kFlashDriveHeading, downloader::kFlashDriveSteps,
                {"imgSwitchDrive", "drive-switch-drive", "Rear panel switch in the flash drive position"},
                {"imgSwitchKeyboard", "drive-switch-keyboard", "Rear panel switch in the keyboard position"},
                {btnShowFolders_, btnCopyBin})
        ->addWidget(lblCopied_);

    connect(btnShowFolders_, &QPushButton::clicked, this, &TfrmFlashDrive::btnShowFoldersClick);
    connect(btnCopyBin, &QPushButton::clicked, this, &TfrmFlashDrive::btnCopyBinClick);
}

// Clears the result of an earlier showing, which would otherwise read as a copy made just now.
void TfrmFlashDrive::FormShow() {
    lblCopied_->clear();
    lblCopied_->hide();
}

void TfrmFlashDrive::Warn(const std::string& text) {
    prompts_.ShowMessage(this, text, downloader::kFlashDriveTitle, MessageIcon::Warning);
}

// Searches anew on each click, since the drive can come or go while the dialog is open. Callers
// use drive() only after this has returned true.
bool TfrmFlashDrive::FindQuorixDrive() {
    if (downloader_.flashDrive().FindQuorixDrive()) return true;
    Warn(downloader::kQuorixNotFound);
    return false;
}

void TfrmFlashDrive::btnShowFoldersClick() {
    if (!FindQuorixDrive()) return;
    link::Pacer& pacer = downloader_.link().pacer();
    // The copy made for the user goes, so that the user's own copy is the one the keypad takes.
    const fs::path& lastCopy = downloader_.flashDrive().lastTarget();
    std::error_code error;
    // The overloads with an error_code report a failure, such as a drive pulled out meanwhile,
    // without throwing out of the click handler.
    if (!lastCopy.empty() && fs::exists(lastCopy, error)) {
        btnShowFolders_->setText(QStringLiteral("Deleting old"));
        // This handler keeps the event loop waiting, so the new caption needs this call to be
        // painted. User input is left out, so a second click cannot enter the handler here.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!fs::remove(lastCopy, error)) {
            Warn("Cannot delete " + lastCopy.string() + ": " + error.message());
        }
        btnShowFolders_->setEnabled(false);
        pacer.Wait(1000ms);
        btnShowFolders_->setText(QStringLiteral("Show Folders"));
        btnShowFolders_->setEnabled(true);
        lblCopied_->hide();
    }
    launcher_.OpenDocument(macroFiles_, editor::LaunchVerb::Open);
    pacer.Wait(500ms);
    // The drive's root opens second, half a second after the folder with the user's files.
    launcher_.OpenDocument(downloader_.flashDrive().drive()->root, editor::LaunchVerb::Open);
}

void TfrmFlashDrive::btnCopyBinClick() {
    if (!FindQuorixDrive()) return;
    const fs::path source = downloader_.filePath();
    downloader::FlashDrive& drive = downloader_.flashDrive();
    // A half-copied or missing file would be taken over when the switch moves back: say so.
    if (source.empty() || !drive.CopyBin(source)) {
        Warn("Copy failed! The file\n" + (source.empty() ? std::string("(none opened)") : source.string()) +
             "\ncould not be copied to the QUORIX drive. Do not move the switch yet:\ncopy the BIN file "
             "with \"Show Folders\" instead.");
        return;
    }
    // Success is reported in the dialog itself rather than in a box, with the file's name without
    // its folder and the name of the drive.
    lblCopied_->setText(
        QStringLiteral("Copied %1 to the QUORIX drive (%2).")
            .arg(platform::ToQString(source.filename()), QString::fromStdString(drive.drive()->name)));
    lblCopied_->show();
}

} // namespace keyloom::downloader::forms
