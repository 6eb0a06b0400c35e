#pragma once

#include "platform/services/DesktopServices.h"
#include "viewer/ViewerSession.h"

#include <QMainWindow>

#include <array>
#include <string_view>

class QFrame;
class QHeaderView;
class QKeyEvent;
class QLabel;
class QListView;
class QMouseEvent;
class QPlainTextEdit;
class QRadioButton;
class QToolBar;
class QToolButton;
class QWheelEvent;

namespace keyloom::viewer::forms {

class TfrmHelp;
class ViewerListModel;

// Scanscope's main window. While "All Codes" is selected every key the program receives becomes a
// line in the list and reaches no control; mouse clicks become lines too (when logged) and still act.
// The session holds these rules; the window forwards its events to it.
class TfrmMain final : public QMainWindow, private ViewerView {
    Q_OBJECT

public:
    static constexpr int kOuterWidth = 417;

    // documentsFolder: where the save dialog's "Korvell" folder goes. readLocks: the lock states of the
    // window system, when it can tell them.
    TfrmMain(platform::MessageBoxes& boxes, platform::FileDialogs& dialogs, const QString& documentsFolder,
             TrackedKeyboard::LockReader readLocks, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The application-wide filter: sees every event of the program before it is delivered and returns
    // true for the ones it keeps from going further.
    bool HandleViewerMessage(QObject* target, QEvent* event);

    void btnClearClick();
    void btnSaveClick();
    void btnHelpClick();
    void btnExitClick();
    void rbAllCodesClick();
    void rbTextOnlyClick();
    void rbHexadecimalClick();
    void rbDecimalClick();

    // Appends a line to ListBox1; the last line becomes the selected one once pending events are run.
    void AppendLine(std::string_view line) override;

    const ViewerListModel& lines() const { return *listModel_; }
    const ViewerSession& session() const { return session_; }
    TfrmHelp& help() const { return *frmHelp_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate(const QString& documentsFolder);
    void FormShow();
    void FormResize();
    void BuildToolBar();
    QWidget* BuildOptionPanels();
    void BuildStatusBar();

    bool IsOurWindow(QObject* target) const;
    bool IsOurWidget(QObject* target) const;
    bool HandleKey(const QKeyEvent& event);
    void HandleMouse(const QMouseEvent& event);
    void SelectLastLine();

    // The view the session drives.
    ViewerOptions Options() const override;
    void ShowStatus(const std::array<std::string_view, kStatusPanels>& texts) override;
    void ShowDisplayMode(bool allCodes) override;
    void FocusList() override;
    void ClearList() override;
    void ClearText() override;
    const ViewerLines& ListLines() const override;
    std::string TextInSystemEncoding() const override;

    ViewerSession session_;
    bool selectPending_ = false;

    QToolBar* ToolBar1_ = nullptr;
    QToolButton* btnClear_ = nullptr;
    QToolButton* btnSave_ = nullptr;
    QToolButton* btnHelp_ = nullptr;
    QToolButton* btnExit_ = nullptr;
    QHeaderView* HeaderControl1_ = nullptr;
    ViewerListModel* listModel_ = nullptr;
    QListView* ListBox1_ = nullptr;
    QPlainTextEdit* Memo1_ = nullptr;
    QLabel* lblShowKeyColumn_ = nullptr;
    QRadioButton* rbHexadecimal_ = nullptr;
    QRadioButton* rbDecimal_ = nullptr;
    QRadioButton* rbAllCodes_ = nullptr;
    QRadioButton* rbTextOnly_ = nullptr;
    QRadioButton* rbMouseClicksOff_ = nullptr;
    QRadioButton* rbMouseClicksOn_ = nullptr;
    std::array<QLabel*, kStatusPanels> statusPanels_{};
    TfrmHelp* frmHelp_ = nullptr;
};

} // namespace keyloom::viewer::forms
