#pragma once

#include "editor/main/TypeTextRules.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace keyloom::editor::forms {

// Asks for the phrase that Type Text enters. While the phrase is typed it shows the bytes it needs, the
// room left and the characters no key types; a phrase the entry refuses stays in the field, with its
// first such character selected, for the user to mend.
class TypeTextDialog : public QDialog {
    Q_OBJECT

public:
    // check tells what the phrase would need; ok is the entry's answer to OK.
    TypeTextDialog(QWidget* parent, std::function<editor::TypeTextCheck(const QString&)> check,
                   std::function<editor::TypeTextOkResult(const QString&)> ok);

    QLineEdit* phraseEdit() const { return phrase_; }

    void accept() override;

private:
    void ShowCheck();

    std::function<editor::TypeTextCheck(const QString&)> check_;
    std::function<editor::TypeTextOkResult(const QString&)> ok_;
    QLineEdit* phrase_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

} // namespace keyloom::editor::forms
