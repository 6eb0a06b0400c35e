#include "platform/QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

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
        break;
    }
    return QMessageBox::NoIcon;
}

int ShowBox(QWidget* parent, BoxIcon icon, const std::string& title, const std::string& text,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton escape) {
    const QString shownTitle =
        title.empty() ? QApplication::applicationDisplayName() : QString::fromStdString(title);
    QMessageBox box(IconOf(icon), shownTitle, ShownText(text), buttons, OwnerWindow(parent));
    box.setEscapeButton(escape);
    return box.exec();
}

} // namespace

QString ShownText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QWidget* OwnerWindow(QWidget* preferred) {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return preferred ? preferred : QApplication::activeWindow();
}

void QtMessageBoxes::Show(const std::string& text, const std::string& title, BoxIcon icon) {
    ShowBox(parent_, icon, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

Answer QtMessageBoxes::Ask(const std::string& text, const std::string& title, ConfirmButtons buttons) {
    const bool withCancel = buttons == ConfirmButtons::YesNoCancel;
    const auto choice = ShowBox(parent_, BoxIcon::Question, title, text,
                                withCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                           : QMessageBox::Yes | QMessageBox::No,
                                withCancel ? QMessageBox::Cancel : QMessageBox::No);
    if (choice == QMessageBox::Yes) return Answer::Yes;
    if (choice == QMessageBox::No) return Answer::No;
    return Answer::Cancel;
}

} // namespace keyloom::platform
