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
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    // documentsFolder: the editor's documents folder, asked at every showing.
    AboutDialog(platform::Launcher& launcher, std::function<std::string()> documentsFolder,
                QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onShown();
    void onExploreClicked();
    void onOkClicked();

    platform::Launcher& launcher_;
    std::function<std::string()> documentsFolder_;
    std::string shownFolder_;

    QLabel* logo_;
    QLabel* productLabel_;
    QLabel* descriptionLabel_;
    QLabel* versionLabel_;
    QLabel* buildDateLabel_;
    QPlainTextEdit* documentsBox_;
    QPushButton* exploreButton_;
    QPushButton* okButton_;
};

} // namespace keyloom::editor::dialogs
