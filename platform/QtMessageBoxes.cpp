#include "platform/QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace keyloom::platform {

namespace {

int ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const std::string& text,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton escape) {
    QMessageBox box(icon, title, QString::fromStdString(text), buttons, parent);
    box.setEscapeButton(escape);
    return box.exec();
}

} // namespace

editor::Answer QtMessageBoxes::Confirm(const std::string& text, editor::ConfirmButtons buttons) {
    const bool withCancel = buttons == editor::ConfirmButtons::YesNoCancel;
    const auto choice = ShowBox(parent_, QMessageBox::Question, QStringLiteral("Confirm"), text,
                                withCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                           : QMessageBox::Yes | QMessageBox::No,
                                withCancel ? QMessageBox::Cancel : QMessageBox::No);
    if (choice == QMessageBox::Yes) return editor::Answer::Yes;
    if (choice == QMessageBox::No) return editor::Answer::No;
    return editor::Answer::Cancel;
}

void QtMessageBoxes::Warn(const std::string& text) {
    ShowBox(parent_, QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtMessageBoxes::ShowMessage(const std::string& text) {
    ShowBox(parent_, QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
            QMessageBox::Ok);
}

void QtMessageBoxes::ShowError(const std::string& text) {
    ShowBox(parent_, QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, QMessageBox::Ok);
}

} // namespace keyloom::platform
