#include "viewer/forms/HelpWindow.h"

#include "platform/services/PlatformWords.h"
#include "platform/services/ProgramNames.h"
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
    return QString::fromStdString(platform::ProgramFileName(platform::kScanscopeName));
}

QString HelpText() {
    QString text;
    for (const HelpSection& section : kHelpSections) {
        const QString heading = section.heading ? QString::fromLatin1(section.heading)
                                                : ProgramFileName() + QStringLiteral(" Notes:");
        if (!text.isEmpty()) text += "\n\n";
        text += heading + '\n' + QString(heading.size(), '-') + "\n" + QString::fromLatin1(section.body);
    }
    return text;
}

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
    setWindowTitle(QStringLiteral("About Korvell ") + ProgramFileName());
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

    titleLabel_ = new QLabel("Korvell Scanscope", this);
    titleLabel_->setObjectName("lblTitle");
    titleLabel_->setAccessibleName(titleLabel_->text());
    QFont titleFont = titleLabel_->font();
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    titleLabel_->setFont(titleFont);

    versionLabel_ = new QLabel("Version 1.32", this);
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
    textBox_->setPlainText(HelpText());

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
    layout->addWidget(textBox_, 1);
    layout->addLayout(bottom);
}

void HelpWindow::onCloseClicked() {
    hide();
}

} // namespace keyloom::viewer::forms
