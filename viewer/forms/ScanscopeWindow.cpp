/*
 * Builds the main window and passes what happens in it to the session, which answers through the
 * ViewerView methods implemented here. A filter on the whole application sees keys, clicks and
 * wheel turns first, and the session's answer for a key decides whether it goes further. The
 * options live in the radio buttons, which Options() reads on each call. Order matters during
 * construction: the controls and the help window must exist before build() starts the session and
 * then installs the filter, because the filter and the view methods use them.
 */
#include "viewer/forms/ScanscopeWindow.h"

#include "viewer/forms/HelpWindow.h"
#include "viewer/forms/SvgIcon.h"
#include "viewer/forms/ViewerListModel.h"

#include "platform/PathText.h"
#include "platform/services/ProgramNames.h"
#include "viewer/ViewerLines.h"
#include "viewer/ViewerWindow.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStringEncoder>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <tuple>

namespace keyloom::viewer::forms {

namespace {

constexpr int kClientHeight = 508;
constexpr int kMinimumClientWidth = 401;
constexpr int kToolButtonWidth = 63;
constexpr int kStatusPanelWidth = 40;

// Fixedsys where the system has it, else the system's fixed-pitch font, 13 pixels high.
QFont ListFont() {
    QFont font("Fixedsys");
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // The pitch is checked on the font really found, as a substitute may be proportional. The
    // pixel size is set after the choice, so it holds for either font.
    if (!QFontInfo(font).fixedPitch()) font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(13);
    return font;
}

// The parent matters: Qt makes radio buttons with the same parent exclude each other, so each
// option panel forms its own group.
QRadioButton* Radio(const char* name, const char* caption, QWidget* parent) {
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(name);
    radio->setAccessibleName(caption);
    return radio;
}

QLabel* Label(const char* name, const char* caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setAccessibleName(caption);
    return label;
}

QFrame* Panel(const char* name, QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setAccessibleName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return panel;
}

} // namespace

// The session receives this window as its view before a single control exists, so its constructor
// must not call the view methods.
ScanscopeWindow::ScanscopeWindow(platform::MessageBoxes& boxes, platform::FileDialogs& dialogs,
                                 const platform::DocumentFolders& documents,
                                 TrackedKeyboard::LockReader readLocks, QWidget* parent)
    : QMainWindow(parent), session_(*this, boxes, dialogs, std::move(readLocks)) {
    setObjectName("frmMain");
    setWindowTitle(platform::QStringOf(platform::kScanscopeTitle));
    setAccessibleName(windowTitle());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    BuildToolBar();

    auto* central = new QWidget(this);
    central->setObjectName("ClientArea");
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The header stands apart from the list and needs a model of its own, with three columns and
    // no rows, to carry the captions.
    auto* headerModel = new QStandardItemModel(0, 3, this);
    headerModel->setHorizontalHeaderLabels({kColumns[0], kColumns[1], kColumns[2]});
    header_ = new QHeaderView(Qt::Horizontal, central);
    header_->setObjectName("HeaderControl1");
    header_->setAccessibleName("Columns");
    header_->setModel(headerModel);
    header_->setSectionsClickable(false);
    header_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header_->setMinimumSectionSize(20);
    header_->setSectionResizeMode(0, QHeaderView::Fixed);
    header_->setSectionResizeMode(1, QHeaderView::Fixed);
    header_->resizeSection(0, 130);
    header_->resizeSection(1, 60);
    header_->resizeSection(2, 300);
    header_->setFixedHeight(17);
    // The third column can be dragged, but not below 140. Resizing it here emits the signal again,
    // now with 140, which fails the test and ends the recursion.
    connect(header_, &QHeaderView::sectionResized, this, [this](int index, int, int size) {
        if (index == 2 && size < 140) header_->resizeSection(2, 140);
    });
    column->addWidget(header_);

    listModel_ = new ViewerListModel(this);
    list_ = new QListView(central);
    list_->setObjectName("ListBox1");
    list_->setAccessibleName("Key codes");
    list_->setModel(listModel_);
    // Lets the list measure one row and use its height for the rest, which keeps a long log quick;
    // the lines must therefore be equally high.
    list_->setUniformItemSizes(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setFont(ListFont());
    QPalette listColours = list_->palette();
    listColours.setColor(QPalette::Base, Qt::black);
    listColours.setColor(QPalette::Text, QColor(0x00, 0xFF, 0x00));
    list_->setPalette(listColours);
    column->addWidget(list_, 1);

    textBox_ = new QPlainTextEdit(central);
    textBox_->setObjectName("Memo1");
    textBox_->setAccessibleName("Text");
    textBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textBox_->setTabChangesFocus(true);
    QPalette memoColours = textBox_->palette();
    memoColours.setColor(QPalette::Base, Qt::white);
    memoColours.setColor(QPalette::Text, Qt::black);
    textBox_->setPalette(memoColours);
    // The text box and the list share one place in the column, and ShowDisplayMode swaps them. All
    // Codes is checked at the start, so the text box begins hidden.
    textBox_->hide();
    column->addWidget(textBox_, 1);

    column->addWidget(BuildOptionPanels());
    setCentralWidget(central);
    BuildStatusBar();

    helpWindow_ = new HelpWindow(this);
    resize(kOuterWidth, kClientHeight);
    // A first value, set before the frame can be measured; onResized narrows it later.
    setFixedWidth(kOuterWidth);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    build(documents.UserDocuments());
}

ScanscopeWindow::~ScanscopeWindow() {
    // Runs while the controls still exist, so events sent during the rest of the destruction no
    // longer reach a filter that reads them. The application object must still be alive here.
    qApp->removeEventFilter(this);
}

void ScanscopeWindow::BuildToolBar() {
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName("ToolBar1");
    toolBar_->setAccessibleName("Tool bar");
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    // Without this a right click would bring up the main window's own menu, from which the tool
    // bar can be hidden.
    toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
    toolBar_->setFixedHeight(36);
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar_->setContentsMargins(0, 0, 0, 0);
    toolBar_->layout()->setContentsMargins(0, 0, 0, 0);
    addToolBar(Qt::TopToolBarArea, toolBar_);

    const auto gap = [this](int width) {
        auto* spacer = new QWidget(toolBar_);
        spacer->setFixedWidth(width);
        toolBar_->addWidget(spacer);
    };
    const auto button = [this](const ViewerButton& row, void (ScanscopeWindow::*click)()) {
        auto* b = new QToolButton(toolBar_);
        b->setObjectName(row.name);
        b->setText(row.caption);
        b->setAccessibleName(row.caption);
        b->setIcon(SvgIcon(row.icon, 16));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFixedSize(kToolButtonWidth, 34);
        // Icon and caption within the bar's 36 pixels.
        QFont captionFont = b->font();
        captionFont.setPixelSize(10);
        b->setFont(captionFont);
        connect(b, &QToolButton::clicked, this, click);
        toolBar_->addWidget(b);
        return b;
    };
    clearButton_ = button(kClearButton, &ScanscopeWindow::onClearClicked);
    gap(4);
    saveButton_ = button(kSaveButton, &ScanscopeWindow::onSaveClicked);
    gap(130);
    helpButton_ = button(kHelpButton, &ScanscopeWindow::onHelpClicked);
    gap(4);
    exitButton_ = button(kExitButton, &ScanscopeWindow::onExitClicked);
    // The bar's own checkable button that shows the buttons a narrow window hides.
    if (auto* more = toolBar_->findChild<QToolButton*>("qt_toolbar_ext_button"))
        more->setAccessibleName("More tool bar buttons");
}

QWidget* ScanscopeWindow::BuildOptionPanels() {
    auto* panels = new QWidget(this);
    panels->setObjectName("OptionPanels");
    auto* grid = new QGridLayout(panels);
    grid->setContentsMargins(0, 8, 0, 0);
    grid->setSpacing(0);

    const auto makeRadio = [](const ViewerOption& option, QWidget* parent) {
        QRadioButton* button = Radio(option.name, option.caption, parent);
        // Set before onSelect connects the signals below, so the starting choices do not call a
        // session that has not started.
        button->setChecked(option.checkedAtStart);
        return button;
    };
    // Binding three names makes the compiler reject a change in the number of panels, but not in
    // their order: the rows and options of kPanels must stay in the order used below.
    const auto& [row1, row2, row3] = kPanels;
    QFrame* panel1 = Panel(row1.name, panels);
    showKeyColumnLabel_ = Label(row1.labelName, row1.label, panel1);
    hexadecimalRadio_ = makeRadio(row1.options[0], panel1);
    decimalRadio_ = makeRadio(row1.options[1], panel1);

    QFrame* panel2 = Panel(row2.name, panels);
    QLabel* lblDisplayMode = Label(row2.labelName, row2.label, panel2);
    allCodesRadio_ = makeRadio(row2.options[0], panel2);
    textOnlyRadio_ = makeRadio(row2.options[1], panel2);

    QFrame* panel3 = Panel(row3.name, panels);
    QLabel* lblShowMouseClicks = Label(row3.labelName, row3.label, panel3);
    mouseClicksOffRadio_ = makeRadio(row3.options[0], panel3);
    mouseClicksOnRadio_ = makeRadio(row3.options[1], panel3);

    // A label over its two choices.
    for (auto [panel, label, first, second] :
         {std::tuple{panel1, showKeyColumnLabel_, hexadecimalRadio_, decimalRadio_},
          std::tuple{panel2, lblDisplayMode, allCodesRadio_, textOnlyRadio_}}) {
        auto* layout = new QGridLayout(panel);
        layout->setContentsMargins(8, 3, 8, 3);
        layout->setVerticalSpacing(2);
        layout->addWidget(label, 0, 0, 1, 2);
        layout->addWidget(first, 1, 0);
        layout->addWidget(second, 1, 1);
        panel->setFixedHeight(48);
    }
    auto* row = new QHBoxLayout(panel3);
    row->setContentsMargins(8, 3, 8, 3);
    row->addWidget(lblShowMouseClicks);
    row->addWidget(mouseClicksOffRadio_);
    row->addWidget(mouseClicksOnRadio_);
    row->addStretch();
    panel3->setFixedHeight(39);

    grid->addWidget(panel1, 0, 0);
    grid->addWidget(panel2, 0, 1);
    grid->addWidget(panel3, 1, 0, 1, 2);

    // Switching a pair emits toggled twice, once for the button going off and once for the one
    // going on. The test lets just the second through, so a change from Hexadecimal to Decimal
    // calls onDecimalClicked alone. The mouse click buttons need no handler here, as Options()
    // reads their state.
    const auto onSelect = [this](QRadioButton* radio, void (ScanscopeWindow::*handler)()) {
        connect(radio, &QRadioButton::toggled, this, [this, handler](bool checked) {
            if (checked) (this->*handler)();
        });
    };
    onSelect(hexadecimalRadio_, &ScanscopeWindow::onHexadecimalClicked);
    onSelect(decimalRadio_, &ScanscopeWindow::onDecimalClicked);
    onSelect(allCodesRadio_, &ScanscopeWindow::onAllCodesClicked);
    onSelect(textOnlyRadio_, &ScanscopeWindow::onTextOnlyClicked);
    return panels;
}

void ScanscopeWindow::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar1");
    bar->setAccessibleName("Key states");
    bar->setSizeGripEnabled(false);
    // Label i later shows text i of ShowStatus, so kStatusPanelNames and the session's texts must
    // keep the same order.
    for (std::size_t i = 0; i < kStatusPanels; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setAccessibleName(kStatusPanelNames[i]);
        panel->setFixedWidth(kStatusPanelWidth);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addWidget(panel);
        statusPanels_[i] = panel;
    }
}

void ScanscopeWindow::build(const std::filesystem::path& documentsFolder) {
    session_.Start(documentsFolder);
    qApp->installEventFilter(this);
    // Keys let go while another program has the keyboard never report their release here.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) session_.KeyboardLost();
    });
}

void ScanscopeWindow::onShown() {
    session_.Shown();
    raise();
    activateWindow();
    list_->setFocus();
}

void ScanscopeWindow::onResized() {
    // Only the height may change: the outer width stays at 417.
    const int frame = frameGeometry().width() - width();
    // With a 16-pixel frame the client area gets 417 - 16 = 401; a 20-pixel frame would leave 397,
    // so the minimum of 401 applies.
    const int clientWidth = std::max(kMinimumClientWidth, kOuterWidth - frame);
    // setFixedWidth can cause another resize event and so another call of this method; the test
    // stops that once the width is right.
    if (minimumWidth() != clientWidth || maximumWidth() != clientWidth) setFixedWidth(clientWidth);
}

void ScanscopeWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    onResized();
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored, and must not run the steps of onShown again.
    if (!event->spontaneous()) onShown();
}

void ScanscopeWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    onResized();
}

void ScanscopeWindow::closeEvent(QCloseEvent* event) {
    helpWindow_->hide();
    QMainWindow::closeEvent(event);
}

bool ScanscopeWindow::eventFilter(QObject* watched, QEvent* event) {
    return HandleViewerMessage(watched, event);
}

// Qt delivers the same key or click more than once: first to the window, a QWindow, and then to a
// widget inside it. Testing the target picks out the first delivery, so the session hears of the
// event once.
bool ScanscopeWindow::HandleViewerMessage(QObject* target, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Keys come to a window first and are passed on to its focused control from there.
        if (IsOurWindow(target)) return HandleKey(*static_cast<QKeyEvent*>(event));
        // In All Codes mode a key that still gets as far as a control is swallowed here; in Text
        // Only mode it passes, so typing reaches the text box.
        return allCodesRadio_->isChecked() && IsOurWidget(target);
    case QEvent::ShortcutOverride:
        // Claiming the key for the focused control keeps shortcuts from taking it before the list does.
        if (allCodesRadio_->isChecked() && IsOurWidget(target)) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (IsOurWindow(target)) HandleMouse(*static_cast<QMouseEvent*>(event));
        return false; // the click still acts
    case QEvent::Wheel:
        if (IsOurWindow(target)) {
            const auto& wheel = *static_cast<QWheelEvent*>(event);
            // y() is the vertical turn, 120 for one notch of an ordinary wheel, and its sign gives
            // the direction. A purely sideways turn arrives as 0.
            session_.Wheel(wheel.buttons(), wheel.angleDelta().y());
        }
        return false;
    default:
        return false;
    }
}

// The program's own two windows; a dialog such as the save dialog keeps its keys.
bool ScanscopeWindow::IsOurWindow(QObject* target) const {
    if (!target->isWindowType()) return false;
    // windowHandle() is null until the native window has been created, so a help window not yet
    // opened matches no target.
    return target == windowHandle() || target == helpWindow_->windowHandle();
}

bool ScanscopeWindow::IsOurWidget(QObject* target) const {
    if (!target->isWidgetType()) return false;
    const QWidget* window = static_cast<QWidget*>(target)->window();
    return window == this || window == helpWindow_;
}

// Hands over the platform's scan code and virtual key beside Qt's own key number, which is a
// different numbering. The result becomes the filter's: true keeps the key from going further.
bool ScanscopeWindow::HandleKey(const QKeyEvent& e) {
    return session_.Key({e.nativeScanCode(), e.nativeVirtualKey(), e.key()}, e.type() == QEvent::KeyPress,
                        e.isAutoRepeat());
}

// buttons() is the state after the event: it includes a button just pressed and leaves out one
// just released. Qt sends the second press of a double click as a press, flagged as such, and then
// as a double click; passing the flag lets the session see that the two belong together.
void ScanscopeWindow::HandleMouse(const QMouseEvent& e) {
    const MouseAction action = e.type() == QEvent::MouseButtonPress     ? MouseAction::Press
                               : e.type() == QEvent::MouseButtonRelease ? MouseAction::Release
                                                                        : MouseAction::DoubleClick;
    session_.MouseButton(action, e.button(), e.buttons(), e.flags() & Qt::MouseEventCreatedDoubleClick);
}

ViewerOptions ScanscopeWindow::Options() const {
    // The values are positional, so their order must follow the fields of ViewerOptions. The other
    // button of each pair is implied: Hexadecimal shows as false in second place.
    return {allCodesRadio_->isChecked(), decimalRadio_->isChecked(), mouseClicksOnRadio_->isChecked()};
}

void ScanscopeWindow::ShowStatus(const std::array<std::string_view, kStatusPanels>& texts) {
    for (std::size_t i = 0; i < kStatusPanels; ++i) {
        statusPanels_[i]->setText(
            QString::fromLatin1(texts[i].data(), static_cast<qsizetype>(texts[i].size())));
    }
}

void ScanscopeWindow::AppendLine(std::string_view line) {
    listModel_->Append(line);
    // Selecting the last line makes the list lay itself out; once per burst of lines is enough.
    if (!selectPending_) {
        selectPending_ = true;
        QMetaObject::invokeMethod(this, &ScanscopeWindow::SelectLastLine, Qt::QueuedConnection);
    }
}

void ScanscopeWindow::SelectLastLine() {
    selectPending_ = false;
    const int rows = listModel_->rowCount();
    // The call was queued, so the list may have been emptied in the meantime; with no rows there
    // is nothing to select.
    if (rows > 0) list_->setCurrentIndex(listModel_->index(rows - 1));
}

void ScanscopeWindow::onClearClicked() {
    session_.Clear();
}

void ScanscopeWindow::onSaveClicked() {
    session_.Save();
}

void ScanscopeWindow::ClearList() {
    listModel_->Clear();
}

void ScanscopeWindow::ClearText() {
    textBox_->clear();
}

const ViewerLines& ScanscopeWindow::ListLines() const {
    return listModel_->lines();
}

// Encodes the text in the system's 8-bit encoding, which on Windows is the ANSI code page. The
// size goes with the pointer, so the copy does not stop at a null character.
std::string ScanscopeWindow::TextInSystemEncoding() const {
    QStringEncoder toSystem(QStringConverter::System);
    const QByteArray text = toSystem(textBox_->toPlainText());
    return std::string(text.constData(), static_cast<std::size_t>(text.size()));
}

// show() changes nothing when the window is already open; the two calls after it then bring it to
// the front.
void ScanscopeWindow::onHelpClicked() {
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

void ScanscopeWindow::onExitClicked() {
    close();
}

void ScanscopeWindow::onAllCodesClicked() {
    session_.ShowAllCodes();
}

void ScanscopeWindow::onTextOnlyClicked() {
    session_.ShowTextOnly();
}

void ScanscopeWindow::onHexadecimalClicked() {
    session_.ShowHexadecimal();
}

void ScanscopeWindow::onDecimalClicked() {
    session_.ShowDecimal();
}

// Focus is set after the visibility, so that it goes to a control already showing. The Key column
// choices are greyed out in Text Only mode but keep their setting for the return to All Codes.
void ScanscopeWindow::ShowDisplayMode(bool allCodes) {
    list_->setVisible(allCodes);
    header_->setVisible(allCodes);
    statusBar()->setVisible(allCodes);
    textBox_->setVisible(!allCodes);
    if (allCodes) {
        list_->setFocus();
    } else {
        textBox_->setFocus();
    }
    for (QWidget* control :
         {static_cast<QWidget*>(showKeyColumnLabel_), static_cast<QWidget*>(hexadecimalRadio_),
          static_cast<QWidget*>(decimalRadio_)}) {
        control->setEnabled(allCodes);
    }
}

void ScanscopeWindow::FocusList() {
    list_->setFocus();
}

} // namespace keyloom::viewer::forms
