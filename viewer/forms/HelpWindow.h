#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace keyloom::viewer::forms {

// The help window: the maker's logo, name and version, and notes on reading the codes. Shown without
// blocking the main window; OK hides it until it is asked for again.
class HelpWindow final : public QDialog {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    void onCloseClicked();

private:
    QLabel* logo_;
    QLabel* titleLabel_;
    QLabel* versionLabel_;
    QPlainTextEdit* textBox_;
    QPushButton* closeButton_;
};

} // namespace keyloom::viewer::forms
