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

class HelpWindow;
class ViewerListModel;

// Scanscope's main window. While "All Codes" is selected every key the program receives becomes a
// line in the list and reaches no control; mouse clicks become lines too (when logged) and still act.
// The session holds these rules; the window forwards its events to it.
class ScanscopeWindow final : public QMainWindow, private ViewerView {
    Q_OBJECT

public:
    static constexpr int kOuterWidth = 417;

    // documents: the user's documents folder holds the save dialog's "Korvell" folder. readLocks: the lock
    // states of the window system, when it can tell them.
    ScanscopeWindow(platform::MessageBoxes& boxes, platform::FileDialogs& dialogs,
                    const platform::DocumentFolders& documents, TrackedKeyboard::LockReader readLocks,
                    QWidget* parent = nullptr);
    ~ScanscopeWindow() override;

    // The application-wide filter: sees every event of the program before it is delivered and returns
    // true for the ones it keeps from going further.
    bool HandleViewerMessage(QObject* target, QEvent* event);

    void onClearClicked();
    void onSaveClicked();
    void onHelpClicked();
    void onExitClicked();
    void onAllCodesClicked();
    void onTextOnlyClicked();
    void onHexadecimalClicked();
    void onDecimalClicked();

    // Appends a line to ListBox1; the last line becomes the selected one once pending events are run.
    void AppendLine(std::string_view line) override;

    const ViewerListModel& lines() const { return *listModel_; }
    const ViewerSession& session() const { return session_; }
    HelpWindow& help() const { return *helpWindow_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build(const std::filesystem::path& documentsFolder);
    void onShown();
    void onResized();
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

    QToolBar* toolBar_ = nullptr;
    QToolButton* clearButton_ = nullptr;
    QToolButton* saveButton_ = nullptr;
    QToolButton* helpButton_ = nullptr;
    QToolButton* exitButton_ = nullptr;
    QHeaderView* header_ = nullptr;
    ViewerListModel* listModel_ = nullptr;
    QListView* list_ = nullptr;
    QPlainTextEdit* textBox_ = nullptr;
    QLabel* showKeyColumnLabel_ = nullptr;
    QRadioButton* hexadecimalRadio_ = nullptr;
    QRadioButton* decimalRadio_ = nullptr;
    QRadioButton* allCodesRadio_ = nullptr;
    QRadioButton* textOnlyRadio_ = nullptr;
    QRadioButton* mouseClicksOffRadio_ = nullptr;
    QRadioButton* mouseClicksOnRadio_ = nullptr;
    std::array<QLabel*, kStatusPanels> statusPanels_{};
    HelpWindow* helpWindow_ = nullptr;
};

} // namespace keyloom::viewer::forms
