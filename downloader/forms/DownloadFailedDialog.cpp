/*
 * Offers one picture and button for each entry of kSwitchChoices and passes the chosen mode on to
 * the Downloader. The mode travels as a property of the button, so one slot serves them all.
 * Choosing ends the dialog as accepted and Cancel as rejected; neither starts a download here.
 */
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

DownloadFailedDialog::DownloadFailedDialog(QWidget* parent, downloader::Downloader& downloader,
                                           platform::MessageBoxes& boxes)
    : GuideDialog(parent, "frmDownloadFail", downloader::kDownloadFailTitle), downloader_(downloader),
      boxes_(boxes) {
    auto* choices = new QGridLayout;
    choices->setHorizontalSpacing(24);
    int column = 0;
    // Each choice takes a column of its own, with the picture in row 0 and its button below in row
    // 1.
    for (const downloader::SwitchChoice& choice : downloader::kSwitchChoices) {
        choices->addWidget(MakePicture(QString::fromLatin1(choice.picture.name),
                                       QString::fromLatin1(choice.picture.file),
                                       QString::fromLatin1(choice.picture.description)),
                           0, column);
        QPushButton* button =
            MakeButton(QString::fromLatin1(choice.button), QString::fromLatin1(choice.caption));
        // onSwitchClicked reads the mode back under this same property name; a different spelling
        // there would yield 0.
        button->setProperty("Tag", choice.mode);
        connect(button, &QPushButton::clicked, this, &DownloadFailedDialog::onSwitchClicked);
        choices->addWidget(button, 1, column);
        ++column;
    }

    QPushButton* btnCancel =
        MakeButton(QStringLiteral("btnCancel"), QString::fromLatin1(downloader::kDownloadFailCancel));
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
    // Ties the window to the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Must be reached through a button's clicked signal, since sender() is null in a direct call. The
// dialog closes whatever RunReportingErrors returns.
void DownloadFailedDialog::onSwitchClicked() {
    const int mode = sender()->property("Tag").toInt();
    RunReportingErrors(boxes_, [&] { downloader_.ChooseSwitchMethod(mode); });
    accept();
}

} // namespace keyloom::downloader::forms
