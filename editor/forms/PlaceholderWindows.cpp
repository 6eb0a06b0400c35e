/*
 * Each public call passes a fixed object name and title to one shared routine, which builds a
 * small dialog, runs it modally and returns once the user has closed it.
 */
#include "editor/forms/PlaceholderWindows.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace keyloom::editor::forms {

void PlaceholderWindows::ShowProperties() {
    Show(QStringLiteral("frmProperties"), QStringLiteral("Keypad Properties"));
}

void PlaceholderWindows::ShowAbout() {
    Show(QStringLiteral("frmAbout"), QStringLiteral("About KeyloomRKxx"));
}

void PlaceholderWindows::ShowShortcut() {
    Show(QStringLiteral("frmShortcut"), QStringLiteral("Shortcut Wizard"));
}

void PlaceholderWindows::Show(const QString& objectName, const QString& title) {
    // The dialog is on the stack and owns the layout, label and button box, so its destructor
    // frees them when this returns. If the parent widget is already gone, parent_ reads as null
    // and the dialog opens without a parent.
    QDialog dialog(parent_);
    dialog.setObjectName(objectName);
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QLabel(title, &dialog);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOk"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    dialog.exec();
}

} // namespace keyloom::editor::forms
