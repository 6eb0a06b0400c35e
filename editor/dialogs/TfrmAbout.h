#pragma once

#include "platform/services/DesktopServices.h"

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace keyloom::editor::dialogs {

// About KeyloomRKxx: name, version, build date and the editor's documents folder with "Explore...".
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    // documentsFolder: the editor's documents folder, asked at every showing.
    TfrmAbout(platform::Launcher& launcher, std::function<std::string()> documentsFolder,
              QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void btnExploreClick();
    void Button1Click();

    platform::Launcher& launcher_;
    std::function<std::string()> documentsFolder_;
    std::string shownFolder_;

    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label4;
    QLabel* Label5;
    QPlainTextEdit* Memo1;
    QPushButton* btnExplore;
    QPushButton* Button1;
};

} // namespace keyloom::editor::dialogs
