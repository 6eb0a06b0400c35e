/*
 * Builds the main window and serves as the view of controller_: user actions become controller
 * commands, and the controller calls back through the Set and Show functions. The constructor lays
 * out a fixed tool bar above a scrolling area, which holds the keypad, keyboard and level panels
 * and a preview that moves beside or below them. Macro and grid matters are forwarded to
 * macroPanel_. Names, places and commands come from tables, so most builders are loops over them.
 * Latched keys and models are set by the window itself, without button groups.
 */
#include "editor/forms/EditorWindow.h"

#include "editor/forms/KeypadKey.h"
#include "editor/forms/LabelSheetDialog.h"
#include "editor/forms/MacroPanel.h"
#include "editor/forms/PlaceRect.h"
#include "editor/forms/PlaceholderWindows.h"
#include "editor/forms/PreviewPanel.h"
#include "editor/main/KeyboardNavigation.h"
#include "editor/main/KeypadLayout.h"
#include "editor/main/MainWindowLayout.h"
#include "editor/main/ScreenFit.h"
#include "platform/AccessibleKinds.h"
#include "platform/PathText.h"
#include "platform/SvgPicture.h"
#include "platform/WidgetNaming.h"
#include "platform/services/ProgramNames.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Resources of a static library are registered by hand; outside any namespace, as Qt requires.
static void RegisterIcons() {
    // Must run before the first icon is loaded, or the ":/keyloom" paths lead nowhere.
    Q_INIT_RESOURCE(icons);
}

namespace keyloom::editor::forms {

namespace {

using editor::EditorController;

// The content's first size; the keypad, keyboard and level panel keep this width, and the level panel
// takes any height beyond it. The window is wider by the preview beside it.
constexpr QSize kClientSize(897, 693);
// Wide enough for the content, the gap and the preview at its normal width, so both fit side by
// side at the first start.
constexpr QSize kFirstWindowSize(kClientSize.width() + editor::kPreviewGap + editor::kPreviewWidth,
                                 kClientSize.height());
// The window's smallest height: enough for the tool bar, the status bar and a few rows; below the
// height of the whole content it scrolls, so that the window fits a 1366 x 768 screen at 125 %.
constexpr int kMinimumWindowHeight = 440;
// Within the content below the tool bar.
constexpr int kKeypadTop = 0;
// The three areas are stacked by adding heights, so a change to one height moves everything below
// it.
constexpr int kKeyboardTop = kKeypadTop + editor::kKeypadAreaHeight;
constexpr int kKeyboardHeight = 204;
constexpr int kLevelTop = kKeyboardTop + kKeyboardHeight;
// The level panel's first height; the level tabs then keep it as high as they need.
constexpr int kLevelFirstHeight = 191;
// The outer columns have a stretch of 1 each, so the preview's column is offered 1000 of 1002
// parts of the spare width.
constexpr int kPreviewStretch = 1000;

// The ratio is the screen's pixel ratio, which lets the picture be drawn sharply at the given
// logical size.
QIcon Icon(const QString& name, int size, qreal ratio) {
    return platform::SvgIcon(QStringLiteral(":/keyloom/icons/%1.svg").arg(name), QSize(size, size), ratio);
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

using platform::FromUtf8;

// The selectors match object names set by the builders here and by the panels, so renaming a
// control silently drops its style. Sliders carry a transparent border of the same width as their
// focus border, so taking the focus does not shift them. Child dialogs inherit these rules too.
constexpr const char* kStyle = R"(
#MenuPanel { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f7f9fb, stop:1 #e3e8ee);
             border-bottom: 1px solid #b8c2cc; }
#MenuPanel QToolButton { border: 1px solid transparent; border-radius: 4px; padding: 1px; color: #1f2a36; }
#MenuPanel QToolButton:hover { border-color: #9fb4c8; background: #eaf2fb; }
#MenuPanel QToolButton:pressed { background: #d3e4f5; }
#KeyPanel1, #KeyPanel2 { background: #3b4350; border: 1px solid #262c35; border-radius: 8px; }
#KeyPanel1 QPushButton, #KeyPanel2 QPushButton {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fdfdfd, stop:1 #d9dde2);
    border: 1px solid #1d2229; border-radius: 3px; font-weight: bold; color: #1f2a36; }
#KeyPanel1 QPushButton:checked, #KeyPanel2 QPushButton:checked {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffd88a, stop:1 #f2a93b); }
#KeyPanel1 QPushButton:focus, #KeyPanel2 QPushButton:focus { border: 2px solid #5fb3ff; }
#MenuPanel QToolButton:focus { border: 2px solid #2d7dd2; }
QPushButton:focus { outline: 1px dotted #1c5a9c; }
QSlider { border: 2px solid transparent; border-radius: 3px; }
QSlider:focus { border-color: #1565c0; }
#StringGrid1, #StringGrid2 { border: 2px solid #c9d1d9; }
#StringGrid1:focus, #StringGrid2:focus { border-color: #1565c0; }
#keyLED1, #keyLED2, #keyLED3 { font-size: 9px; }
#btn24Keys:checked, #btn48Keys:checked { background: #2d7dd2; color: white; border: 1px solid #1c5a9c;
    border-radius: 3px; }
#btn24Keys:checked:focus, #btn48Keys:checked:focus { border: 2px solid white; }
#lblHint { color: #4a5664; font-style: italic; }
#KeyboardPanel, #LevelPanel, #PreviewPanel { border: 1px solid #c9d1d9; border-radius: 4px; }
)";

} // namespace

// With no windows given, the editor uses its own PlaceholderWindows. ownWindows_ must be declared
// before controller_, whose initialiser dereferences it. The controller receives the window before
// any control exists, so the functions it calls cannot all assume that the panels are there.
EditorWindow::EditorWindow(const platform::DesktopServices& platform, platform::ProgramFolders folders,
                           editor::ModalWindows* windows, QWidget* parent)
    : QMainWindow(parent), ownWindows_(windows ? nullptr : std::make_unique<PlaceholderWindows>(this)),
      controller_(*this, platform, windows ? *windows : *ownWindows_, std::move(folders)) {
    RegisterIcons();
    setObjectName(QStringLiteral("frmMain"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(platform::QStringOf(platform::kEditorTitle));
    setWindowIcon(Icon(QStringLiteral("keyloom"), 64, 1.0));
    setStyleSheet(QString::fromLatin1(kStyle));

    // The tool bar stays on top; the content below it keeps its width and scrolls when the window is
    // shorter than it.
    auto* root = new QWidget(this);
    root->setObjectName(QStringLiteral("Root"));
    setCentralWidget(root);
    auto* rootLayout = new QVBoxLayout(root);
    rootLayout->setContentsMargins(0, 0, 0, 0);
    rootLayout->setSpacing(0);
    auto* menuPanel = BuildMenuPanel(root);
    rootLayout->addWidget(menuPanel);
    auto* scroll = new QScrollArea(root);
    scroll->setObjectName(QStringLiteral("ClientScroll"));
    scroll->setAccessibleName(FromUtf8(editor::kClientAccessibleName));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // the controls in it take the focus, and it follows them
    scroll->setWidgetResizable(true);
    // A horizontal bar is never offered; the minimum width set at the end of the constructor makes
    // sure the content fits.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rootLayout->addWidget(scroll, 1);
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("ClientHolder"));
    // The content in the middle column, the preview beside it (or below it in the second row); the
    // outer columns take what is left. The layout shares the whole width by the stretch factors, so the
    // preview's is large enough to give it all of it up to its widest.
    holderLayout_ = new QGridLayout(holder);
    holderLayout_->setContentsMargins(0, 0, 0, 0);
    holderLayout_->setSpacing(editor::kPreviewGap);
    holderLayout_->setColumnStretch(0, 1);
    holderLayout_->setColumnStretch(2, kPreviewStretch);
    holderLayout_->setColumnStretch(3, 1);
    auto* client = new QWidget(holder);
    client->setObjectName(QStringLiteral("Client"));
    client->setFixedWidth(kClientSize.width());
    // The client's resizes drive the level panel's height; those of the viewport, watched below,
    // decide the place of the preview. Both can arrive before the panels exist, so eventFilter
    // tests the pointers.
    client->installEventFilter(this);
    holderLayout_->addWidget(client, 0, 1);
    scroll->setWidget(holder);
    scrollViewport_ = scroll->viewport();
    scrollViewport_->installEventFilter(this);
    client_ = client;
    // The order matters: the keypad brings the LED buttons and the reserved panels bring the
    // frames, and both must be in the client before the macro panel is built into it. CodeButtons,
    // for one, finds the LED buttons by name.
    BuildKeypad(client);
    BuildReservedPanels(client);
    BuildStatusBar();
    BuildHelpMenu();
    macroPanel_ = new MacroPanel(this);
    macroPanel_->Build(client, controller_.macro(),
                       [this](int buttonNumber) { onKeypadClicked(buttonNumber); });
    // Read after Build, when the level panel's minimum is known. The 2 is the panel's offset from
    // kLevelTop and the 4 the margin below it, the same margin eventFilter uses. A window shorter
    // than this scrolls.
    client->setMinimumHeight(kLevelTop + 2 + levelPanel_->minimumHeight() + 4);
    previewPanel_ = new PreviewPanel(holder);
    // The first call puts the panel into the layout; later calls come from the viewport's resizes.
    PlacePreview(kFirstWindowSize.width());

    // Leaves room for the vertical scroll bar, so its appearance cuts nothing off the content.
    setMinimumSize(kClientSize.width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2,
                   kMinimumWindowHeight);
    resize(kFirstWindowSize);
}

// Defined here, where PlaceholderWindows is a complete type, which the unique_ptr needs in order
// to delete it.
EditorWindow::~EditorWindow() = default;

// Creates a button for each named table entry and places it by its index. It also records the
// buttons the window needs later.
QFrame* EditorWindow::BuildMenuPanel(QWidget* parent) {
    auto* panel = platform::WithKind(new QFrame(parent), platform::AccessibleKind::ToolBar);
    panel->setObjectName(QStringLiteral("MenuPanel"));
    panel->setAccessibleName(FromUtf8(editor::kToolBarAccessibleName));
    panel->setAccessibleDescription(Text(editor::ToolBarKeysHint()));
    panel->setFixedHeight(editor::kToolBarHeight);
    const qreal ratio = devicePixelRatioF();
    for (std::size_t i = 0; i < std::size(editor::kToolBarButtons); ++i) {
        const editor::ToolBarButton& item = editor::kToolBarButtons[i];
        // An entry without a name makes no button but still counts in i, so the places of the
        // later ones do not close up.
        if (item.name.empty()) continue;
        auto* button = new QToolButton(panel);
        button->setObjectName(FromUtf8(item.name));
        button->setText(FromUtf8(item.caption));
        button->setAccessibleName(FromUtf8(item.caption));
        if (!item.shortcut.empty())
            button->setShortcut(QKeySequence(FromUtf8(item.shortcut), QKeySequence::PortableText));
        button->setToolTip(Text(editor::ToolBarHint(item)));
        button->setIcon(Icon(FromUtf8(item.icon), editor::kToolBarIconSize, ratio));
        button->setIconSize(QSize(editor::kToolBarIconSize, editor::kToolBarIconSize));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setGeometry(RectOf(editor::ToolBarButtonPlace(i)));
        // The command is a pointer to a controller method, copied into the lambda, so one line
        // serves every button.
        connect(button, &QToolButton::clicked, this,
                [this, command = item.command] { (controller_.*command)(); });
        // Has to follow setToolTip above, because BuildLabelsMenu replaces the tip with its own.
        if (item.command == &EditorController::KeyLabels) BuildLabelsMenu(button);
        // ShowUndoRedo and PopupHelpMenu use these pointers without a test, so the table must keep
        // an entry for each of the three commands.
        if (item.command == &EditorController::Undo) undoButton_ = button;
        if (item.command == &EditorController::Redo) redoButton_ = button;
        if (item.command == &EditorController::Help) helpButton_ = button;
    }
    return panel;
}

// Gives the labels button a menu with the templates and the printed sheet. The button's own click
// stays connected to its command.
void EditorWindow::BuildLabelsMenu(QToolButton* labelsButton) {
    // A click opens the label templates; its arrow (or its shortcut) offers the printed sheet too.
    auto* menu = new QMenu(labelsButton);
    menu->setObjectName(FromUtf8(editor::kLabelsMenuName));
    QAction* templates = menu->addAction(FromUtf8(editor::kLabelTemplatesItem.text));
    templates->setObjectName(FromUtf8(editor::kLabelTemplatesItem.name));
    connect(templates, &QAction::triggered, this,
            [this] { (controller_.*editor::kLabelTemplatesItem.command)(); });
    QAction* print = menu->addAction(FromUtf8(editor::kPrintLabelsItem.text));
    print->setObjectName(FromUtf8(editor::kPrintLabelsItem.name));
    print->setShortcut(QKeySequence(FromUtf8(editor::kPrintLabelsItem.shortcut), QKeySequence::PortableText));
    print->setShortcutContext(Qt::WindowShortcut);
    // Added to the window as well, so that the shortcut works while the menu is closed.
    addAction(print);
    connect(print, &QAction::triggered, this, &EditorWindow::onPrintLabelsTriggered);
    labelsButton->setMenu(menu);
    // Splits the button: the main part still runs its command, and only the arrow opens the menu.
    labelsButton->setPopupMode(QToolButton::MenuButtonPopup);
    labelsButton->setToolTip(Text(editor::LabelsButtonHint()));
}

// The dialog is modal and is destroyed on return. Closing it in any way puts the focus back into
// the grid of the current level.
void EditorWindow::onPrintLabelsTriggered() {
    LabelSheetDialog dialog(this, controller_);
    dialog.exec();
    FocusGrid(controller_.currentLevel());
}

// Creates the label and one checkable button for each model. Which one is latched is decided by
// ShowModel, not here.
void EditorWindow::BuildModelSwitch(QWidget* parent) {
    auto* label = new QLabel(FromUtf8(editor::kModelSwitchLabel), parent);
    label->setObjectName(FromUtf8(editor::kModelSwitchLabelName));
    label->setGeometry(RectOf(editor::kModelSwitchLabelPlace));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // No button group, so that Tab reaches both; the window latches the model shown.
    for (std::size_t i = 0; i < editor::kModelButtons.size(); ++i) {
        const editor::ModelButton& model = editor::kModelButtons[i];
        auto* button = new QPushButton(QString::number(model.numberOfKeys), parent);
        button->setObjectName(FromUtf8(model.name));
        button->setAccessibleName(Text(editor::ModelButtonAccessibleName(model)));
        button->setCheckable(true);
        button->setGeometry(RectOf(model.place));
        // The key count is copied into the lambda, so ChooseModel receives the number shown on the
        // button.
        connect(button, &QPushButton::clicked, this,
                [this, keys = model.numberOfKeys] { controller_.ChooseModel(keys); });
        modelButtons_[i] = button;
    }
}

// Builds all keys and both halves at once for the 48-key pad. ShowModel later moves and hides what
// a smaller model lacks, so nothing is created or destroyed when the model changes.
void EditorWindow::BuildKeypad(QWidget* parent) {
    auto* area = new QWidget(parent);
    area->setObjectName(QStringLiteral("KeypadArea"));
    area->setGeometry(0, kKeypadTop, kClientSize.width(), editor::kKeypadAreaHeight);
    const editor::KeypadPlacement placement = editor::PlacementFor(48);
    for (std::size_t p = 0; p < keyPanels_.size(); ++p) {
        keyPanels_[p] = platform::Named(
            platform::WithKind(new QFrame(area), platform::AccessibleKind::Grouping),
            FromUtf8(editor::kKeypadPanelNames[p]), FromUtf8(editor::kKeypadPanelAccessibleNames[p]));
        keyPanels_[p]->setAccessibleDescription(Text(editor::KeypadKeysHint()));
        keyPanels_[p]->setGeometry(RectOf(placement.panels[p]));
        // Button numbers start at 1 and run on across the panels: the first panel starts at 1, the
        // second at kButtonsPerPanel + 1.
        BuildKeypadPanel(keyPanels_[p], static_cast<int>(p) * editor::kButtonsPerPanel + 1);
    }
    // Tab walks the keys in the order of their numbers, across both halves of the 48-key pad.
    for (int index = 1; index < static_cast<int>(keys_.size()); ++index)
        setTabOrder(keys_[static_cast<std::size_t>(editor::ButtonOfKey(48, index - 1) - 1)],
                    keys_[static_cast<std::size_t>(editor::ButtonOfKey(48, index) - 1)]);

    // Gets no geometry here; ShowModel places it for the model in use.
    hintLabel_ = new QLabel(FromUtf8(editor::kKeypadHint), area);
    hintLabel_->setObjectName(FromUtf8(editor::kKeypadHintName));
    hintLabel_->setToolTip(Text(editor::KeypadKeysHint()));
    hintLabel_->setAlignment(Qt::AlignCenter);
    BuildLedButtons(area);
    BuildModelSwitch(area);
}

// Fills one panel with keys numbered from firstButton. The panel is their parent, so their places
// are relative to it.
void EditorWindow::BuildKeypadPanel(QFrame* panel, int firstButton) {
    for (int i = 0; i < editor::kButtonsPerPanel; ++i) {
        const int number = firstButton + i;
        auto* key = new KeypadKey(panel);
        key->setObjectName(QStringLiteral("Key%1").arg(number));
        key->setAccessibleName(Text(editor::KeypadButtonAccessibleName(number)));
        // The tag and the array index count from 0, the button numbers from 1: button 25 has Tag
        // 24 and sits in keys_[24].
        key->setProperty("Tag", number - 1);
        key->setCheckable(true);
        // Tab reaches it; a click leaves the focus in the grid, where typing goes.
        key->setFocusPolicy(Qt::TabFocus);
        key->setGeometry(RectOf(editor::KeypadButtonPlace(number)));
        // No button group: in one, Tab reaches only the latched key. The window latches one itself.
        connect(key, &QPushButton::clicked, this, [this, number] { onKeypadClicked(number); });
        keys_[number - 1] = key;
    }
}

// Only creates and places the buttons. Their menus and clicks are added by CodeButtons, which
// finds them by the object names given here.
void EditorWindow::BuildLedButtons(QWidget* parent) {
    const editor::KeypadPlacement placement = editor::PlacementFor(48);
    for (std::size_t i = 0; i < ledButtons_.size(); ++i) {
        const editor::CodeButton& code = editor::kLedButtons[i];
        auto* led = platform::Named(new QPushButton(FromUtf8(code.caption), parent), FromUtf8(code.name),
                                    FromUtf8(code.caption));
        led->setFocusPolicy(Qt::TabFocus);
        led->setGeometry(RectOf(placement.leds[i]));
        ledButtons_[i] = led;
    }
}

// Makes the empty, named frames for the on-screen keyboard and the level tabs. Both are inset by 4
// pixels on each side, which makes them 889 wide.
void EditorWindow::BuildReservedPanels(QWidget* parent) {
    auto* keyboard = platform::WithKind(new QFrame(parent), platform::AccessibleKind::Grouping);
    keyboard->setObjectName(QStringLiteral("KeyboardPanel"));
    keyboard->setAccessibleName(FromUtf8(editor::kKeyboardPanelAccessibleName));
    keyboard->setAccessibleDescription(Text(editor::KeyboardKeysHint()));
    keyboard->setGeometry(4, kKeyboardTop, kClientSize.width() - 8, kKeyboardHeight);
    auto* levels = platform::WithKind(new QFrame(parent), platform::AccessibleKind::Grouping);
    levels->setObjectName(QStringLiteral("LevelPanel"));
    levels->setAccessibleName(FromUtf8(editor::kLevelPanelAccessibleName));
    levels->setGeometry(4, kLevelTop + 2, kClientSize.width() - 8, kLevelFirstHeight);
    levelPanel_ = levels;
}

// Moves the preview beside the content or below it, as the available width allows.
void EditorWindow::PlacePreview(int areaWidth) {
    const bool beside = editor::PreviewFitsBeside(areaWidth, kClientSize.width());
    // Runs at every resize, so it stops early while the side stays the same. indexOf is -1 before
    // the panel has been added, which lets the first call through whatever previewBeside_ holds.
    if (beside == previewBeside_ && holderLayout_->indexOf(previewPanel_) >= 0) return;
    previewBeside_ = beside;
    // Takes the panel out of the layout but not from its parent. On the first call there is
    // nothing to remove, which does no harm.
    holderLayout_->removeWidget(previewPanel_);
    // Below, the content stays in the middle.
    holderLayout_->setColumnStretch(2, beside ? kPreviewStretch : 0);
    if (beside) {
        // Beside the content, the width can vary between two limits and the height follows the
        // row; the maximum height undoes the limit set for the place below.
        previewPanel_->setMinimumSize(editor::kPreviewMinimumWidth, 0);
        previewPanel_->setMaximumSize(editor::kPreviewMaximumWidth, QWIDGETSIZE_MAX);
        holderLayout_->addWidget(previewPanel_, 0, 2);
    } else {
        // Not setFixedSize: its fixed size policy would stay when the panel goes beside again.
        const QSize below(kClientSize.width() - 8, editor::kPreviewHeightBelow);
        // Equal minimum and maximum sizes fix the panel at 889 wide, in line with the panels above
        // it.
        previewPanel_->setMinimumSize(below);
        previewPanel_->setMaximumSize(below);
        holderLayout_->addWidget(previewPanel_, 1, 1, Qt::AlignHCenter);
    }
}

void EditorWindow::BuildStatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);
    setStatusBar(bar);
    // A screen reader reads them as what they show: the file's name and whether it has changes.
    fileNameLabel_ = new QLabel(bar);
    fileNameLabel_->setObjectName(QStringLiteral("lblFilename"));
    fileNameLabel_->setAccessibleDescription(FromUtf8(editor::kFileNameDescription));
    // A folder named <img src="/dev/zero"> must not be read as rich text.
    fileNameLabel_->setTextFormat(Qt::PlainText);
    modifiedLabel_ = new QLabel(bar);
    modifiedLabel_->setObjectName(QStringLiteral("lblModified"));
    modifiedLabel_->setAccessibleDescription(FromUtf8(editor::kModifiedDescription));
    // Gives the label a spoken name before the controller sets the first text.
    modifiedLabel_->setAccessibleName(Text(editor::ModifiedAccessibleName({})));
    modifiedLabel_->setMinimumWidth(80);
    // The file name takes the free width. The modified label is a permanent widget, so it stays at
    // the right and temporary messages do not cover it.
    bar->addWidget(fileNameLabel_, 1);
    bar->addPermanentWidget(modifiedLabel_);
}

// Kept as a member because PopupHelpMenu opens it on demand; it is attached to no button.
void EditorWindow::BuildHelpMenu() {
    helpMenu_ = platform::Named(new QMenu(this), FromUtf8(editor::kHelpMenuName),
                                FromUtf8(editor::kHelpMenuAccessibleName));
    for (const editor::MenuItem& item : editor::kHelpMenu) {
        QAction* action = helpMenu_->addAction(FromUtf8(item.text));
        action->setObjectName(FromUtf8(item.name));
        connect(action, &QAction::triggered, this,
                [this, command = item.command] { (controller_.*command)(); });
    }
}

// Runs after construction, so the controls the controller fills in response already exist.
void EditorWindow::start(const std::vector<std::string>& arguments) {
    controller_.Start(arguments);
}

void EditorWindow::onKeypadClicked(int buttonNumber) {
    // Clicking a checkable key toggles it, so a click on the latched key 5 would release it.
    // ShowKeyPressed latches 5 again and releases the others before the controller hears of it.
    // setChecked emits no clicked signal, so this does not repeat.
    ShowKeyPressed(buttonNumber);
    controller_.SelectKey(buttonNumber);
}

void EditorWindow::SetTitle(const std::string& title) {
    setWindowTitle(Text(title));
}

// The accessible name follows the text, so a screen reader announces the file now open.
void EditorWindow::SetFileNameText(const std::string& text) {
    fileNameLabel_->setText(Text(text));
    fileNameLabel_->setAccessibleName(Text(text));
}

void EditorWindow::SetModifiedText(const std::string& text) {
    modifiedLabel_->setText(Text(text));
    modifiedLabel_->setAccessibleName(Text(editor::ModifiedAccessibleName(text)));
}

// repaint draws at once, where update would wait for the event loop; the change is visible even if
// the caller goes on with long work.
void EditorWindow::RepaintNow() {
    repaint();
}

// Applies one placement to everything that differs between models: latches, panels, hint and LED
// buttons. Both position and visibility are set each time, so switching back restores what was
// hidden.
void EditorWindow::ShowModel(int numberOfKeys) {
    const editor::KeypadPlacement placement = editor::PlacementFor(numberOfKeys);
    for (std::size_t i = 0; i < modelButtons_.size(); ++i)
        modelButtons_[i]->setChecked(placement.modelLatched[i]);
    for (std::size_t p = 0; p < keyPanels_.size(); ++p) {
        keyPanels_[p]->setGeometry(RectOf(placement.panels[p]));
        keyPanels_[p]->setVisible(placement.panelShown[p]);
    }
    hintLabel_->setGeometry(RectOf(placement.hint));
    for (std::size_t i = 0; i < ledButtons_.size(); ++i) {
        ledButtons_[i]->setGeometry(RectOf(placement.leds[i]));
        ledButtons_[i]->setVisible(placement.ledShown[i]);
    }
}

// Latches one key and releases the rest, taking the place of a button group. A number that matches
// no key, such as 0, releases them all.
void EditorWindow::ShowKeyPressed(int buttonNumber) {
    for (int number = 1; number <= static_cast<int>(keys_.size()); ++number)
        keys_[static_cast<std::size_t>(number - 1)]->setChecked(number == buttonNumber);
}

void EditorWindow::ShowKeypadKey(int buttonNumber, const editor::KeypadKeyFace& face) {
    // Numbers outside the pad are ignored, so the subtraction below cannot leave the array.
    if (buttonNumber < 1 || buttonNumber > static_cast<int>(keys_.size())) return;
    KeypadKey* key = keys_[static_cast<std::size_t>(buttonNumber - 1)];
    key->setText(Text(face.caption));
    key->SetFace(face.number, Text(face.text));
    key->setAccessibleName(Text(face.accessibleName));
    key->setAccessibleDescription(Text(face.hint));
}

void EditorWindow::ShowLevel(int level) {
    // Without a macro panel this does nothing, and so do the similar functions below; the
    // controller is constructed before the panel.
    if (macroPanel_) macroPanel_->ShowLevel(level);
}

void EditorWindow::FocusGrid(int level) {
    if (macroPanel_) macroPanel_->FocusGrid(level);
}

void EditorWindow::ReturnFocus(int level) {
    if (macroPanel_) macroPanel_->ReturnFocus(level);
}

editor::GridSelection EditorWindow::Selection(int level) const {
    // Before the panel exists, the caller gets a default selection.
    return macroPanel_ ? macroPanel_->Selection(level) : editor::GridSelection{};
}

void EditorWindow::SetSelection(int level, editor::GridSelection selection) {
    if (macroPanel_) macroPanel_->SetSelection(level, selection);
}

void EditorWindow::ShowMacro(const editor::MacroDisplay& display) {
    if (macroPanel_) macroPanel_->ShowMacro(display);
}

void EditorWindow::ShowModifiers(codes::ModifierState state) {
    if (macroPanel_) macroPanel_->ShowModifiers(state);
}

void EditorWindow::ShowRevealCodes(bool on) {
    if (macroPanel_) macroPanel_->ShowRevealCodes(on);
}

void EditorWindow::ShowAmount(const std::string& delayText, const std::string& mouseDeltaText) {
    if (macroPanel_) macroPanel_->ShowAmount(delayText, mouseDeltaText);
}

void EditorWindow::ShowHostLayout(const layouts::HostLayout& layout) {
    if (macroPanel_) macroPanel_->ShowHostLayout(layout);
}

void EditorWindow::ShowPreview(const editor::LevelPreviewDisplay& preview) {
    if (previewPanel_) previewPanel_->Show(preview);
}

void EditorWindow::ShowUndoRedo(bool canUndo, bool canRedo) {
    undoButton_->setEnabled(canUndo);
    redoButton_->setEnabled(canRedo);
}

// The position is that of the frame and the size that of the content, which matches what move and
// resize expect in Place. Mixing them differently would shift or grow the window with each save
// and restore.
editor::WindowPlacement EditorWindow::Placement() const {
    const QRect frame = frameGeometry();
    return {frame.x(), frame.y(), width(), height()};
}

// Restores a placement after FitOnScreens has fitted it to the screens connected now, since the
// one it was saved on may be gone.
void EditorWindow::Place(const editor::WindowPlacement& placement) {
    std::vector<editor::WindowPlacement> screens;
    for (const QScreen* display : QGuiApplication::screens()) {
        // The available area leaves out task bars and docks, so the window is not fitted
        // underneath them.
        const QRect area = display->availableGeometry();
        screens.push_back({area.x(), area.y(), area.width(), area.height()});
    }
    const editor::WindowPlacement fitted =
        editor::FitOnScreens(placement, minimumWidth(), minimumHeight(), screens);
    resize(fitted.width, fitted.height);
    move(fitted.left, fitted.top);
    // Marks the window as placed, so that the first showEvent does not centre it over the restored
    // position.
    centred_ = true;
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* event) {
    // The level panel takes the content's height below the keyboard.
    if (watched == client_ && event->type() == QEvent::Resize && levelPanel_)
        levelPanel_->resize(levelPanel_->width(),
                            std::max(levelPanel_->minimumHeight(), client_->height() - levelPanel_->y() - 4));
    // The viewport's width is used, not the window's, so a visible scroll bar is already
    // subtracted.
    if (watched == scrollViewport_ && event->type() == QEvent::Resize && previewPanel_)
        PlacePreview(scrollViewport_->width());
    // Both resizes are only observed; the event goes on to its widget as usual.
    return QMainWindow::eventFilter(watched, event);
}

void EditorWindow::PopupHelpMenu() {
    // Opened from the keyboard, the menu opens under its button, never at the pointer.
    if (helpButton_->hasFocus()) {
        QAction* first = helpMenu_->actions().value(0);
        // exec blocks until the menu closes, so the first item cannot be activated after it. The
        // zero timer is queued before and fires inside the menu's own event loop.
        QTimer::singleShot(0, helpMenu_, [this, first] { helpMenu_->setActiveAction(first); });
        helpMenu_->exec(helpButton_->mapToGlobal(QPoint(0, helpButton_->height())), first);
    } else {
        // Opens 10 pixels above the pointer when the button was clicked with the mouse.
        helpMenu_->exec(QCursor::pos() - QPoint(0, 10));
    }
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    // The controller decides: when Close returns false, the event is ignored and the window stays
    // open.
    if (controller_.Close())
        event->accept();
    else
        event->ignore();
}

// Each showing puts the focus into the current grid, but fitting and centring happen only once,
// and not at all if Place has run.
void EditorWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FocusGrid(controller_.currentLevel());
    if (centred_) return;
    centred_ = true;
    if (const QScreen* display = screen()) {
        // A first start on a small screen fits the window onto it; the content scrolls.
        const QSize frameExtra = frameGeometry().size() - size();
        // The frame's extra size is subtracted because resize sets only the content. With 700
        // pixels available and a 32-pixel frame, a height of 693 becomes 668; with 460 available,
        // 428 is raised to the minimum of 440, because the minimum is applied last.
        resize(size().boundedTo(display->availableGeometry().size() - frameExtra).expandedTo(minimumSize()));
        // Read again after the resize, so that the new size is the one centred.
        QRect frame = frameGeometry();
        frame.moveCenter(display->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace keyloom::editor::forms
