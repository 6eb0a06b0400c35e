#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace keyloom::viewer::forms {

// The help window: the maker's logo, name and version, and notes on reading the codes. Shown without
// blocking the main window; OK hides it until it is asked for again.
class TfrmHelp final : public QDialog {
    Q_OBJECT

public:
    explicit TfrmHelp(QWidget* parent = nullptr);

    void BitBtn1Click();

private:
    QLabel* imgLogo_;
    QLabel* lblTitle_;
    QLabel* lblVersion_;
    QPlainTextEdit* Memo1_;
    QPushButton* BitBtn1_;
};

} // namespace keyloom::viewer::forms
