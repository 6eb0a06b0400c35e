/*
 * Lays out a white dialog with the logo, program name and version above a read-only box of notes
 * and an OK button. The constructor does nearly all the work: it takes the wording once from the
 * shared help functions and constants, and the controls get the dialog as their parent, so Qt
 * deletes them with it. OK just hides the dialog, so the same object can be shown again.
 */
#include "viewer/forms/HelpWindow.h"

#include "viewer/ViewerWindow.h"
#include "viewer/forms/SvgIcon.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace keyloom::viewer::forms {
namespace {

// QFontInfo describes the font the system really supplies, which may be a substitute if Courier
// New is not installed. If that one is not fixed-pitch, the system's own fixed font is taken, and
// the size is set again because that font brings its own. A fixed pitch keeps the dashes under a
// heading as wide as the heading.
QFont CourierNew() {
    QFont font("Courier New");
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(9);
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(9);
    }
    return font;
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmHelp");
    setWindowTitle(QString::fromStdString(HelpTitle()));
    setAccessibleName(windowTitle());
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    resize(392, 442);
    // Closing the main window ends the program even while help is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    logo_ = new QLabel(this);
    logo_->setObjectName("imgLogo");
    logo_->setAccessibleName("Korvell logo");
    logo_->setPixmap(SvgPixmap("logo", 64));

    // A string_view need not end in a null character, so its length is passed along with the
    // pointer.
    titleLabel_ = new QLabel(QString::fromLatin1(kHelpProgram.data(), kHelpProgram.size()), this);
    titleLabel_->setObjectName("lblTitle");
    titleLabel_->setAccessibleName(titleLabel_->text());
    QFont titleFont = titleLabel_->font();
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    titleLabel_->setFont(titleFont);

    versionLabel_ = new QLabel(QString::fromLatin1(kHelpVersion.data(), kHelpVersion.size()), this);
    versionLabel_->setObjectName("lblVersion");
    versionLabel_->setAccessibleName(versionLabel_->text());

    textBox_ = new QPlainTextEdit(this);
    textBox_->setObjectName("Memo1");
    textBox_->setAccessibleName("Notes");
    textBox_->setReadOnly(true);
    textBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textBox_->setFont(CourierNew());
    QPalette paleGreen = textBox_->palette();
    paleGreen.setColor(QPalette::Base, QColor(0xC0, 0xDC, 0xC0));
    paleGreen.setColor(QPalette::Text, Qt::black);
    textBox_->setPalette(paleGreen);
    textBox_->setPlainText(QString::fromStdString(HelpText()));

    closeButton_ = new QPushButton(SvgIcon("ok", 16), "OK", this);
    closeButton_->setObjectName("BitBtn1");
    closeButton_->setAccessibleName("OK");
    closeButton_->setDefault(true);
    connect(closeButton_, &QPushButton::clicked, this, &HelpWindow::onCloseClicked);

    auto* titles = new QVBoxLayout;
    titles->addWidget(titleLabel_);
    titles->addWidget(versionLabel_);
    titles->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(logo_);
    top->addSpacing(12);
    top->addLayout(titles, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(closeButton_);
    bottom->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // The stretch of 1 gives the notes the spare height when the dialog is enlarged.
    layout->addWidget(textBox_, 1);
    layout->addLayout(bottom);
}

void HelpWindow::onCloseClicked() {
    hide();
}

} // namespace keyloom::viewer::forms
