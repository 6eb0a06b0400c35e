/*
 * Logs the keys and mouse actions the program receives as lines in a list, or steps aside and lets
 * the user type into a text box. An application-wide event filter sees events first and hands them
 * to the key, mouse or wheel handler, which fills the shared event_ record, has it formatted and
 * appends the result to the list model. The radio buttons themselves hold the mode, number base
 * and mouse option, and the handlers read them at each event. The constructor must therefore
 * create the radio buttons and the help window before FormCreate installs the filter.
 */
#include "viewer/forms/TfrmMain.h"

#include "viewer/forms/SvgIcon.h"
#include "viewer/forms/TfrmHelp.h"
#include "viewer/forms/ViewerListModel.h"

#include "viewer/ViewerLines.h"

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
#include <QSaveFile>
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
// Lower limit for FormResize: a window frame wider than 16 pixels no longer shrinks the client
// area, since 417 - 16 = 401.
constexpr int kMinimumClientWidth = 401;
// Four buttons of 63 and gaps of 4, 130 and 4 come to 390 pixels before the layout's own spacing,
// which fits the 401 pixels of the narrowest client area. Wider buttons or gaps could push the
// last ones into the bar's extension menu.
constexpr int kToolButtonWidth = 63;
constexpr int kStatusPanelWidth = 40;

// The separators go into the list when the number base is switched, and mark where the Key column
// changes its meaning.
constexpr std::string_view kHexSeparator = "---------------- Hex -------------------------";
constexpr std::string_view kDecSeparator = "---------------- Dec -------------------------";

// Entry i names panel i, the one ShowStatus fills from text i, so the order must match the status
// texts. A missing entry would be a null pointer.
const char* const kStatusPanelNames[kStatusPanels] = {"Shift",    "Ctrl",        "Alt",         "Caps Lock",
                                                      "Num Lock", "Scroll Lock", "Extended key"};

// Fixedsys where the system has it, else the system's fixed-pitch font, 13 pixels high.
QFont ListFont() {
    QFont font("Fixedsys");
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // The check is made on the font the system really picked, because a missing Fixedsys is
    // silently replaced by another font. The pixel size is set afterwards so that it holds for
    // either font.
    if (!QFontInfo(font).fixedPitch()) font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(13);
    return font;
}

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

// Builds the window from top to bottom, then the help window, and calls FormCreate last because
// events start to flow through the filter from there on.
TfrmMain::TfrmMain(ViewerDialogs& dialogs, const QString& documentsFolder,
                   TrackedKeyboard::LockReader readLocks, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), keyboard_(std::move(readLocks)) {
    setObjectName("frmMain");
    setWindowTitle("Korvell Scanscope  (US English)");
    setAccessibleName(windowTitle());
    // No maximise button is asked for, in keeping with the fixed width.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    BuildToolBar();

    auto* central = new QWidget(this);
    central->setObjectName("ClientArea");
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The header stands on its own above the list. Its model has no rows and only supplies the
    // three captions, and nothing here ties the section widths to the text of the lines below.
    auto* headerModel = new QStandardItemModel(0, 3, this);
    headerModel->setHorizontalHeaderLabels({"AT Code", "Key", "Comments       /       Virtual Key "});
    HeaderControl1_ = new QHeaderView(Qt::Horizontal, central);
    HeaderControl1_->setObjectName("HeaderControl1");
    HeaderControl1_->setAccessibleName("Columns");
    HeaderControl1_->setModel(headerModel);
    HeaderControl1_->setSectionsClickable(false);
    HeaderControl1_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    HeaderControl1_->setMinimumSectionSize(20);
    HeaderControl1_->setSectionResizeMode(0, QHeaderView::Fixed);
    HeaderControl1_->setSectionResizeMode(1, QHeaderView::Fixed);
    HeaderControl1_->resizeSection(0, 130);
    HeaderControl1_->resizeSection(1, 60);
    HeaderControl1_->resizeSection(2, 300);
    HeaderControl1_->setFixedHeight(17);
    // Keeps the last column at 140 pixels or more. The inner resizeSection call emits this signal
    // again, but with a size of 140, so the test fails and the recursion ends after one step.
    connect(HeaderControl1_, &QHeaderView::sectionResized, this, [this](int index, int, int size) {
        if (index == 2 && size < 140) HeaderControl1_->resizeSection(2, 140);
    });
    column->addWidget(HeaderControl1_);

    listModel_ = new ViewerListModel(this);
    ListBox1_ = new QListView(central);
    ListBox1_->setObjectName("ListBox1");
    ListBox1_->setAccessibleName("Key codes");
    ListBox1_->setModel(listModel_);
    // Lets the view take one line's size for all of them, which matters as the log grows.
    ListBox1_->setUniformItemSizes(true);
    ListBox1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox1_->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1_->setFont(ListFont());
    QPalette listColours = ListBox1_->palette();
    listColours.setColor(QPalette::Base, Qt::black);
    listColours.setColor(QPalette::Text, QColor(0x00, 0xFF, 0x00));
    ListBox1_->setPalette(listColours);
    column->addWidget(ListBox1_, 1);

    Memo1_ = new QPlainTextEdit(central);
    Memo1_->setObjectName("Memo1");
    Memo1_->setAccessibleName("Text");
    Memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control and types no tab character into the text.
    Memo1_->setTabChangesFocus(true);
    QPalette memoColours = Memo1_->palette();
    memoColours.setColor(QPalette::Base, Qt::white);
    memoColours.setColor(QPalette::Text, Qt::black);
    Memo1_->setPalette(memoColours);
    // The memo and the list share one place in the column, and one of them is hidden at a time.
    // The memo starts hidden to match All Codes, which is checked at the start.
    Memo1_->hide();
    column->addWidget(Memo1_, 1);

    column->addWidget(BuildOptionPanels());
    setCentralWidget(central);
    BuildStatusBar();

    // Must exist before the filter is installed, because IsOurWindow and IsOurWidget read this
    // pointer without a null check.
    frmHelp_ = new TfrmHelp(this);
    resize(kOuterWidth, kClientHeight);
    // A first value only: the width of the frame is not known until the window is on screen, and
    // FormResize then corrects it.
    setFixedWidth(kOuterWidth);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    FormCreate(documentsFolder);
}

// The filter reads member pointers to widgets, so it comes off before the base classes delete
// those widgets and send events while doing so.
TfrmMain::~TfrmMain() {
    qApp->removeEventFilter(this);
}

void TfrmMain::BuildToolBar() {
    ToolBar1_ = new QToolBar(this);
    ToolBar1_->setObjectName("ToolBar1");
    ToolBar1_->setAccessibleName("Tool bar");
    ToolBar1_->setMovable(false);
    ToolBar1_->setFloatable(false);
    ToolBar1_->setContextMenuPolicy(Qt::PreventContextMenu);
    ToolBar1_->setFixedHeight(36);
    ToolBar1_->setIconSize(QSize(16, 16));
    ToolBar1_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1_->setContentsMargins(0, 0, 0, 0);
    ToolBar1_->layout()->setContentsMargins(0, 0, 0, 0);
    addToolBar(Qt::TopToolBarArea, ToolBar1_);

    const auto gap = [this](int width) {
        auto* spacer = new QWidget(ToolBar1_);
        spacer->setFixedWidth(width);
        ToolBar1_->addWidget(spacer);
    };
    // Creates one button, wires its click to the given method of this window and adds it to the
    // bar, so the order of the calls below is the order on screen.
    const auto button = [this](const char* name, const char* caption, const char* icon,
                               void (TfrmMain::*click)()) {
        auto* b = new QToolButton(ToolBar1_);
        b->setObjectName(name);
        b->setText(caption);
        b->setAccessibleName(caption);
        b->setIcon(SvgIcon(icon, 16));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFixedSize(kToolButtonWidth, 34);
        // Icon and caption within the bar's 36 pixels.
        QFont captionFont = b->font();
        captionFont.setPixelSize(10);
        b->setFont(captionFont);
        connect(b, &QToolButton::clicked, this, click);
        ToolBar1_->addWidget(b);
        return b;
    };
    btnClear_ = button("btnClear", "Clear", "clear", &TfrmMain::btnClearClick);
    gap(4);
    btnSave_ = button("btnSave", "Save to File", "save", &TfrmMain::btnSaveClick);
    gap(130);
    btnHelp_ = button("btnHelp", "Help", "help", &TfrmMain::btnHelpClick);
    gap(4);
    btnExit_ = button("btnExit", "Exit", "exit", &TfrmMain::btnExitClick);
    // The bar's own checkable button that shows the buttons a narrow window hides.
    if (auto* more = ToolBar1_->findChild<QToolButton*>("qt_toolbar_ext_button"))
        more->setAccessibleName("More tool bar buttons");
}

// Creates the three option groups. Radio buttons with the same parent exclude each other, so each
// group needs a panel of its own; with a shared parent, choosing Decimal would also uncheck All
// Codes.
QWidget* TfrmMain::BuildOptionPanels() {
    auto* panels = new QWidget(this);
    panels->setObjectName("OptionPanels");
    auto* grid = new QGridLayout(panels);
    grid->setContentsMargins(0, 8, 0, 0);
    grid->setSpacing(0);

    QFrame* panel1 = Panel("Panel1", panels);
    lblShowKeyColumn_ = Label("lblShowKeyColumn", "Show Key column as:", panel1);
    rbHexadecimal_ = Radio("rbHexadecimal", "Hexadecimal", panel1);
    rbDecimal_ = Radio("rbDecimal", "Decimal", panel1);
    // The defaults are checked before the handlers are connected at the end of this method.
    // Connected earlier, this line would write a separator into the new list, and the mode handler
    // would run on a window that is still being built.
    rbHexadecimal_->setChecked(true);

    QFrame* panel2 = Panel("Panel2", panels);
    QLabel* lblDisplayMode = Label("lblDisplayMode", "Display Mode:", panel2);
    rbAllCodes_ = Radio("rbAllCodes", "All Codes", panel2);
    rbTextOnly_ = Radio("rbTextOnly", "Text Only", panel2);
    rbAllCodes_->setChecked(true);

    QFrame* panel3 = Panel("Panel3", panels);
    QLabel* lblShowMouseClicks = Label("lblShowMouseClicks", "Show Mouse Clicks: ", panel3);
    rbMouseClicksOff_ = Radio("rbMouseClicksOff", "Mouse Clicks OFF", panel3);
    rbMouseClicksOn_ = Radio("rbMouseClicksOn", "Mouse Clicks ON", panel3);
    rbMouseClicksOn_->setChecked(true);

    // A label over its two choices.
    for (auto [panel, label, first, second] :
         {std::tuple{panel1, lblShowKeyColumn_, rbHexadecimal_, rbDecimal_},
          std::tuple{panel2, lblDisplayMode, rbAllCodes_, rbTextOnly_}}) {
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
    row->addWidget(rbMouseClicksOff_);
    row->addWidget(rbMouseClicksOn_);
    row->addStretch();
    panel3->setFixedHeight(39);

    grid->addWidget(panel1, 0, 0);
    grid->addWidget(panel2, 0, 1);
    grid->addWidget(panel3, 1, 0, 1, 2);

    // A change of choice emits toggled twice, once from the button that goes off and once from the
    // one that goes on; the test lets only the latter act. Clicking Decimal while Hexadecimal is
    // on thus runs rbDecimalClick alone, and clicking it again does nothing. The mouse options
    // need no handler because they are read at each mouse event.
    const auto onSelect = [this](QRadioButton* radio, void (TfrmMain::*handler)()) {
        connect(radio, &QRadioButton::toggled, this, [this, handler](bool checked) {
            if (checked) (this->*handler)();
        });
    };
    onSelect(rbHexadecimal_, &TfrmMain::rbHexadecimalClick);
    onSelect(rbDecimal_, &TfrmMain::rbDecimalClick);
    onSelect(rbAllCodes_, &TfrmMain::rbAllCodesClick);
    onSelect(rbTextOnly_, &TfrmMain::rbTextOnlyClick);
    return panels;
}

void TfrmMain::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar1");
    bar->setAccessibleName("Key states");
    bar->setSizeGripEnabled(false);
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

// Sets up what lies outside the widgets: the save dialog's settings, the event filter and the
// reaction to losing the keyboard. An empty documentsFolder leaves the dialog without a starting
// folder.
void TfrmMain::FormCreate(const QString& documentsFolder) {
    QString folder;
    if (!documentsFolder.isEmpty()) {
        // For a documents folder "Docs" this gives "Docs/Korvell". mkpath also succeeds when the
        // folder is already there.
        folder = QDir(documentsFolder).filePath("Korvell");
        // Without it the dialog simply starts elsewhere.
        if (!QDir().mkpath(folder)) folder.clear();
    }
    SaveDialog1_ = {"Save Scanscope Data As",
                    {"Text files (*.txt)", "Log files (*.log)", "All files (*.*)"},
                    "txt",
                    folder};

    // Installed on the application object, so it sees events for every object of the program in
    // this thread; the handlers must pick out their own windows.
    qApp->installEventFilter(this);
    event_.previousButtons = 0;
    // Keys let go while another program has the keyboard never report their release here.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) {
            keyboard_.ReleaseAll();
            translator_.Reset();
        }
    });
}

void TfrmMain::FormShow() {
    // Fills the status panels before any key has been pressed. Only the status part of the result
    // is used, so no line is added to the list.
    ShowStatus(FormatKeyEvent(event_, rbDecimal_->isChecked(), keyboard_).status);
    raise();
    activateWindow();
    ListBox1_->setFocus();
}

// Sets the client width so that the frame and client area together make 417. With no frame known
// yet the result is 417; a frame of 10 gives 407; a frame of 20 gives 397, which is raised to 401.
void TfrmMain::FormResize() {
    // Only the height may change: the outer width stays at 417.
    const int frame = frameGeometry().width() - width();
    const int clientWidth = std::max(kMinimumClientWidth, kOuterWidth - frame);
    // setFixedWidth can cause a resize event that leads back here, so it is called only when the
    // limits really change.
    if (minimumWidth() != clientWidth || maximumWidth() != clientWidth) setFixedWidth(clientWidth);
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FormResize();
    // A spontaneous show event comes from the window system, for instance when a minimised window
    // is restored. Only a show made by the program resets the status and the focus.
    if (!event->spontaneous()) FormShow();
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // Help is a window of its own and would otherwise stay on screen after this one has closed.
    frmHelp_->hide();
    QMainWindow::closeEvent(event);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    return HandleViewerMessage(watched, event);
}

// Returning true stops an event, returning false lets it go on. Each key or click is logged at the
// window (QWindow) stage only; Qt then sends it on to widgets through this same filter, so logging
// there too would give double lines.
bool TfrmMain::HandleViewerMessage(QObject* target, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Keys come to a window first and are passed on to its focused control from there.
        if (IsOurWindow(target)) return HandleKey(*static_cast<QKeyEvent*>(event));
        // A key sent straight to a widget is stopped without being logged while All Codes is
        // selected, so no control acts on it.
        return AllCodes() && IsOurWidget(target);
    case QEvent::ShortcutOverride:
        // Claiming the key for the focused control keeps shortcuts from taking it before the list does.
        if (AllCodes() && IsOurWidget(target)) {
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
        if (IsOurWindow(target)) HandleWheel(*static_cast<QWheelEvent*>(event));
        return false;
    default:
        return false;
    }
}

// The program's own two windows; a dialog such as the save dialog keeps its keys.
bool TfrmMain::IsOurWindow(QObject* target) const {
    if (!target->isWindowType()) return false;
    // windowHandle() is null until the native window has been created, and then simply matches no
    // target.
    return target == windowHandle() || target == frmHelp_->windowHandle();
}

bool TfrmMain::IsOurWidget(QObject* target) const {
    if (!target->isWidgetType()) return false;
    // window() of a dialog is the dialog itself even when it has this window as parent, so
    // controls inside other dialogs do not count as ours.
    const QWidget* window = static_cast<QWidget*>(target)->window();
    return window == this || window == frmHelp_;
}

bool TfrmMain::AllCodes() const {
    return rbAllCodes_->isChecked();
}

// Returns true when the key must go no further, which is whenever All Codes is selected, even if
// the key produced no line. In Text Only mode the key passes on to the memo.
bool TfrmMain::HandleKey(const QKeyEvent& e) {
    const bool down = e.type() == QEvent::KeyPress;
    const bool repeat = e.isAutoRepeat();
    const HostKey key = translator_.Translate({e.nativeScanCode(), e.nativeVirtualKey(), e.key()}, down);
    // Done in both modes and ahead of the mode test, so that the tracked key states do not miss a
    // press or release made while typing text.
    keyboard_.Observe(key, down, repeat);
    if (!AllCodes()) return false;
    // The Alt state is read after Observe has been told of this key. A false result means there is
    // nothing to show, yet the key is still held back below.
    if (FillKeyEvent(event_, key, down, repeat, keyboard_.ReadKeyStates().altDown)) {
        const KeyEventText text = FormatKeyEvent(event_, rbDecimal_->isChecked(), keyboard_);
        ShowStatus(text.status);
        // The line is optional: an event can change the status panels without adding to the list.
        if (text.line) AppendLine(*text.line);
    }
    return true;
}

void TfrmMain::HandleMouse(const QMouseEvent& e) {
    if (!AllCodes() || !rbMouseClicksOn_->isChecked()) return;
    // The second press of a double click arrives twice: as a press marked for it, then as the double
    // click itself. Only the double click makes a line.
    if (e.type() == QEvent::MouseButtonPress && (e.flags() & Qt::MouseEventCreatedDoubleClick)) return;
    const MouseAction action = e.type() == QEvent::MouseButtonPress     ? MouseAction::Press
                               : e.type() == QEvent::MouseButtonRelease ? MouseAction::Release
                                                                        : MouseAction::DoubleClick;
    // button() is the one that changed and buttons() the set held down now. The final 0 is the
    // wheel movement, which only HandleWheel supplies.
    if (FillMouseEvent(event_, action, e.button(), e.buttons(), 0)) AppendLine(FormatMouseEvent(event_));
}

void TfrmMain::HandleWheel(const QWheelEvent& e) {
    if (!AllCodes() || !rbMouseClicksOn_->isChecked()) return;
    // No single button changes on a wheel turn, hence the 0, and only the vertical movement is
    // passed on.
    if (FillMouseEvent(event_, MouseAction::Wheel, 0, e.buttons(), e.angleDelta().y())) {
        AppendLine(FormatMouseEvent(event_));
    }
}

// An empty array blanks the panels. The length is passed along because a string_view need not end
// in a zero byte.
void TfrmMain::ShowStatus(const std::array<std::string_view, kStatusPanels>& texts) {
    for (std::size_t i = 0; i < kStatusPanels; ++i) {
        statusPanels_[i]->setText(
            QString::fromLatin1(texts[i].data(), static_cast<qsizetype>(texts[i].size())));
    }
}

// The line is in the model at once, but its selection waits for the event loop. Three lines added
// in a row queue a single SelectLastLine, which then selects the third.
void TfrmMain::AppendLine(std::string_view line) {
    listModel_->Append(line);
    // Selecting the last line makes the list lay itself out; once per burst of lines is enough.
    if (!selectPending_) {
        selectPending_ = true;
        QMetaObject::invokeMethod(this, &TfrmMain::SelectLastLine, Qt::QueuedConnection);
    }
}

void TfrmMain::SelectLastLine() {
    // Cleared first, so a line added from now on queues a new call.
    selectPending_ = false;
    const int rows = listModel_->rowCount();
    // The list may have been cleared between the queueing and this call, so it can be empty.
    if (rows > 0) ListBox1_->setCurrentIndex(listModel_->index(rows - 1));
}

// Clears only what the current mode shows; the contents of the other view are kept.
void TfrmMain::btnClearClick() {
    if (rbTextOnly_->isChecked()) {
        Memo1_->clear();
    } else {
        listModel_->Clear();
    }
}

// Saves what the current mode shows: the memo's text or the list's lines, both with CR LF line
// ends. An empty path means that no file was chosen, and nothing is written.
void TfrmMain::btnSaveClick() {
    const QString path = dialogs_.ChooseFileToSave(this, SaveDialog1_);
    if (path.isEmpty()) return;
    std::string bytes;
    if (rbTextOnly_->isChecked()) {
        QStringEncoder toSystem(QStringConverter::System);
        // Converted to the system's encoding first, since TextAsCrLfText works on the encoded
        // bytes.
        const QByteArray text = toSystem(Memo1_->toPlainText());
        bytes = TextAsCrLfText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    } else {
        bytes = LinesAsCrLfText(listModel_->lines());
    }
    // Written beside the target and renamed over it, so a failed save leaves any old file whole.
    QSaveFile file(path);
    // The steps stop at the first failure, so commit, which replaces the target, is reached only
    // after every byte has been accepted. Without a commit the QSaveFile discards its temporary
    // file.
    const bool saved =
        file.open(QIODevice::WriteOnly) &&
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
        file.commit();
    if (!saved) {
        // Both values go into one arg() call, so a "%2" inside the path is left as it is. With two
        // chained calls it would be taken for a placeholder.
        dialogs_.ShowError(this, QStringLiteral("Cannot create file \"%1\". %2")
                                     .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
}

// show() alone does nothing for a help window that is already open behind another one; the other
// two calls bring it forward.
void TfrmMain::btnHelpClick() {
    frmHelp_->show();
    frmHelp_->raise();
    frmHelp_->activateWindow();
}

// Goes through closeEvent, so the help window is hidden here as well.
void TfrmMain::btnExitClick() {
    close();
}

void TfrmMain::rbAllCodesClick() {
    ListBox1_->show();
    HeaderControl1_->show();
    Memo1_->hide();
    ListBox1_->setFocus();
    statusBar()->show();
    for (QWidget* control : {static_cast<QWidget*>(lblShowKeyColumn_), static_cast<QWidget*>(rbHexadecimal_),
                             static_cast<QWidget*>(rbDecimal_)}) {
        control->setEnabled(true);
    }
}

// The list is hidden but keeps its lines, which are there again on return to All Codes.
void TfrmMain::rbTextOnlyClick() {
    Memo1_->show();
    ListBox1_->hide();
    HeaderControl1_->hide();
    Memo1_->setFocus();
    // Blanked before hiding, so that old key states do not reappear when rbAllCodesClick shows the
    // bar again.
    ShowStatus({});
    statusBar()->hide();
    for (QWidget* control : {static_cast<QWidget*>(lblShowKeyColumn_), static_cast<QWidget*>(rbHexadecimal_),
                             static_cast<QWidget*>(rbDecimal_)}) {
        // The number base affects only the formatting of key events, and none are formatted in
        // this mode.
        control->setEnabled(false);
    }
}

// Lines already in the list keep the base they were written in; the new base applies from the next
// key on, below the separator.
void TfrmMain::rbHexadecimalClick() {
    AppendLine(kHexSeparator);
    ListBox1_->setFocus();
}

// The counterpart of rbHexadecimalClick: lines above this separator stay as they were, and later
// ones show the Key column in decimal.
void TfrmMain::rbDecimalClick() {
    AppendLine(kDecSeparator);
    ListBox1_->setFocus();
}

} // namespace keyloom::viewer::forms
