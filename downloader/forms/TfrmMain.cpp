/*
 * Builds the main window and connects it to the downloader's logic in both directions. Handlers
 * for downloader commands go through RunCommand, which refuses a second command while busy_ is
 * set, and the downloader answers through the view methods, which fill the boxes, move the bar and
 * open dialogs. Commands run on the GUI thread, yet dialogs and event processing let timers fire
 * in the middle of one, so the timer handlers test busy_ too. FormCreate has to follow the
 * constructor, because it starts the timers. Wait cursors are counted in cursorDepth_, so that
 * they can be lifted for a dialog and put back.
 */
#include "downloader/forms/TfrmMain.h"

#include "downloader/forms/Pictures.h"
#include "downloader/forms/ReportErrors.h"
#include "downloader/forms/TfrmDownloadFail.h"
#include "downloader/forms/TfrmFlashDrive.h"
#include "downloader/forms/TfrmTMode.h"
#include "platform/QtMessageBoxes.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace keyloom::downloader::forms {

namespace fs = std::filesystem;
using downloader::FileSource;

namespace {

// No default case: the compiler can then warn about an enumerator added later, and None leaves the
// switch for the last return.
platform::BoxIcon IconOf(downloader::MessageIcon icon) {
    switch (icon) {
    case downloader::MessageIcon::Warning:
        return platform::BoxIcon::Warning;
    case downloader::MessageIcon::Question:
        return platform::BoxIcon::Question;
    case downloader::MessageIcon::Information:
        return platform::BoxIcon::Information;
    case downloader::MessageIcon::None:
        break;
    }
    return platform::BoxIcon::None;
}

constexpr const char* kTitle = "Keyferry - Korvell RKxx Keypad File Loader  -  v1.70";

struct ToolButtonRow {
    const char* name;
    const char* caption;
    const char* hint;
    const char* icon;
    void (TfrmMain::*handler)(); // none: the button opens the Options menu
};

// The order here is the order on the tool bar. An ampersand marks the shortcut letter, and a null
// handler makes the button open the Options menu.
constexpr ToolButtonRow kToolButtons[] = {
    {"btnOpenFile", "&Open File", "Open a CKD or UPG file", "open", &TfrmMain::btnOpenFileClick},
    {"btnConnect", "Connect", "Search USB for keypad", "connect", &TfrmMain::btnConnectClick},
    {"btnDownload", "&Download", "Download file to Keypad", "download", &TfrmMain::btnDownloadClick},
    {"btnOptions", "Options", "Set download options", "options", nullptr},
    {"btnReboot", "Reboot", "Reboot the keypad", "reboot", &TfrmMain::btnRebootClick},
    {"btnEraseCkd", "Erase CKD", "Erase all settings in the Keypad", "erase", &TfrmMain::btnEraseClick},
    {"btnExit", "Exit", "Quit the application", "exit", &TfrmMain::btnExitClick},
};

// The download items of the Options menu, by download mode.
constexpr std::array<std::array<const char*, 2>, 3> kModeItems{{
    {"miStandard", "Download CKD via old standard method"},
    {"miPrgTMode", "Download CKD via PRG/TMode download"},
    {"miFlashDrive", "Download BIN via Flash Drive copy"},
}};

QPlainTextEdit* MakeMemo(QWidget* parent, const char* name, const char* accessibleName, int lines,
                         bool fixedFont) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setAccessibleName(QString::fromLatin1(accessibleName));
    memo->setReadOnly(true);
    if (fixedFont) memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Lines sit at fractional heights between the document's margins, and the box counts the last
    // line as shown only with one more margin and a pixel to spare below it.
    const QFontMetricsF metrics(memo->font());
    const qreal margin = memo->document()->documentMargin();
    // With 4 lines of 15.3, a margin of 4 and a frame of 1, this is ceil(61.2 + 12) = 74, plus 1,
    // plus 2, so 77 pixels.
    memo->setFixedHeight(static_cast<int>(std::ceil(metrics.lineSpacing() * lines + 3 * margin)) + 1 +
                         2 * memo->frameWidth());
    return memo;
}

} // namespace

// A command in progress: its buttons and menu items are disabled, and closing waits for its end.
class TfrmMain::Busy {
public:
    // Created by RunCommand for the length of one command; the destructor ends the busy state also
    // when the command failed.
    explicit Busy(TfrmMain& form) : form_(form) {
        form_.busy_ = true;
        form_.SetCommandsEnabled(false);
    }
    // The order matters. busy_ stays true while events are processed, so a timer that fires then
    // is put off or skipped and a close request is only noted; the controls are enabled after
    // that.
    ~Busy() {
        // Pauses held back the clicks made meanwhile; they reach the disabled controls now and are lost,
        // rather than starting a second command once this one is done.
        QCoreApplication::processEvents();
        // A command that ended in an exception may have left wait cursors set. Each call lowers
        // cursorDepth_ by one, so the loop ends at zero.
        while (form_.cursorDepth_ > 0)
            form_.SetBusyCursor(false);
        form_.busy_ = false;
        form_.SetCommandsEnabled(true);
        // The close is queued instead of made here, since the handler that started the command has
        // not returned yet.
        if (form_.closePending_) QTimer::singleShot(0, &form_, &QWidget::close);
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    TfrmMain& form_;
};

// A box or dialog that waits for the user shows the normal cursor.
class TfrmMain::CursorPause {
public:
    // The depth is remembered because SetBusyCursor changes the counter: at depth 2 two cursors
    // are taken off here and two are set again at the end, so the command's own calls still
    // balance.
    explicit CursorPause(TfrmMain& form) : form_(form), depth_(form.cursorDepth_) {
        for (int i = 0; i < depth_; ++i)
            form_.SetBusyCursor(false);
    }
    ~CursorPause() {
        for (int i = 0; i < depth_; ++i)
            form_.SetBusyCursor(true);
    }
    CursorPause(const CursorPause&) = delete;
    CursorPause& operator=(const CursorPause&) = delete;

private:
    TfrmMain& form_;
    int depth_;
};

// CustomizeWindowHint with only the title hint asks for a title bar without the usual system
// buttons; the Exit button closes the window.
TfrmMain::TfrmMain(KeyferryServices services, KeyferryFolders folders, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), boxes_(services.boxes),
      dialogs_(services.dialogs), folders_(std::move(folders)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromLatin1(kTitle));
    setWindowIcon(ToolIcon(QStringLiteral("download")));

    // The downloader gets this window as its view before the boxes and menus exist, so its
    // constructor must not call the view. It has to be made before the dialogs, which take a
    // reference to it.
    downloader_ = std::make_unique<downloader::Downloader>(
        services.link, *this, services.drives,
        downloader::DownloaderSettings{folders_.KeyferryIni(), folders_.macroFiles.string()});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    BuildToolBar();
    // The tool bar is found by the object name BuildToolBar gives it; changing the name there
    // alone would make this a null pointer.
    layout->addWidget(findChild<QToolBar*>(QStringLiteral("ToolBar")));
    layout->addWidget(BuildBoxes());

    tmrStartup_ = new QTimer(this);
    tmrStartup_->setObjectName(QStringLiteral("tmrStartup"));
    tmrStartup_->setInterval(1000);
    tmrStartup_->setSingleShot(true);
    connect(tmrStartup_, &QTimer::timeout, this, &TfrmMain::tmrStartupTimer);
    // A light look at the system's list of devices; the window changes only when a keypad came or went.
    tmrHotPlug_ = new QTimer(this);
    tmrHotPlug_->setObjectName(QStringLiteral("tmrHotPlug"));
    tmrHotPlug_->setInterval(500);
    connect(tmrHotPlug_, &QTimer::timeout, this, &TfrmMain::tmrHotPlugTimer);
    tmrTModeDownload_ = new QTimer(this);
    tmrTModeDownload_->setObjectName(QStringLiteral("tmrTModeDownload"));
    tmrTModeDownload_->setInterval(100);
    tmrTModeDownload_->setSingleShot(true);
    connect(tmrTModeDownload_, &QTimer::timeout, this, &TfrmMain::tmrTModeDownloadTimer);

    frmFlashDrive_ = new TfrmFlashDrive(this, *downloader_, boxes_, services.launcher, folders_.macroFiles);
    // The dialog gets only a way to start the timer. A download begun directly from it would be
    // refused by RunCommand if a command had opened the dialog.
    frmTMode_ = new TfrmTMode(this, *downloader_, [this] { tmrTModeDownload_->start(); });
    frmDownloadFail_ = new TfrmDownloadFail(this, *downloader_, boxes_);

    // At least 640 pixels wide, or wider if the contents ask for it. The size is set before the
    // move, because centring uses rect().
    setFixedSize(sizeHint().expandedTo(QSize(640, 0)));
    if (const QScreen* shown = screen()) move(shown->availableGeometry().center() - rect().center());
}

// The child widgets, the three dialogs among them, are deleted by the QWidget base after this
// class's members are gone, so the dialogs' destructors must not use the downloader.
TfrmMain::~TfrmMain() = default;

void TfrmMain::BuildToolBar() {
    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar"));
    toolBar->setIconSize(QSize(32, 32));
    toolBar->setMovable(false);

    mnuOptions_ = new QMenu(this);
    mnuOptions_->setObjectName(QStringLiteral("mnuOptions"));
    for (int mode = 0; mode < static_cast<int>(kModeItems.size()); ++mode) {
        QAction* item = mnuOptions_->addAction(QString::fromLatin1(kModeItems[mode][1]));
        item->setObjectName(QString::fromLatin1(kModeItems[mode][0]));
        item->setCheckable(true);
        item->setProperty("Tag", mode);
        // The mode is captured by value, as the loop variable changes. The signal is triggered,
        // not toggled: setChecked does not emit it, so ShowDownloadMode cannot call back into this
        // handler.
        connect(item, &QAction::triggered, this, [this, mode] { miDownloadModeClick(mode); });
        modeItems_[mode] = item;
    }
    mnuOptions_->addSeparator();
    miLaunchBootloader_ = mnuOptions_->addAction(QStringLiteral("Launch Bootloader..."));
    miLaunchBootloader_->setObjectName(QStringLiteral("miLaunchBootloader"));
    connect(miLaunchBootloader_, &QAction::triggered, this, &TfrmMain::miLaunchBootloaderClick);
    // Needs all of modeItems_ filled, so it follows the loop. The stored mode is loaded later, in
    // FormCreate.
    ShowDownloadMode(downloader::kStandardMode);

    for (const ToolButtonRow& row : kToolButtons) {
        auto* button = new QToolButton(toolBar);
        button->setObjectName(QString::fromLatin1(row.name));
        button->setText(QString::fromLatin1(row.caption));
        // "&Open File" becomes "Open File", so that a screen reader does not get the shortcut
        // mark.
        button->setAccessibleName(QString::fromLatin1(row.caption).remove(QLatin1Char('&')));
        button->setToolTip(QString::fromLatin1(row.hint));
        button->setIcon(ToolIcon(QString::fromLatin1(row.icon)));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setMinimumWidth(72);
        if (row.handler) {
            connect(button, &QToolButton::clicked, this, row.handler);
        } else {
            // Pops the menu up at the button's lower left corner.
            button->setMenu(mnuOptions_);
            button->setPopupMode(QToolButton::InstantPopup);
        }
        toolBar->addWidget(button);
        // Exit and Options are in this list too, so they are disabled along with the others during
        // a command.
        commandButtons_.push_back(button);
    }
    // The bar's own button that shows the buttons a narrow window hides.
    if (auto* more = toolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QStringLiteral("More tool bar buttons"));
}

QWidget* TfrmMain::BuildBoxes() {
    auto* boxes = new QWidget(this);
    auto* layout = new QVBoxLayout(boxes);
    layout->setContentsMargins(8, 0, 8, 0);

    auto* fileBox = new QGroupBox(QStringLiteral(" File "), boxes);
    fileBox->setObjectName(QStringLiteral("gbFile"));
    auto* fileLayout = new QVBoxLayout(fileBox);
    memoFileName_ = MakeMemo(fileBox, "memoFileName", "File Name", 2, false);
    edFileType_ = new QLineEdit(fileBox);
    edFileType_->setObjectName(QStringLiteral("edFileType"));
    edFileType_->setAccessibleName(QStringLiteral("File Type"));
    edFileType_->setReadOnly(true);
    fileLayout->addWidget(memoFileName_);
    fileLayout->addWidget(edFileType_);

    auto* keypadBox = new QGroupBox(QStringLiteral(" Keypad "), boxes);
    keypadBox->setObjectName(QStringLiteral("gbKeypad"));
    auto* keypadLayout = new QVBoxLayout(keypadBox);
    memoKeypad_ = MakeMemo(keypadBox, "memoKeypad", "Keypad", 4, true);
    keypadLayout->addWidget(memoKeypad_);

    auto* progressBox = new QGroupBox(QStringLiteral(" Progress "), boxes);
    progressBox->setObjectName(QStringLiteral("gbProgress"));
    auto* progressLayout = new QVBoxLayout(progressBox);
    memoProgress_ = MakeMemo(progressBox, "memoProgress", "Progress", 14, true);
    memoProgress_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pbProgress_ = new QProgressBar(progressBox);
    pbProgress_->setObjectName(QStringLiteral("pbProgress"));
    pbProgress_->setAccessibleName(QStringLiteral("Progress bar"));
    // A starting range only; SetProgressMaximum replaces the upper end.
    pbProgress_->setRange(0, 48);
    pbProgress_->setValue(0);
    pbProgress_->setTextVisible(false);
    progressLayout->addWidget(memoProgress_);
    progressLayout->addWidget(pbProgress_);

    layout->addWidget(fileBox);
    layout->addWidget(keypadBox);
    layout->addWidget(progressBox);
    return boxes;
}

void TfrmMain::FormCreate(const std::vector<std::string>& arguments) {
    downloader_->LoadDownloadMode();
    // Only a single argument is taken as a file: with none, or with two, nothing is opened. The
    // flag is kept for the start-up timer, which passes it on.
    oneArgument_ = arguments.size() == 1;
    // An invalid file type still ends the start-up state: the Options work and the keypad is found,
    // only the automatic download does not follow.
    if (oneArgument_) downloader_->OpenDataFile(fs::path(arguments.front()), FileSource::CommandLine);
    downloader_->FinishStartup();
    // The start-up timer fires once after 1000 ms and the hot-plug timer every 500 ms; the
    // latter's handler does nothing until the former has fired.
    tmrStartup_->start();
    tmrHotPlug_->start();
}

// Returns false when a command is already running and also when the action ended in an error.
template <typename Action> bool TfrmMain::RunCommand(Action&& action) {
    if (busy_) return false;
    Busy busy(*this);
    // An error box is shown while the Busy object still exists, so a timer that fires behind the
    // open box cannot start another command.
    return RunReportingErrors(boxes_, std::forward<Action>(action));
}

void TfrmMain::SetCommandsEnabled(bool enabled) {
    for (QToolButton* button : commandButtons_)
        button->setEnabled(enabled);
    for (QAction* item : mnuOptions_->actions())
        item->setEnabled(enabled);
}

// Restarts the timer with its full interval, so the handler tries again after 1000 ms for the
// start-up and 100 ms for the PRG/TMode download until no command runs.
bool TfrmMain::DeferWhileBusy(QTimer* timer) {
    if (!busy_) return false;
    timer->start();
    return true;
}

// The Exit button is disabled during a command, but the window system can still ask to close. The
// request is refused and remembered, and Busy repeats it at the end.
void TfrmMain::closeEvent(QCloseEvent* event) {
    if (busy_) {
        closePending_ = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TfrmMain::btnOpenFileClick() {
    RunCommand([this] { downloader_->OpenFileClick(); });
}
void TfrmMain::btnConnectClick() {
    RunCommand([this] { downloader_->ConnectClick(); });
}
void TfrmMain::btnDownloadClick() {
    RunCommand([this] { downloader_->DownloadClick(); });
}
void TfrmMain::btnRebootClick() {
    RunCommand([this] { downloader_->RebootClick(); });
}
void TfrmMain::btnEraseClick() {
    RunCommand([this] { downloader_->EraseClick(); });
}
void TfrmMain::btnExitClick() {
    close();
}
// The check marks are set outside the command, so they are put right also when it was refused or
// ended in an error.
void TfrmMain::miDownloadModeClick(int mode) {
    RunCommand([this, mode] { downloader_->SetDownloadMode(mode); });
    // The item's own check mark follows the mode, also when the mode did not change.
    ShowDownloadMode(downloader_->downloadMode());
}
void TfrmMain::miLaunchBootloaderClick() {
    RunCommand([this] { downloader_->LaunchBootloaderClick(); });
}

void TfrmMain::tmrStartupTimer() {
    tmrStartup_->stop();
    if (DeferWhileBusy(tmrStartup_)) return;
    bool succeeded = false;
    // The flag stays false if the command throws, and the window then stays open. Closing waits
    // until RunCommand has returned, because closeEvent refuses while busy_ is set.
    RunCommand([this, &succeeded] { succeeded = downloader_->StartupTimer(oneArgument_); });
    if (succeeded) close();
}

void TfrmMain::tmrHotPlugTimer() {
    // KeypadsChanged comes last, so the downloader is not asked during a command or before the
    // start-up timer has fired. The timer repeats, so a skipped look is made up for at a later
    // tick.
    if (busy_ || tmrStartup_->isActive() || !downloader_->KeypadsChanged()) return;
    btnConnectClick();
}

// Takes the same way as a click on Download, once the command that may have opened the dialog is
// over.
void TfrmMain::tmrTModeDownloadTimer() {
    tmrTModeDownload_->stop();
    if (DeferWhileBusy(tmrTModeDownload_)) return;
    btnDownloadClick();
}

// The view.

void TfrmMain::AppendProgress(const std::string& text) {
    // textCursor() returns a copy, so the text goes to the end wherever the user has clicked. No
    // line break is added, which lets callers build a line in pieces.
    QTextCursor end = memoProgress_->textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(platform::ShownText(text));
    memoProgress_->setTextCursor(end);
    memoProgress_->ensureCursorVisible();
    // Paints at once: the running command keeps the event loop from doing it.
    repaint();
}

void TfrmMain::SetKeypadText(const std::string& text) {
    memoKeypad_->setPlainText(platform::ShownText(text));
}

// Adds at the end without a line break, like AppendProgress, but does not scroll or repaint.
void TfrmMain::AppendKeypadText(const std::string& text) {
    QTextCursor end = memoKeypad_->textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(platform::ShownText(text));
}

void TfrmMain::ProcessEvents() {
    // Clicks and keys stay queued until Busy's destructor handles them, but timers do fire here,
    // which is why their handlers test busy_.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmMain::SetProgressMaximum(int maximum) {
    // QProgressBar resets itself when its value lies outside a new range, so set the maximum
    // before the position.
    pbProgress_->setMaximum(maximum);
}

void TfrmMain::SetProgressPosition(int position) {
    // QProgressBar ignores a value outside its range, so it is limited first: with a maximum of
    // 48, 60 fills the bar instead of leaving it where it was.
    pbProgress_->setValue(std::clamp(position, pbProgress_->minimum(), pbProgress_->maximum()));
}

void TfrmMain::StepProgress() {
    SetProgressPosition(pbProgress_->value() + 1);
}

void TfrmMain::FillProgress() {
    pbProgress_->setValue(pbProgress_->maximum());
}

void TfrmMain::Repaint() {
    repaint();
}

// Qt keeps override cursors on a stack, and cursorDepth_ counts those set by this window. A call
// with false at depth 0 does nothing, so cursors set elsewhere are not taken off.
void TfrmMain::SetBusyCursor(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++cursorDepth_;
    } else if (cursorDepth_ > 0) {
        QApplication::restoreOverrideCursor();
        --cursorDepth_;
    }
}

void TfrmMain::ShowMessage(const std::string& text, const std::string& title, downloader::MessageIcon icon) {
    CursorPause pause(*this);
    boxes_.Show(text, title, IconOf(icon));
}

bool TfrmMain::AskYesNo(const std::string& text, const std::string& title) {
    CursorPause pause(*this);
    return boxes_.AskYesNo(text, title);
}

void TfrmMain::ShowDownloadFailedDialog() {
    CursorPause pause(*this);
    frmDownloadFail_->exec();
}

void TfrmMain::SetFileName(const std::string& text) {
    memoFileName_->setPlainText(QString::fromStdString(text));
}

void TfrmMain::SetFileType(const std::string& text) {
    edFileType_->setText(QString::fromStdString(text));
}

// Copies the request field by field into the platform's own dialog type; a cancelled dialog gives
// an empty result.
std::optional<std::string> TfrmMain::ChooseFileToOpen(const downloader::OpenFileRequest& request) {
    CursorPause pause(*this);
    platform::FileDialogState dialog;
    dialog.title = request.title;
    dialog.filter = request.filter;
    dialog.filterIndex = request.filterIndex;
    dialog.defaultExtension = request.defaultExtension;
    dialog.initialFolder = request.folder;
    const auto chosen = dialogs_.ChooseFileToOpen(dialog);
    if (!chosen) return std::nullopt;
    return chosen->string();
}

void TfrmMain::ShowTModeDialog() {
    CursorPause pause(*this);
    frmTMode_->exec();
}

void TfrmMain::ShowFlashDriveDialog() {
    CursorPause pause(*this);
    frmFlashDrive_->exec();
}

void TfrmMain::ShowDownloadMode(int mode) {
    // Checks the item whose index equals the mode and clears the others; a mode outside 0 to 2
    // leaves all three unchecked.
    for (int i = 0; i < static_cast<int>(modeItems_.size()); ++i)
        modeItems_[i]->setChecked(i == mode);
}

} // namespace keyloom::downloader::forms
