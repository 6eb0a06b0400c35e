#pragma once

#include "editor/tools/HotKey.h"
#include "editor/tools/ShortcutMaker.h"
#include "platform/services/DesktopServices.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QKeyEvent;
class QPlainTextEdit;
class QPushButton;

namespace keyloom::editor::dialogs {

// The Shortcut Wizard: a desktop shortcut to a CKD file (downloaded by Keyferry) or to any other file,
// with a hot key. Made once and reused; every showing empties the target and the shortcut box.
class ShortcutWizard : public QDialog {
    Q_OBJECT
public:
    // openDialogFolder: where the editor's Open dialog starts; OpenDialog1 starts there too.
    ShortcutWizard(platform::MessageBoxes& boxes, platform::FileDialogs& dialogs,
                   tools::ShortcutWriter& writer, tools::ShortcutPlaces places, std::string openDialogFolder,
                   QWidget* parent = nullptr);

    const tools::CapturedHotKey& capturedHotKey() const { return keyBox_.hotKey(); }

    // The instructions of instructionsBox_, with the platform's words on where hot keys work.
    static QString Instructions();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onShown();
    void onChooseFileClicked();
    void onCreateClicked();
    void onCancelClicked();
    void onShortcutKeyDown(const QKeyEvent& event);
    void onShortcutKeyUp(const QKeyEvent& event);

    platform::MessageBoxes& boxes_;
    platform::FileDialogs& dialogs_;
    platform::FileDialogState OpenDialog1_;
    tools::ShortcutWriter& writer_;
    tools::ShortcutPlaces places_;
    tools::ShortcutKeyBox keyBox_;

    QLabel* logo_;
    QPlainTextEdit* instructionsBox_;
    QLineEdit* ckdFileEdit_;
    QPushButton* chooseFileButton_;
    QLineEdit* hintEdit_;
    QLineEdit* shortcutEdit_;
    QPushButton* createButton_;
    QPushButton* cancelButton_;
};

} // namespace keyloom::editor::dialogs
