/*
 * Shows the product texts, the build date and the documents folder in a modal dialog of fixed
 * size. The constructor builds the widgets and sets the texts that stay the same; onShown, called
 * from showEvent, fills in the date and the folder at each showing. The folder is kept in
 * shownFolder_, so the Explore button opens the one the box displays.
 */
#include "editor/dialogs/AboutDialog.h"

#include "editor/dialogs/Pictures.h"
#include "editor/tools/AboutTexts.h"
#include "platform/WidgetNaming.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace keyloom::editor::dialogs {

using platform::FromUtf8;
using platform::Named;

namespace {

// The text serves both as the visible caption and as the last argument of Named. Mouse selection
// lets the user copy it.
QLabel* TextLabel(const char* name, std::string_view text) {
    auto* label = Named(new QLabel(FromUtf8(text)), name, FromUtf8(text));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

// CustomizeWindowHint drops the default title bar buttons, so only the title is asked for. The
// launcher is kept by reference and must outlive the dialog.
AboutDialog::AboutDialog(platform::Launcher& launcher, std::function<std::string()> documentsFolder,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), launcher_(launcher),
      documentsFolder_(std::move(documentsFolder)) {
    setObjectName("TfrmAbout");
    setWindowTitle(FromUtf8(tools::kAboutCaption));
    setAccessibleName(FromUtf8(tools::kAboutCaption));
    setFixedSize(389, 314);
    setModal(true);

    // The widgets are created without a parent; they become children of the dialog, which then
    // deletes them, once their layouts join the one set on it below.
    logo_ = Named(new QLabel, "Image1", "Korvell logo");
    logo_->setPixmap(KorvellLogo(QSize(72, 72)));
    logo_->setFixedSize(72, 72);
    productLabel_ = TextLabel("Label1", tools::kAboutProduct);
    QFont big = productLabel_->font();
    big.setPointSize(14);
    productLabel_->setFont(big);
    descriptionLabel_ = TextLabel("Label2", tools::kAboutDescription);
    descriptionLabel_->setWordWrap(true);
    versionLabel_ = TextLabel("Label4", tools::kAboutVersion);
    buildDateLabel_ = Named(new QLabel, "Label5", "Build date");
    documentsBox_ = Named(new QPlainTextEdit, "Memo1", "Documents Area");
    documentsBox_->setReadOnly(true);
    documentsBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // It takes the height the texts leave, so that no gap opens between them.
    documentsBox_->setMinimumHeight(documentsBox_->fontMetrics().lineSpacing() * 2 + 16);
    exploreButton_ =
        Named(new QPushButton(FromUtf8(tools::kAboutExplore)), "btnExplore", FromUtf8(tools::kAboutExplore));
    okButton_ = Named(new QPushButton("OK"), "Button1", "OK");
    // Enter presses OK.
    okButton_->setDefault(true);

    auto* heading = new QGridLayout;
    heading->setHorizontalSpacing(14);
    // The logo spans three rows of the first column, so the product and description lines stand
    // beside it.
    heading->addWidget(logo_, 0, 0, 3, 1, Qt::AlignTop);
    heading->addWidget(productLabel_, 0, 1);
    heading->addWidget(descriptionLabel_, 1, 1);
    heading->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exploreButton_);
    buttons->addStretch();
    buttons->addWidget(okButton_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addLayout(heading);
    layout->addSpacing(8);
    layout->addWidget(versionLabel_);
    layout->addWidget(buildDateLabel_);
    layout->addSpacing(8);
    // Stretch 1 gives this box the spare height.
    layout->addWidget(documentsBox_, 1);
    layout->addLayout(buttons);

    connect(exploreButton_, &QPushButton::clicked, this, &AboutDialog::onExploreClicked);
    connect(okButton_, &QPushButton::clicked, this, &AboutDialog::onOkClicked);
}

void AboutDialog::showEvent(QShowEvent* event) {
    // Runs before the base class handles the event, so the texts are already in place.
    onShown();
    QDialog::showEvent(event);
}

void AboutDialog::onShown() {
    buildDateLabel_->setText(FromUtf8(tools::BuildDate()));
    // An empty function counts as an empty folder name; calling it would throw.
    shownFolder_ = documentsFolder_ ? documentsFolder_() : std::string();
    // The memo shows the CR LF text as its two lines.
    documentsBox_->setPlainText(
        QString::fromStdString(tools::DocumentsAreaText(shownFolder_)).replace("\r\n", "\n"));
}

void AboutDialog::onExploreClicked() {
    // Uses the folder from the last showing and does not ask for it again.
    launcher_.OpenDocument(shownFolder_, platform::LaunchVerb::Open);
}

void AboutDialog::onOkClicked() {
    accept();
}

} // namespace keyloom::editor::dialogs
