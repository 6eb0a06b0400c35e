#pragma once

#include "editor/dialogs/DialogPlatform.h"
#include "editor/tools/HotKey.h"
#include "editor/tools/ShortcutMaker.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QKeyEvent;
class QPlainTextEdit;
class QPushButton;

namespace keyloom::editor::dialogs {

// The Shortcut Wizard: a desktop shortcut to a CKD file (downloaded by Keyferry) or to any other file,
// with a hot key. Made once and reused; every showing empties the target and the shortcut box.
class TfrmShortcut : public QDialog {
    Q_OBJECT
public:
    // openDialogFolder: where the editor's Open dialog starts; OpenDialog1 starts there too.
    TfrmShortcut(DialogPlatform& platform, tools::ShortcutWriter& writer, tools::ShortcutPlaces places,
                 std::string openDialogFolder, QWidget* parent = nullptr);

    const tools::CapturedHotKey& capturedHotKey() const { return keyBox_.hotKey(); }

    // The instructions of Memo1, with the platform's words on where hot keys work.
    static QString Instructions();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void btnChooseShortcutCKDClick();
    void btnCreateClick();
    void btnCancelClick();
    void edShortcutKeyDown(const QKeyEvent& event);
    void edShortcutKeyUp(const QKeyEvent& event);

    DialogPlatform& platform_;
    tools::ShortcutWriter& writer_;
    tools::ShortcutPlaces places_;
    std::string openDialogFolder_;
    tools::ShortcutKeyBox keyBox_;

    QLabel* Image1;
    QPlainTextEdit* Memo1;
    QLineEdit* edCkdFile;
    QPushButton* btnChooseShortcutCKD;
    QLineEdit* edHint;
    QLineEdit* edShortcut;
    QPushButton* btnCreate;
    QPushButton* btnCancel;
};

} // namespace keyloom::editor::dialogs
