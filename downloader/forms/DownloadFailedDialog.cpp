#include "downloader/forms/DownloadFailedDialog.h"

#include "downloader/app/DialogTexts.h"
#include "downloader/app/Downloader.h"
#include "downloader/forms/ReportErrors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace keyloom::downloader::forms {

namespace {

struct SwitchChoice {
    const char* button;
    const char* caption;
    const char* picture;
    const char* pictureName;
    const char* description;
    int mode;
};

constexpr SwitchChoice kChoices[] = {
    {"btnPrgSwitch", "My keypad has this PRG switch", "imgPrgSwitch", "prg-switch-keyboard",
     "Rear panel switch with a PRG position", downloader::kPrgTModeMode},
    {"btnDriveSwitch", "My keypad has this Flash Drive switch", "imgDriveSwitch", "drive-switch-keyboard",
     "Rear panel switch with a flash drive position", downloader::kFlashDriveMode},
};

} // namespace

DownloadFailedDialog::DownloadFailedDialog(QWidget* parent, downloader::Downloader& downloader,
                                           platform::MessageBoxes& boxes)
    : GuideDialog(parent, "frmDownloadFail", downloader::kDownloadFailTitle), downloader_(downloader),
      boxes_(boxes) {
    auto* choices = new QGridLayout;
    choices->setHorizontalSpacing(24);
    int column = 0;
    for (const SwitchChoice& choice : kChoices) {
        choices->addWidget(MakePicture(QString::fromLatin1(choice.picture),
                                       QString::fromLatin1(choice.pictureName),
                                       QString::fromLatin1(choice.description)),
                           0, column);
        QPushButton* button =
            MakeButton(QString::fromLatin1(choice.button), QString::fromLatin1(choice.caption));
        button->setProperty("Tag", choice.mode);
        connect(button, &QPushButton::clicked, this, &DownloadFailedDialog::onSwitchClicked);
        choices->addWidget(button, 1, column);
        ++column;
    }

    QPushButton* btnCancel = MakeButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(downloader::kDownloadFailHeading));
    layout->addWidget(
        MakeText(QString::fromStdString(downloader::kDownloadFailText), QStringLiteral("lblText")));
    layout->addSpacing(6);
    layout->addLayout(choices);
    layout->addSpacing(6);
    layout->addWidget(
        MakeText(QString::fromStdString(downloader::kDownloadFailNote), QStringLiteral("lblNote")));
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void DownloadFailedDialog::onSwitchClicked() {
    const int mode = sender()->property("Tag").toInt();
    RunReportingErrors(boxes_, [&] { downloader_.ChooseSwitchMethod(mode); });
    accept();
}

} // namespace keyloom::downloader::forms
