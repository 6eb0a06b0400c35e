#include "platform/QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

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
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No, parent_);
    // Escape or the window's close button must not answer No, which would discard the user's work;
    // with Yes and No shown, a hidden Cancel takes them.
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    if (buttons == editor::ConfirmButtons::YesNo) cancel->hide();
    box.setEscapeButton(cancel);
    const auto choice = box.exec();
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
