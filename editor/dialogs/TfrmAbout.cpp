/*
 * Shows the product's texts, build date and documents folder, and can open that folder. The
 * constructor sets the fixed texts; FormShow fills in the date and folder at each showing. The
 * folder is kept in shownFolder_, which ties the displayed text to what the Explore button opens.
 */
#include "editor/dialogs/TfrmAbout.h"

#include "editor/dialogs/Pictures.h"
#include "editor/dialogs/WidgetNaming.h"
#include "editor/tools/AboutTexts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace keyloom::editor::dialogs {

namespace {

// The text can be selected with the mouse, so the user can copy the version, for example.
QLabel* TextLabel(const char* name, std::string_view text) {
    auto* label = Named(new QLabel(FromUtf8(text)), name, FromUtf8(text));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

// The folder comes as a function because it may change between showings of the same dialog. The
// launcher is kept by reference and must outlive it. As the title bar has no close button, OK and
// Escape close the window.
TfrmAbout::TfrmAbout(platform::Launcher& launcher, std::function<std::string()> documentsFolder,
                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), launcher_(launcher),
      documentsFolder_(std::move(documentsFolder)) {
    setObjectName("TfrmAbout");
    setWindowTitle(FromUtf8(tools::kAboutCaption));
    setAccessibleName(FromUtf8(tools::kAboutCaption));
    setFixedSize(389, 314);
    setModal(true);

    Image1 = Named(new QLabel, "Image1", "Korvell logo");
    Image1->setPixmap(KorvellLogo(QSize(72, 72)));
    Image1->setFixedSize(72, 72);
    Label1 = TextLabel("Label1", tools::kAboutProduct);
    // Starts from the label's own font, so only the size changes and the family stays.
    QFont big = Label1->font();
    big.setPointSize(14);
    Label1->setFont(big);
    Label2 = TextLabel("Label2", tools::kAboutDescription);
    Label2->setWordWrap(true);
    Label4 = TextLabel("Label4", tools::kAboutVersion);
    // Stays empty until FormShow sets the date.
    Label5 = Named(new QLabel, "Label5", "Build date");
    Memo1 = Named(new QPlainTextEdit, "Memo1", "Documents Area");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Room for two lines plus 16 pixels for frame and margins: a line spacing of 15 gives 46. With
    // wrapping off, a long folder path stays on one line and does not push the other out of view.
    Memo1->setFixedHeight(Memo1->fontMetrics().lineSpacing() * 2 + 16);
    btnExplore =
        Named(new QPushButton(FromUtf8(tools::kAboutExplore)), "btnExplore", FromUtf8(tools::kAboutExplore));
    Button1 = Named(new QPushButton("OK"), "Button1", "OK");
    Button1->setDefault(true);

    auto* heading = new QGridLayout;
    heading->setHorizontalSpacing(14);
    heading->addWidget(Image1, 0, 0, 3, 1, Qt::AlignTop);
    heading->addWidget(Label1, 0, 1);
    heading->addWidget(Label2, 1, 1);
    heading->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnExplore);
    buttons->addStretch();
    buttons->addWidget(Button1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addLayout(heading);
    layout->addSpacing(8);
    layout->addWidget(Label4);
    layout->addWidget(Label5);
    layout->addStretch();
    layout->addWidget(Memo1);
    layout->addLayout(buttons);

    connect(btnExplore, &QPushButton::clicked, this, &TfrmAbout::btnExploreClick);
    connect(Button1, &QPushButton::clicked, this, &TfrmAbout::Button1Click);
}

void TfrmAbout::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TfrmAbout::FormShow() {
    Label5->setText(FromUtf8(tools::BuildDate()));
    // An empty std::function throws when called, so without one the folder is an empty string.
    shownFolder_ = documentsFolder_ ? documentsFolder_() : std::string();
    // The memo shows the CR LF text as its two lines.
    Memo1->setPlainText(QString::fromStdString(tools::DocumentsAreaText(shownFolder_)).replace("\r\n", "\n"));
}

void TfrmAbout::btnExploreClick() {
    // Opens the folder read at the last showing and does not ask for it again, so it matches the
    // text on display even if the folder has changed since.
    launcher_.OpenDocument(shownFolder_, platform::LaunchVerb::Open);
}

void TfrmAbout::Button1Click() {
    accept();
}

} // namespace keyloom::editor::dialogs
