/*
 * Shows the core's notices and questions as modal Qt boxes. Show goes through ShowBox, while Ask
 * builds its own box because it needs a separate button for Escape. Both convert the text with
 * ShownText, look up the owner with OwnerWindow at the moment of showing, and block in exec until
 * the user answers.
 */
#include "platform/QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace keyloom::platform {

namespace {

QMessageBox::Icon IconOf(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::Information:
        return QMessageBox::Information;
    case BoxIcon::Warning:
        return QMessageBox::Warning;
    case BoxIcon::Question:
        return QMessageBox::Question;
    case BoxIcon::Error:
        return QMessageBox::Critical;
    case BoxIcon::None:
        // None and a value outside the enum both end up with no icon.
        break;
    }
    return QMessageBox::NoIcon;
}

int ShowBox(QWidget* parent, BoxIcon icon, const std::string& title, const std::string& text,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton escape) {
    const QString shownTitle =
        title.empty() ? QApplication::applicationDisplayName() : QString::fromStdString(title);
    QMessageBox box(IconOf(icon), shownTitle, ShownText(text), buttons, OwnerWindow(parent));
    // Texts carry paths and file contents: as rich text a name like <img src="/dev/zero"> would be
    // loaded.
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(escape);
    return box.exec();
}

} // namespace

QString ShownText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    // The pair goes first: replacing a lone "\r" first would turn "a\r\nb" into "a\n\nb", with an
    // empty line between.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QWidget* OwnerWindow(QWidget* preferred) {
    // An open modal dialog goes before preferred, since it blocks the windows beneath it and the
    // box has to lie above it.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    // The callers pass a QPointer, which turns null once its window is destroyed; the active
    // window then takes over.
    return preferred ? preferred : QApplication::activeWindow();
}

void QtMessageBoxes::Show(const std::string& text, const std::string& title, BoxIcon icon) {
    ShowBox(parent_, icon, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

Answer QtMessageBoxes::Ask(const std::string& text, const std::string& title, ConfirmButtons buttons) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(title), ShownText(text),
                    QMessageBox::Yes | QMessageBox::No, OwnerWindow(parent_));
    // A question can quote paths too, so it needs plain text as in ShowBox.
    box.setTextFormat(Qt::PlainText);
    // With Yes and No shown, a hidden Cancel takes Escape and the close button, so that they never
    // answer No.
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    if (buttons == ConfirmButtons::YesNo) cancel->hide();
    box.setEscapeButton(cancel);
    const auto choice = box.exec();
    if (choice == QMessageBox::Yes) return Answer::Yes;
    if (choice == QMessageBox::No) return Answer::No;
    return Answer::Cancel;
}

} // namespace keyloom::platform
