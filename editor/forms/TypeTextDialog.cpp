#include "editor/forms/TypeTextDialog.h"

#include "platform/WidgetNaming.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace keyloom::editor::forms {

using platform::Named;

TypeTextDialog::TypeTextDialog(QWidget* parent, std::function<editor::TypeTextCheck(const QString&)> check,
                               std::function<bool(const QString&)> enter)
    : QDialog(parent), check_(std::move(check)), enter_(std::move(enter)) {
    setObjectName(QStringLiteral("dlgTypeText"));
    setWindowTitle(QStringLiteral("Type Text"));
    setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(QStringLiteral("Text to enter as the codes that type it:"), this);
    layout->addWidget(prompt);
    phrase_ = Named(new QLineEdit(this), "edPhrase", QStringLiteral("Text to type"));
    phrase_->setMinimumWidth(380);
    prompt->setBuddy(phrase_);
    layout->addWidget(phrase_);
    status_ = Named(new QLabel(this), "lblTypeTextStatus", QStringLiteral("Bytes needed and room left"));
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    layout->addWidget(status_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton_ = Named(buttons->button(QDialogButtonBox::Ok), "btnOk", QStringLiteral("OK"));
    Named(buttons->button(QDialogButtonBox::Cancel), "btnCancel", QStringLiteral("Cancel"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TypeTextDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TypeTextDialog::reject);
    connect(phrase_, &QLineEdit::textChanged, this, &TypeTextDialog::ShowCheck);
    ShowCheck();
}

void TypeTextDialog::ShowCheck() {
    const editor::TypeTextCheck check = check_(phrase_->text());
    status_->setText(QString::fromStdString(editor::TypeTextStatus(check)));
    const bool problem = !check.Fits() || !check.untypable.empty();
    status_->setStyleSheet(problem ? QStringLiteral("color: #b00020;") : QString());
    okButton_->setEnabled(!phrase_->text().isEmpty());
}

void TypeTextDialog::accept() {
    if (phrase_->text().isEmpty() || enter_(phrase_->text())) {
        QDialog::accept();
        return;
    }
    // Refused: the phrase stays, with the first character that has no key selected.
    const editor::TypeTextCheck check = check_(phrase_->text());
    const std::u32string phrase = phrase_->text().toStdU32String();
    int at = 0;
    for (const char32_t character : phrase) {
        const int units = character > 0xFFFF ? 2 : 1;
        if (check.untypable.find(character) != std::u32string::npos) {
            phrase_->setSelection(at, units);
            break;
        }
        at += units;
    }
    phrase_->setFocus();
}

} // namespace keyloom::editor::forms
