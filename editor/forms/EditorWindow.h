#pragma once

#include "editor/main/EditorController.h"
#include "editor/main/EditorView.h"
#include "editor/main/ModalWindows.h"
#include "platform/services/DesktopServices.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QAbstractButton;
class QFrame;
class QGridLayout;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace keyloom::editor::forms {

class KeypadKey;
class MacroPanel;
class PreviewPanel;

// KeyloomRKxx's main window: binds its controls to the EditorController and shows what it is told.
// The on-screen keyboard, the code buttons and the level tabs go into KeyboardPanel and LevelPanel.
class EditorWindow : public QMainWindow, public editor::EditorView {
    Q_OBJECT

public:
    // windows: the Properties, About and Shortcut windows; placeholders when none are given.
    EditorWindow(const platform::DesktopServices& platform, platform::ProgramFolders folders,
                 editor::ModalWindows* windows = nullptr, QWidget* parent = nullptr);
    ~EditorWindow() override;

    // Window creation: the controller's start with the command-line arguments after the program name.
    void start(const std::vector<std::string>& arguments);
    editor::EditorController& controller() { return controller_; }

    // EditorView
    void SetTitle(const std::string& title) override;
    void SetFileNameText(const std::string& text) override;
    void SetModifiedText(const std::string& text) override;
    void RepaintNow() override;
    void ShowModel(int numberOfKeys) override;
    void ShowKeyPressed(int buttonNumber) override;
    void ShowKeypadKey(int buttonNumber, const editor::KeypadKeyFace& face) override;
    void ShowLevel(int level) override;
    void FocusGrid(int level) override;
    void ReturnFocus(int level) override;
    void PopupHelpMenu() override;
    void ShowUndoRedo(bool canUndo, bool canRedo) override;
    editor::WindowPlacement Placement() const override;
    void Place(const editor::WindowPlacement& placement) override;
    // MacroView: passed on to the macro panel.
    editor::GridSelection Selection(int level) const override;
    void SetSelection(int level, editor::GridSelection selection) override;
    void ShowMacro(const editor::MacroDisplay& display) override;
    void ShowModifiers(codes::ModifierState state) override;
    void ShowRevealCodes(bool on) override;
    void ShowAmount(const std::string& delayText, const std::string& mouseDeltaText) override;
    void ShowHostLayout(const layouts::HostLayout& layout) override;
    void ShowPreview(const editor::LevelPreviewDisplay& preview) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFrame* BuildMenuPanel(QWidget* parent);
    void BuildModelSwitch(QWidget* parent);
    void BuildLabelsMenu(QToolButton* labelsButton);
    void onPrintLabelsTriggered();
    void BuildKeypad(QWidget* parent);
    void BuildKeypadPanel(QFrame* panel, int firstButton);
    void BuildLedButtons(QWidget* parent);
    void BuildReservedPanels(QWidget* parent);
    // Beside the content where the area is wide enough for both, else below it.
    void PlacePreview(int areaWidth);
    void BuildStatusBar();
    void BuildHelpMenu();
    void onKeypadClicked(int buttonNumber);

    std::unique_ptr<editor::ModalWindows> ownWindows_;
    editor::EditorController controller_;

    std::array<QFrame*, 2> keyPanels_{}; // KeyPanel1, KeyPanel2
    std::array<KeypadKey*, 48> keys_{};
    std::array<QPushButton*, 3> ledButtons_{};
    std::array<QPushButton*, 2> modelButtons_{}; // btn24Keys, btn48Keys
    QLabel* hintLabel_ = nullptr;
    QWidget* client_ = nullptr;     // the content below the tool bar
    QWidget* levelPanel_ = nullptr; // grows with the window
    QWidget* scrollViewport_ = nullptr;
    QGridLayout* holderLayout_ = nullptr;
    PreviewPanel* previewPanel_ = nullptr;
    bool previewBeside_ = false;
    QToolButton* undoButton_ = nullptr;
    QToolButton* redoButton_ = nullptr;
    QToolButton* helpButton_ = nullptr;
    QLabel* fileNameLabel_ = nullptr;
    QLabel* modifiedLabel_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    // The on-screen keyboard, code buttons, level tabs and key menu.
    MacroPanel* macroPanel_ = nullptr;
    bool centred_ = false;
};

} // namespace keyloom::editor::forms
