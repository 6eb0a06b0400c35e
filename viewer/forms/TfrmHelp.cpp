/*
 * Builds the help window: logo, title and version at the top, a read-only page of notes in the
 * middle and an OK button below. The notes are put together once, in the constructor, from a table
 * of sections, so the text stays the same for the life of the window. OK only hides the window,
 * which lets the main window show the same object again.
 */
#include "viewer/forms/TfrmHelp.h"

#include "platform/words/PlatformWords.h"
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

struct HelpSection {
    const char* heading; // nullptr: the program's own notes, headed by its file name
    const char* body;
};

// Sections appear in the order of this table. Headings and bodies are read as Latin-1, so other
// characters would come out wrong.
constexpr HelpSection kHelpSections[] = {
    {nullptr,
     "Scanscope shows the codes of the common keys and of the mouse buttons. It must have the input "
     "focus to see them. All columns start in hexadecimal.\n"
     "\n"
     "AT Code: the code exactly as it leaves a keyboard. A standard key sends a one-byte make code when "
     "it goes down (the 'a' key: 1C) and F0 followed by that byte when it comes up (F0 1C). An extended "
     "key makes with E0 and a second byte (keypad Enter: E0 5A) and breaks with E0 F0 and that byte "
     "(E0 F0 5A).\n"
     "\n"
     "Key: the virtual key (\"Win\") code, often the ASCII code of the key, in hexadecimal or decimal.\n"
     "\n"
     "Comments: the character the key types, if it has one; otherwise the key's description and its "
     "VK_ code.\n"
     "\n"
     "Scanscope is an ordinary program: it does not take the keyboard over, so some keys are shown only "
     "in part or not at all: LWin, RWin, PrintScreen, Alt-Tab, Pause."},
    {"Mouse Notes:",
     "Mouse clicks are listed only while the option at the bottom of the window is ON. All five buttons "
     "are reported while the window has the focus. Rest the pointer near the option panels below the "
     "list to keep it still while you click."},
    {"Keyloom Notes:",
     "The commonest fault in a keypad macro is a stuck key: a modifier whose break code is missing, or "
     "a wrong mode. Press and release that key on the ordinary keyboard, or unplug and replug the "
     "keyboards, to free it. A reboot is needed only in extreme cases."},
};

QString ProgramFileName() {
    return QString::fromStdString(platform::ProgramFileName("Scanscope"));
}

// Joins the sections into one plain text, each heading underlined by as many dashes as it has
// characters: "Mouse Notes:" gets 12. The underline lines up only in a fixed-pitch font, which is
// why the memo uses CourierNew().
QString HelpText() {
    QString text;
    for (const HelpSection& section : kHelpSections) {
        const QString heading = section.heading ? QString::fromLatin1(section.heading)
                                                : ProgramFileName() + QStringLiteral(" Notes:");
        // No body ends in a line break, so two of them leave exactly one empty line between
        // sections; the first section gets none.
        if (!text.isEmpty()) text += "\n\n";
        text += heading + '\n' + QString(heading.size(), '-') + "\n" + QString::fromLatin1(section.body);
    }
    return text;
}

QFont CourierNew() {
    QFont font("Courier New");
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(9);
    // QFontInfo describes the font the system really picked, which may be a proportional
    // substitute when Courier New is not installed.
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        // The fallback replaces the whole font object, size included, so the size is set again.
        font.setPointSize(9);
    }
    return font;
}

} // namespace

TfrmHelp::TfrmHelp(QWidget* parent) : QDialog(parent) {
    setObjectName("frmHelp");
    setWindowTitle(QStringLiteral("About Korvell ") + ProgramFileName());
    setAccessibleName(windowTitle());
    // The white background is painted from this window's own palette, set just below.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    resize(392, 442);
    // Closing the main window ends the program even while help is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    imgLogo_ = new QLabel(this);
    imgLogo_->setObjectName("imgLogo");
    imgLogo_->setAccessibleName("Korvell logo");
    imgLogo_->setPixmap(SvgPixmap("logo", 64));

    lblTitle_ = new QLabel("Korvell Scanscope", this);
    lblTitle_->setObjectName("lblTitle");
    lblTitle_->setAccessibleName(lblTitle_->text());
    QFont titleFont = lblTitle_->font();
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    lblTitle_->setFont(titleFont);

    lblVersion_ = new QLabel("Version 1.32", this);
    lblVersion_->setObjectName("lblVersion");
    lblVersion_->setAccessibleName(lblVersion_->text());

    Memo1_ = new QPlainTextEdit(this);
    Memo1_->setObjectName("Memo1");
    Memo1_->setAccessibleName("Notes");
    Memo1_->setReadOnly(true);
    Memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1_->setFont(CourierNew());
    QPalette paleGreen = Memo1_->palette();
    paleGreen.setColor(QPalette::Base, QColor(0xC0, 0xDC, 0xC0));
    paleGreen.setColor(QPalette::Text, Qt::black);
    Memo1_->setPalette(paleGreen);
    Memo1_->setPlainText(HelpText());

    BitBtn1_ = new QPushButton(SvgIcon("ok", 16), "OK", this);
    BitBtn1_->setObjectName("BitBtn1");
    BitBtn1_->setAccessibleName("OK");
    // Enter presses the default button, but only when the key reaches this window: the main
    // window's filter holds keys back while All Codes is selected.
    BitBtn1_->setDefault(true);
    connect(BitBtn1_, &QPushButton::clicked, this, &TfrmHelp::BitBtn1Click);

    auto* titles = new QVBoxLayout;
    titles->addWidget(lblTitle_);
    titles->addWidget(lblVersion_);
    titles->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(imgLogo_);
    top->addSpacing(12);
    top->addLayout(titles, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(BitBtn1_);
    bottom->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // Only the notes have a stretch factor, so they take the extra height when the window grows.
    layout->addWidget(Memo1_, 1);
    layout->addLayout(bottom);
}

// Hiding keeps the object alive; the main window holds a pointer to it and calls show() on it
// again.
void TfrmHelp::BitBtn1Click() {
    hide();
}

} // namespace keyloom::viewer::forms
