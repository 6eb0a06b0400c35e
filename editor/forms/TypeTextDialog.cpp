/*
 * Connects a one-line phrase field to two callbacks that hold the rules. Each change of the text
 * goes through check_, whose answer becomes the status line, and OK goes through ok_, which
 * decides whether the dialog closes. The dialog itself keeps no verdict between the two, so ok_
 * gets the phrase as it stands at that moment.
 */
#include "editor/forms/TypeTextDialog.h"

#include "platform/AccessibleKinds.h"
#include "platform/WidgetNaming.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace keyloom::editor::forms {

using platform::FromUtf8;
using platform::Named;

TypeTextDialog::TypeTextDialog(QWidget* parent, std::function<editor::TypeTextCheck(const QString&)> check,
                               std::function<editor::TypeTextOkResult(const QString&)> ok)
    : QDialog(parent), check_(std::move(check)), ok_(std::move(ok)) {
    setObjectName(FromUtf8(editor::kTypeTextName));
    setWindowTitle(FromUtf8(editor::kTypeTextTitle));
    setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(FromUtf8(editor::kTypeTextPrompt), this);
    layout->addWidget(prompt);
    phrase_ = Named(new QLineEdit(this), "edPhrase", FromUtf8(editor::kPhraseAccessibleName));
    phrase_->setMinimumWidth(380);
    prompt->setBuddy(phrase_);
    layout->addWidget(phrase_);
    status_ = Named(platform::WithKind(new QLabel(this), platform::AccessibleKind::LiveText),
                    "lblTypeTextStatus", FromUtf8(editor::kTypeTextStatusAccessibleName));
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
    // Setting up the empty field emits no textChanged, so the first status and OK state are set by
    // hand. The status label and okButton_ must exist by now.
    ShowCheck();
}

void TypeTextDialog::ShowCheck() {
    const editor::TypeTextCheck check = check_(phrase_->text());
    const QString status = QString::fromStdString(editor::TypeTextStatus(check));
    platform::SetLiveText(status_, status);
    // Said while the phrase is typed, as the line under it changes.
    phrase_->setAccessibleDescription(status);
    status_->setStyleSheet(check.Problem() ? QStringLiteral("color: #b00020;") : QString());
    // OK follows its own rule on the phrase as UTF-32 text; check.Problem() sets only the colour
    // of the status line.
    okButton_->setEnabled(editor::TypeTextOkEnabled(phrase_->text().toStdU32String()));
}

// Replaces QDialog's accept, so pressing OK closes the dialog only when ok_ says so. Otherwise it
// stays open with the phrase untouched.
void TypeTextDialog::accept() {
    const editor::TypeTextOkResult result = ok_(phrase_->text());
    if (result.close) {
        QDialog::accept();
        return;
    }
    // QLineEdit counts in QChar units, so start and length must be in those units too. Without a
    // selection in the result, only the focus goes back to the field.
    if (result.select) phrase_->setSelection(result.select->start, result.select->length);
    phrase_->setFocus();
}

} // namespace keyloom::editor::forms
