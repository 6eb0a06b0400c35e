#include "editor/forms/EditorWindow.h"

#include "editor/forms/KeypadKey.h"
#include "editor/forms/LabelSheetDialog.h"
#include "editor/forms/MacroPanel.h"
#include "editor/forms/PlaceholderWindows.h"
#include "editor/main/KeypadLayout.h"
#include "editor/main/ScreenFit.h"
#include "platform/PathText.h"
#include "platform/SvgPicture.h"
#include "platform/WidgetNaming.h"
#include "platform/services/ProgramNames.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

// Resources of a static library are registered by hand; outside any namespace, as Qt requires.
static void RegisterIcons() {
    Q_INIT_RESOURCE(icons);
}

namespace keyloom::editor::forms {

namespace {

using editor::EditorController;

// The window's first size; the keypad, keyboard and level panel keep this width, and the level panel
// takes any height beyond it.
constexpr QSize kClientSize(897, 693);
constexpr int kMenuPanelHeight = 62;
// The window's smallest height: enough for the tool bar, the status bar and a few rows; below the
// height of the whole content it scrolls, so that the window fits a 1366 x 768 screen at 125 %.
constexpr int kMinimumWindowHeight = 440;
// Within the content below the tool bar.
constexpr int kKeypadTop = 0;
constexpr int kKeypadHeight = 200;
constexpr int kKeyboardTop = kKeypadTop + kKeypadHeight;
constexpr int kKeyboardHeight = 210;
constexpr int kLevelTop = kKeyboardTop + kKeyboardHeight;
constexpr int kLevelMinimumHeight = 191;
constexpr int kContentMinimumHeight = kLevelTop + 2 + kLevelMinimumHeight + 4;

// Keypad panels: four columns of six keys each.
constexpr int kKeyWidth = 52;
constexpr int kKeyHeight = 24;
constexpr int kKeyGap = 4;
constexpr int kPanelPadding = 6;
constexpr int kPanelWidth = 2 * kPanelPadding + editor::kPanelColumns * (kKeyWidth + kKeyGap) - kKeyGap;
constexpr int kPanelRows = editor::kButtonsPerPanel / editor::kPanelColumns;
constexpr int kPanelHeight = 2 * kPanelPadding + kPanelRows * (kKeyHeight + kKeyGap) - kKeyGap;
constexpr int kPanelTop = 6;
constexpr int kPanel1X24 = 88;
constexpr int kPanel1X48 = 18;
constexpr int kPanel2X = kPanel1X48 + kPanelWidth + 10;
constexpr int kLed1X24 = 557;
constexpr int kLed1X48 = 522;
constexpr int kLedStep = 35;
// The model switch sits at the keypad's right, which the tool bar needs for its twelve buttons.
constexpr int kModelSwitchX = 700;

struct MenuButton {
    const char* name;
    const char* caption;
    const char* icon;
    void (EditorController::*operation)();
    // Alt combinations: typing into the grid ignores Alt, so they never collide with codes.
    QKeyCombination shortcut{};
};

// The tool bar from left to right; a null name is a gap between groups.
constexpr MenuButton kMenuButtons[] = {
    {"btnNew", "New", "new", &EditorController::New},
    {"btnOpen", "Open", "open", &EditorController::Open},
    {"btnSave", "Save", "save", &EditorController::Save},
    {"btnSaveAs", "Save As", "saveas", &EditorController::SaveAs},
    {nullptr, nullptr, nullptr, nullptr},
    {"btnUndo", "Undo", "undo", &EditorController::Undo, Qt::ALT | Qt::Key_Z},
    {"btnRedo", "Redo", "redo", &EditorController::Redo, Qt::ALT | Qt::Key_Y},
    {nullptr, nullptr, nullptr, nullptr},
    {"btnProperties", "Properties", "properties", &EditorController::Properties},
    {"btnDownload", "Download", "download", &EditorController::Download},
    {"btnTest", "Test", "test", &EditorController::Test},
    {nullptr, nullptr, nullptr, nullptr},
    {"btnHelp", "Help", "help", &EditorController::Help},
    {"btnLabels", "Key Labels", "labels", &EditorController::KeyLabels},
    {"btnShortcut", "Shortcut", "shortcut", &EditorController::Shortcut},
};
constexpr int kMenuButtonPitch = 70;
constexpr int kMenuGap = 4;
constexpr int kMenuArrowWidth = 16;

QIcon Icon(const QString& name, int size, qreal ratio) {
    return platform::SvgIcon(QStringLiteral(":/keyloom/icons/%1.svg").arg(name), QSize(size, size), ratio);
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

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
QPushButton:focus, QSlider:focus { outline: 1px dotted #1c5a9c; }
#keyLED1, #keyLED2, #keyLED3 { font-size: 9px; }
#btn24Keys:checked, #btn48Keys:checked { background: #2d7dd2; color: white; border: 1px solid #1c5a9c;
    border-radius: 3px; }
#lblHint { color: #4a5664; font-style: italic; }
#KeyboardPanel, #LevelPanel { border: 1px solid #c9d1d9; border-radius: 4px; }
)";

} // namespace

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
    scroll->setAccessibleName(QStringLiteral("Keypad, keyboard and key codes"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // the controls in it take the focus, and it follows them
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rootLayout->addWidget(scroll, 1);
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("ClientHolder"));
    auto* holderLayout = new QHBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    auto* client = new QWidget(holder);
    client->setObjectName(QStringLiteral("Client"));
    client->setFixedWidth(kClientSize.width());
    client->setMinimumHeight(kContentMinimumHeight);
    client->installEventFilter(this);
    holderLayout->addStretch(1);
    holderLayout->addWidget(client);
    holderLayout->addStretch(1);
    scroll->setWidget(holder);
    client_ = client;
    BuildKeypad(client);
    BuildReservedPanels(client);
    BuildStatusBar();
    BuildHelpMenu();
    macroPanel_ = new MacroPanel(this);
    macroPanel_->Build(client, controller_.macro(),
                       [this](int buttonNumber) { onKeypadClicked(buttonNumber); });

    setMinimumSize(kClientSize.width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2,
                   kMinimumWindowHeight);
    resize(kClientSize);
}

EditorWindow::~EditorWindow() = default;

QFrame* EditorWindow::BuildMenuPanel(QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("MenuPanel"));
    panel->setAccessibleName(QStringLiteral("Tool bar"));
    panel->setFixedHeight(kMenuPanelHeight);
    const qreal ratio = devicePixelRatioF();
    int x = 4;
    for (const MenuButton& item : kMenuButtons) {
        if (!item.name) {
            x += kMenuGap;
            continue;
        }
        auto* button = new QToolButton(panel);
        button->setObjectName(QLatin1String(item.name));
        button->setText(QLatin1String(item.caption));
        button->setAccessibleName(QLatin1String(item.caption));
        QString tip = QLatin1String(item.caption);
        if (item.shortcut.key() != Qt::Key_unknown) {
            button->setShortcut(QKeySequence(item.shortcut));
            tip += QStringLiteral(" (%1)").arg(button->shortcut().toString(QKeySequence::NativeText));
        }
        button->setToolTip(tip);
        button->setIcon(Icon(QLatin1String(item.icon), 32, ratio));
        button->setIconSize(QSize(32, 32));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        // Key Labels carries its menu's arrow beside its caption.
        const int pitch =
            kMenuButtonPitch + (item.operation == &EditorController::KeyLabels ? kMenuArrowWidth : 0);
        button->setGeometry(x, 3, pitch - 1, 56);
        connect(button, &QToolButton::clicked, this,
                [this, operation = item.operation] { (controller_.*operation)(); });
        if (item.operation == &EditorController::KeyLabels) BuildLabelsMenu(button);
        if (item.operation == &EditorController::Undo) undoButton_ = button;
        if (item.operation == &EditorController::Redo) redoButton_ = button;
        x += pitch;
    }
    return panel;
}

void EditorWindow::BuildLabelsMenu(QToolButton* labelsButton) {
    // A click opens the label templates; its arrow (or Alt+L) offers the printed sheet too.
    auto* menu = new QMenu(labelsButton);
    menu->setObjectName(QStringLiteral("menuLabels"));
    QAction* templates = menu->addAction(QStringLiteral("Open a Label &Template..."));
    templates->setObjectName(QStringLiteral("mnuLabelTemplates"));
    connect(templates, &QAction::triggered, this, [this] { controller_.KeyLabels(); });
    QAction* print = menu->addAction(QStringLiteral("&Print Labels..."));
    print->setObjectName(QStringLiteral("mnuPrintLabels"));
    print->setShortcut(QKeySequence(Qt::ALT | Qt::Key_L));
    print->setShortcutContext(Qt::WindowShortcut);
    addAction(print);
    connect(print, &QAction::triggered, this, &EditorWindow::onPrintLabelsTriggered);
    labelsButton->setMenu(menu);
    labelsButton->setPopupMode(QToolButton::MenuButtonPopup);
    labelsButton->setToolTip(QStringLiteral("Key Labels: open a label template; its arrow also prints labels "
                                            "for this definition (%1)")
                                 .arg(print->shortcut().toString(QKeySequence::NativeText)));
}

void EditorWindow::onPrintLabelsTriggered() {
    LabelSheetDialog dialog(this, controller_);
    dialog.exec();
    FocusGrid(controller_.currentLevel());
}

void EditorWindow::BuildModelSwitch(QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("Key Layout:"), parent);
    label->setObjectName(QStringLiteral("lblKeyLayout"));
    label->setGeometry(kModelSwitchX, kPanelTop, 72, 28);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // No button group, so that Tab reaches both; the window latches the model shown.
    const auto makeButton = [&](const char* name, int keys, int x) {
        auto* button = new QPushButton(QString::number(keys), parent);
        button->setObjectName(QLatin1String(name));
        button->setAccessibleName(QStringLiteral("%1 keys").arg(keys));
        button->setCheckable(true);
        button->setGeometry(x, kPanelTop, 42, 28);
        connect(button, &QPushButton::clicked, this, [this, keys] { controller_.ChooseModel(keys); });
        return button;
    };
    keys24Button_ = makeButton("btn24Keys", 24, kModelSwitchX + 76);
    keys48Button_ = makeButton("btn48Keys", 48, kModelSwitchX + 122);
}

void EditorWindow::BuildKeypad(QWidget* parent) {
    auto* area = new QWidget(parent);
    area->setObjectName(QStringLiteral("KeypadArea"));
    area->setGeometry(0, kKeypadTop, kClientSize.width(), kKeypadHeight);
    keyPanel1_ = platform::Named(new QFrame(area), QStringLiteral("KeyPanel1"), QStringLiteral("Keypad"));
    keyPanel1_->setGeometry(kPanel1X48, kPanelTop, kPanelWidth, kPanelHeight);
    BuildKeypadPanel(keyPanel1_, 1);
    keyPanel2_ =
        platform::Named(new QFrame(area), QStringLiteral("KeyPanel2"), QStringLiteral("Keypad, right half"));
    keyPanel2_->setGeometry(kPanel2X, kPanelTop, kPanelWidth, kPanelHeight);
    BuildKeypadPanel(keyPanel2_, editor::kButtonsPerPanel + 1);
    // Tab walks the keys in the order of their numbers, across both halves of the 48-key pad.
    for (int index = 1; index < static_cast<int>(keys_.size()); ++index)
        setTabOrder(keys_[static_cast<std::size_t>(editor::ButtonOfKey(48, index - 1) - 1)],
                    keys_[static_cast<std::size_t>(editor::ButtonOfKey(48, index) - 1)]);

    hintLabel_ = new QLabel(QStringLiteral("Right-click to set key options."), area);
    hintLabel_->setObjectName(QStringLiteral("lblHint"));
    hintLabel_->setAlignment(Qt::AlignCenter);
    BuildLedButtons(area);
    BuildModelSwitch(area);
}

void EditorWindow::BuildKeypadPanel(QFrame* panel, int firstButton) {
    for (int i = 0; i < editor::kButtonsPerPanel; ++i) {
        const int number = firstButton + i;
        auto* key = new KeypadKey(panel);
        key->setObjectName(QStringLiteral("Key%1").arg(number));
        key->setAccessibleName(QStringLiteral("Key %1").arg(editor::KeyOfButton(48, number) + 1));
        key->setProperty("Tag", number - 1);
        key->setCheckable(true);
        // Tab reaches it; a click leaves the focus in the grid, where typing goes.
        key->setFocusPolicy(Qt::TabFocus);
        const int row = i / editor::kPanelColumns;
        const int column = i % editor::kPanelColumns;
        key->setGeometry(kPanelPadding + column * (kKeyWidth + kKeyGap),
                         kPanelPadding + row * (kKeyHeight + kKeyGap), kKeyWidth, kKeyHeight);
        // No button group: in one, Tab reaches only the latched key. The window latches one itself.
        connect(key, &QPushButton::clicked, this, [this, number] { onKeypadClicked(number); });
        keys_[number - 1] = key;
    }
}

void EditorWindow::BuildLedButtons(QWidget* parent) {
    for (int i = 0; i < 3; ++i) {
        const QString caption = QStringLiteral("LED%1").arg(i + 1);
        auto* led =
            platform::Named(new QPushButton(caption, parent), QStringLiteral("keyLED%1").arg(i + 1), caption);
        led->setFocusPolicy(Qt::TabFocus);
        led->setGeometry(kLed1X48 + i * kLedStep, kPanelTop, kLedStep - 2, 22);
        ledButtons_[i] = led;
    }
}

void EditorWindow::BuildReservedPanels(QWidget* parent) {
    auto* keyboard = new QFrame(parent);
    keyboard->setObjectName(QStringLiteral("KeyboardPanel"));
    keyboard->setAccessibleName(QStringLiteral("On-screen keyboard"));
    keyboard->setGeometry(4, kKeyboardTop, kClientSize.width() - 8, kKeyboardHeight);
    auto* levels = new QFrame(parent);
    levels->setObjectName(QStringLiteral("LevelPanel"));
    levels->setAccessibleName(QStringLiteral("Key codes"));
    levels->setGeometry(4, kLevelTop + 2, kClientSize.width() - 8, kLevelMinimumHeight);
    levelPanel_ = levels;
}

void EditorWindow::BuildStatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);
    setStatusBar(bar);
    // A screen reader reads them as what they show: the file's name and whether it has changes.
    fileNameLabel_ = new QLabel(bar);
    fileNameLabel_->setObjectName(QStringLiteral("lblFilename"));
    fileNameLabel_->setAccessibleDescription(QStringLiteral("File name"));
    // A folder named <img src="/dev/zero"> must not be read as rich text.
    fileNameLabel_->setTextFormat(Qt::PlainText);
    modifiedLabel_ = new QLabel(bar);
    modifiedLabel_->setObjectName(QStringLiteral("lblModified"));
    modifiedLabel_->setAccessibleDescription(QStringLiteral("Unsaved changes"));
    modifiedLabel_->setAccessibleName(QStringLiteral("No unsaved changes"));
    modifiedLabel_->setMinimumWidth(80);
    bar->addWidget(fileNameLabel_, 1);
    bar->addPermanentWidget(modifiedLabel_);
}

void EditorWindow::BuildHelpMenu() {
    helpMenu_ = platform::Named(new QMenu(this), QStringLiteral("menuHelp"), QStringLiteral("Help"));
    QAction* about = helpMenu_->addAction(QStringLiteral("&About..."));
    about->setObjectName(QStringLiteral("mnuAbout"));
    connect(about, &QAction::triggered, this, [this] { controller_.About(); });
    QAction* manual = helpMenu_->addAction(QStringLiteral("PDF &User Manual"));
    manual->setObjectName(QStringLiteral("mnuManual"));
    connect(manual, &QAction::triggered, this, [this] { controller_.Manual(); });
}

void EditorWindow::start(const std::vector<std::string>& arguments) {
    controller_.Start(arguments);
}

void EditorWindow::onKeypadClicked(int buttonNumber) {
    ShowKeyPressed(buttonNumber);
    controller_.SelectKey(buttonNumber);
}

void EditorWindow::SetTitle(const std::string& title) {
    setWindowTitle(Text(title));
}

void EditorWindow::SetFileNameText(const std::string& text) {
    fileNameLabel_->setText(Text(text));
    fileNameLabel_->setAccessibleName(Text(text));
}

void EditorWindow::SetModifiedText(const std::string& text) {
    modifiedLabel_->setText(Text(text));
    modifiedLabel_->setAccessibleName(text.empty() ? QStringLiteral("No unsaved changes") : Text(text));
}

void EditorWindow::RepaintNow() {
    repaint();
}

void EditorWindow::ShowModel(int numberOfKeys) {
    const bool large = numberOfKeys == 48;
    keys24Button_->setChecked(!large);
    keys48Button_->setChecked(large);
    keyPanel1_->move(large ? kPanel1X48 : kPanel1X24, kPanelTop);
    keyPanel2_->setVisible(large);
    const int keypadRight = (large ? keyPanel2_ : keyPanel1_)->geometry().right();
    hintLabel_->setGeometry(keyPanel1_->x(), kPanelTop + kPanelHeight + 2, keypadRight - keyPanel1_->x(), 18);
    ledButtons_[0]->move(large ? kLed1X48 : kLed1X24, kPanelTop);
    ledButtons_[1]->setVisible(large);
    ledButtons_[2]->setVisible(large);
}

void EditorWindow::ShowKeyPressed(int buttonNumber) {
    for (int number = 1; number <= static_cast<int>(keys_.size()); ++number)
        keys_[static_cast<std::size_t>(number - 1)]->setChecked(number == buttonNumber);
}

void EditorWindow::ShowKeypadKey(int buttonNumber, const editor::KeypadKeyFace& face) {
    if (buttonNumber < 1 || buttonNumber > static_cast<int>(keys_.size())) return;
    KeypadKey* key = keys_[static_cast<std::size_t>(buttonNumber - 1)];
    key->setText(Text(face.caption));
    key->SetFace(face.number, Text(face.text));
    key->setAccessibleName(Text(face.accessibleName));
    key->setAccessibleDescription(Text(face.hint));
}

void EditorWindow::ShowLevel(int level) {
    if (macroPanel_) macroPanel_->ShowLevel(level);
}

void EditorWindow::FocusGrid(int level) {
    if (macroPanel_) macroPanel_->FocusGrid(level);
}

editor::GridSelection EditorWindow::Selection(int level) const {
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

void EditorWindow::ShowUndoRedo(bool canUndo, bool canRedo) {
    undoButton_->setEnabled(canUndo);
    redoButton_->setEnabled(canRedo);
}

editor::WindowPlacement EditorWindow::Placement() const {
    const QRect frame = frameGeometry();
    return {frame.x(), frame.y(), width(), height()};
}

void EditorWindow::Place(const editor::WindowPlacement& placement) {
    std::vector<editor::WindowPlacement> screens;
    for (const QScreen* display : QGuiApplication::screens()) {
        const QRect area = display->availableGeometry();
        screens.push_back({area.x(), area.y(), area.width(), area.height()});
    }
    const editor::WindowPlacement fitted =
        editor::FitOnScreens(placement, minimumWidth(), minimumHeight(), screens);
    resize(fitted.width, fitted.height);
    move(fitted.left, fitted.top);
    centred_ = true;
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* event) {
    // The level panel takes the content's height below the keyboard.
    if (watched == client_ && event->type() == QEvent::Resize && levelPanel_)
        levelPanel_->resize(levelPanel_->width(),
                            std::max(kLevelMinimumHeight, client_->height() - levelPanel_->y() - 4));
    return QMainWindow::eventFilter(watched, event);
}

void EditorWindow::PopupHelpMenu() {
    helpMenu_->exec(QCursor::pos() - QPoint(0, 10));
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    if (controller_.Close())
        event->accept();
    else
        event->ignore();
}

void EditorWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FocusGrid(controller_.currentLevel());
    if (centred_) return;
    centred_ = true;
    if (const QScreen* display = screen()) {
        // A first start on a small screen fits the window onto it; the content scrolls.
        const QSize frameExtra = frameGeometry().size() - size();
        resize(size().boundedTo(display->availableGeometry().size() - frameExtra).expandedTo(minimumSize()));
        QRect frame = frameGeometry();
        frame.moveCenter(display->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace keyloom::editor::forms
