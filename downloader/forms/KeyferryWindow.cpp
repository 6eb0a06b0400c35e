/*
 * Shows the Downloader's state and turns clicks and timers into calls on it. Commands pass through
 * RunCommand, which admits one at a time: a Busy object disables the controls for its duration,
 * and a close request made meanwhile is kept until it ends. The Downloader calls back into the
 * window for texts, progress, questions and dialogs while its command is still running. After
 * start(), one timer runs the start-up step, one watches for keypads coming and going, and one
 * begins the download asked for by the PRG mode dialog.
 */
#include "downloader/forms/KeyferryWindow.h"

#include "downloader/app/WindowControls.h"
#include "downloader/forms/DownloadFailedDialog.h"
#include "downloader/forms/FlashDriveDialog.h"
#include "downloader/forms/Pictures.h"
#include "downloader/forms/PrgModeDialog.h"
#include "downloader/forms/ReportErrors.h"
#include "platform/PathText.h"
#include "platform/QtMessageBoxes.h"
#include "platform/services/ProgramNames.h"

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

using Handler = void (KeyferryWindow::*)();

// The handler of a tool button; none: the button opens the Options menu.
Handler HandlerOf(downloader::WindowCommand command) {
    using downloader::WindowCommand;
    // A command without a case here ends at the null return, and BuildToolBar then gives its
    // button the Options menu.
    switch (command) {
    case WindowCommand::OpenFile:
        return &KeyferryWindow::onOpenFileClicked;
    case WindowCommand::Connect:
        return &KeyferryWindow::onConnectClicked;
    case WindowCommand::Download:
        return &KeyferryWindow::onDownloadClicked;
    case WindowCommand::Reboot:
        return &KeyferryWindow::onRebootClicked;
    case WindowCommand::Erase:
        return &KeyferryWindow::onEraseClicked;
    case WindowCommand::Exit:
        return &KeyferryWindow::onExitClicked;
    case WindowCommand::Options:
        break;
    }
    return nullptr;
}

// A read-only text box whose height is fixed to show the given number of lines.
QPlainTextEdit* MakeMemo(QWidget* parent, const char* name, const char* accessibleName, int lines,
                         bool fixedFont) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setAccessibleName(QString::fromLatin1(accessibleName));
    memo->setReadOnly(true);
    // Must come before the metrics are taken, as they depend on the font.
    if (fixedFont) memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Lines sit at fractional heights between the document's margins, and the box counts the last
    // line as shown only with one more margin and a pixel to spare below it.
    const QFontMetricsF metrics(memo->font());
    const qreal margin = memo->document()->documentMargin();
    // Four lines of 15.5 pixels with a margin of 4 give 62 + 12 = 74, and one more makes 75; the
    // frame's width is then added for top and bottom.
    memo->setFixedHeight(static_cast<int>(std::ceil(metrics.lineSpacing() * lines + 3 * margin)) + 1 +
                         2 * memo->frameWidth());
    return memo;
}

} // namespace

// A command in progress: its buttons and menu items are disabled, and closing waits for its end.
class KeyferryWindow::Busy {
public:
    // Built on the stack by RunCommand, so the destructor restores the window also when an
    // exception passes through.
    explicit Busy(KeyferryWindow& form) : form_(form) {
        form_.busy_ = true;
        form_.SetCommandsEnabled(false);
    }
    ~Busy() {
        // Pauses held back the clicks made meanwhile; they reach the disabled controls now and are lost,
        // rather than starting a second command once this one is done.
        QCoreApplication::processEvents();
        // A command that ended early may have left the wait cursor on, perhaps more than once.
        // Each level is taken off, since Qt keeps override cursors on a stack.
        while (form_.cursorDepth_ > 0)
            form_.SetBusyCursor(false);
        // Cleared only after the events above are handled: a timer firing among them still finds
        // the window busy, and a close request still ends up in closePending_.
        form_.busy_ = false;
        form_.SetCommandsEnabled(true);
        // Closes from the event loop, once the command's calls have returned, not from inside this
        // destructor.
        if (form_.closePending_) QTimer::singleShot(0, &form_, &QWidget::close);
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    KeyferryWindow& form_;
};

// A box or dialog that waits for the user shows the normal cursor.
class KeyferryWindow::CursorPause {
public:
    // The depth is copied first because SetBusyCursor changes cursorDepth_ as the loop runs. With
    // a depth of 2 the cursor is released twice here and set twice again at the end, so the
    // command's own pairs still match.
    explicit CursorPause(KeyferryWindow& form) : form_(form), depth_(form.cursorDepth_) {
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
    KeyferryWindow& form_;
    int depth_;
};

KeyferryWindow::KeyferryWindow(KeyferryServices services, KeyferryFolders folders, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), boxes_(services.boxes),
      dialogs_(services.dialogs), folders_(std::move(folders)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(platform::QStringOf(platform::kKeyferryTitle));
    setWindowIcon(ToolIcon(QStringLiteral("download")));

    // The Downloader receives this window before its boxes exist, so the view methods that write
    // to them must not be called until BuildToolBar and BuildBoxes are done.
    downloader_ = std::make_unique<downloader::Downloader>(
        services.link, *this, services.drives,
        downloader::DownloaderSettings{folders_.KeyferryIni(), folders_.macroFiles.string(),
                                       link::FindAccessRule()});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    BuildToolBar();
    // BuildToolBar returns nothing; the bar is found by its object name, which must match the one
    // set there.
    layout->addWidget(findChild<QToolBar*>(QStringLiteral("ToolBar")));
    layout->addWidget(BuildBoxes());

    startupTimer_ = new QTimer(this);
    startupTimer_->setObjectName(QStringLiteral("tmrStartup"));
    startupTimer_->setInterval(1000);
    startupTimer_->setSingleShot(true);
    connect(startupTimer_, &QTimer::timeout, this, &KeyferryWindow::onStartupTimeout);
    // A light look at the system's list of devices; the window changes only when a keypad came or went.
    hotPlugTimer_ = new QTimer(this);
    hotPlugTimer_->setObjectName(QStringLiteral("tmrHotPlug"));
    // Not single-shot, unlike the other two timers: it goes on ticking and onHotPlugTimeout
    // decides whether to act.
    hotPlugTimer_->setInterval(500);
    connect(hotPlugTimer_, &QTimer::timeout, this, &KeyferryWindow::onHotPlugTimeout);
    tmodeDownloadTimer_ = new QTimer(this);
    tmodeDownloadTimer_->setObjectName(QStringLiteral("tmrTModeDownload"));
    tmodeDownloadTimer_->setInterval(100);
    tmodeDownloadTimer_->setSingleShot(true);
    connect(tmodeDownloadTimer_, &QTimer::timeout, this, &KeyferryWindow::onTModeDownloadTimeout);

    flashDriveDialog_ =
        new FlashDriveDialog(this, *downloader_, boxes_, services.launcher, folders_.macroFiles);
    // The dialog only starts the timer. The download itself begins from the event loop, after the
    // command that showed the dialog has ended.
    prgModeDialog_ = new PrgModeDialog(this, *downloader_, [this] { tmodeDownloadTimer_->start(); });
    downloadFailedDialog_ = new DownloadFailedDialog(this, *downloader_, boxes_);

    // At least 640 wide, with the height left to the contents: a hint of 600 by 700 becomes 640 by
    // 700.
    setFixedSize(sizeHint().expandedTo(QSize(640, 0)));
    // Puts the window's middle on that of the usable screen. An area of 1920 by 1040 at the origin
    // and a window of 640 by 700 give the position (640, 170).
    if (const QScreen* shown = screen()) move(shown->availableGeometry().center() - rect().center());
}

KeyferryWindow::~KeyferryWindow() = default;

void KeyferryWindow::BuildToolBar() {
    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar"));
    toolBar->setIconSize(QSize(32, 32));
    toolBar->setMovable(false);

    optionsMenu_ = new QMenu(this);
    optionsMenu_->setObjectName(QStringLiteral("mnuOptions"));
    for (const downloader::ModeItem& row : downloader::kModeItems) {
        const int mode = row.mode;
        QAction* item = optionsMenu_->addAction(QString::fromLatin1(row.caption));
        item->setObjectName(QString::fromLatin1(row.name));
        item->setCheckable(true);
        item->setProperty("Tag", mode);
        // triggered is sent for a user's choice but not by setChecked, so ShowDownloadMode can set
        // the marks without coming back here.
        connect(item, &QAction::triggered, this, [this, mode] { onDownloadModeChosen(mode); });
        // Filed under its mode, the number by which ShowDownloadMode finds it again.
        modeActions_[mode] = item;
    }
    optionsMenu_->addSeparator();
    launchBootloaderAction_ =
        optionsMenu_->addAction(QString::fromLatin1(downloader::kLaunchBootloaderItem.caption));
    launchBootloaderAction_->setObjectName(QString::fromLatin1(downloader::kLaunchBootloaderItem.name));
    connect(launchBootloaderAction_, &QAction::triggered, this, &KeyferryWindow::onLaunchBootloaderTriggered);
    // Needs the items filed above. The mode marked here stands until another is shown.
    ShowDownloadMode(downloader::kStandardMode);

    for (const auto& [command, row] : downloader::kToolButtons) {
        auto* button = new QToolButton(toolBar);
        button->setObjectName(QString::fromLatin1(row.name));
        button->setText(QString::fromLatin1(row.caption));
        // Takes out the access key mark, so that "&Open File" is announced as "Open File".
        button->setAccessibleName(QString::fromLatin1(row.caption).remove(QLatin1Char('&')));
        button->setToolTip(QString::fromLatin1(row.hint));
        button->setIcon(ToolIcon(QString::fromLatin1(row.icon)));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setMinimumWidth(72);
        // A null member pointer counts as false, which leads to the menu branch.
        if (const auto handler = HandlerOf(command)) {
            connect(button, &QToolButton::clicked, this, handler);
        } else {
            // Pops the menu up at the button's lower left corner.
            button->setMenu(optionsMenu_);
            button->setPopupMode(QToolButton::InstantPopup);
        }
        toolBar->addWidget(button);
        commandButtons_.push_back(button);
    }
    // The bar's own button that shows the buttons a narrow window hides.
    if (auto* more = toolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QStringLiteral("More tool bar buttons"));
}

QWidget* KeyferryWindow::BuildBoxes() {
    auto* boxes = new QWidget(this);
    auto* layout = new QVBoxLayout(boxes);
    layout->setContentsMargins(8, 0, 8, 0);

    auto* fileBox = new QGroupBox(QStringLiteral(" File "), boxes);
    fileBox->setObjectName(QStringLiteral("gbFile"));
    auto* fileLayout = new QVBoxLayout(fileBox);
    fileNameBox_ = MakeMemo(fileBox, "memoFileName", "File Name", 2, false);
    fileTypeEdit_ = new QLineEdit(fileBox);
    fileTypeEdit_->setObjectName(QStringLiteral("edFileType"));
    fileTypeEdit_->setAccessibleName(QStringLiteral("File Type"));
    fileTypeEdit_->setReadOnly(true);
    fileLayout->addWidget(fileNameBox_);
    fileLayout->addWidget(fileTypeEdit_);

    auto* keypadBox = new QGroupBox(QStringLiteral(" Keypad "), boxes);
    keypadBox->setObjectName(QStringLiteral("gbKeypad"));
    auto* keypadLayout = new QVBoxLayout(keypadBox);
    keypadBox_ = MakeMemo(keypadBox, "memoKeypad", "Keypad", 4, true);
    keypadLayout->addWidget(keypadBox_);

    auto* progressBox = new QGroupBox(QStringLiteral(" Progress "), boxes);
    progressBox->setObjectName(QStringLiteral("gbProgress"));
    auto* progressLayout = new QVBoxLayout(progressBox);
    progressBox_ = MakeMemo(progressBox, "memoProgress", "Progress", 14, true);
    progressBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    progressBar_ = new QProgressBar(progressBox);
    progressBar_->setObjectName(QStringLiteral("pbProgress"));
    progressBar_->setAccessibleName(QStringLiteral("Progress bar"));
    // A starting range only; SetProgressMaximum changes its upper end and nothing here moves the
    // lower one from 0.
    progressBar_->setRange(0, 48);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);
    progressLayout->addWidget(progressBox_);
    progressLayout->addWidget(progressBar_);

    layout->addWidget(fileBox);
    layout->addWidget(keypadBox);
    layout->addWidget(progressBox);
    return boxes;
}

// Call once the window is built. The download mode is loaded before a file is opened, and the
// timers start last, so their handlers find the start-up state finished.
void KeyferryWindow::start(const std::vector<std::string>& arguments) {
    downloader_->LoadDownloadMode();
    // Exactly one argument counts as a data file. With none or with several, no file is opened and
    // StartUp is told so.
    oneArgument_ = arguments.size() == 1;
    // An invalid file type still ends the start-up state: the Options work and the keypad is found,
    // only the automatic download does not follow.
    if (oneArgument_) downloader_->OpenDataFile(fs::path(arguments.front()), FileSource::CommandLine);
    downloader_->FinishStartup();
    startupTimer_->start();
    hotPlugTimer_->start();
}

// Runs the action unless another command is in progress, in which case it returns false and the
// action is dropped, not queued. Busy encloses RunReportingErrors, so the controls are still
// disabled while an error is being reported. A true result comes from RunReportingErrors and says
// nothing about what the action itself returned.
template <typename Action> bool KeyferryWindow::RunCommand(Action&& action) {
    if (busy_) return false;
    Busy busy(*this);
    return RunReportingErrors(boxes_, std::forward<Action>(action));
}

// Covers the Exit button too, as it is one of commandButtons_. A close request that comes another
// way is held by closeEvent.
void KeyferryWindow::SetCommandsEnabled(bool enabled) {
    for (QToolButton* button : commandButtons_)
        button->setEnabled(enabled);
    for (QAction* item : optionsMenu_->actions())
        item->setEnabled(enabled);
}

// Starting the timer again makes its handler try once more after its interval: 1000 ms for
// start-up, 100 ms for the PRG mode download. True tells the handler to leave now.
bool KeyferryWindow::DeferWhileBusy(QTimer* timer) {
    if (!busy_) return false;
    timer->start();
    return true;
}

void KeyferryWindow::closeEvent(QCloseEvent* event) {
    if (busy_) {
        // Remembered for Busy's destructor, which asks for the close again when the command is
        // done.
        closePending_ = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void KeyferryWindow::onOpenFileClicked() {
    RunCommand([this] { downloader_->ChooseFile(); });
}
void KeyferryWindow::onConnectClicked() {
    RunCommand([this] { downloader_->Connect(); });
}
void KeyferryWindow::onDownloadClicked() {
    RunCommand([this] { downloader_->Download(); });
}
void KeyferryWindow::onRebootClicked() {
    RunCommand([this] { downloader_->Reboot(); });
}
void KeyferryWindow::onEraseClicked() {
    RunCommand([this] { downloader_->Erase(); });
}
void KeyferryWindow::onExitClicked() {
    close();
}
// Qt flips a checkable item before it sends triggered, so picking the current mode again would
// leave it unchecked. The marks are therefore set anew after the command, also when it was refused
// or failed.
void KeyferryWindow::onDownloadModeChosen(int mode) {
    RunCommand([this, mode] { downloader_->SetDownloadMode(mode); });
    // The item's own check mark follows the mode, also when the mode did not change.
    ShowDownloadMode(downloader_->downloadMode());
}
void KeyferryWindow::onLaunchBootloaderTriggered() {
    RunCommand([this] { downloader_->LaunchBootloader(); });
}

void KeyferryWindow::onStartupTimeout() {
    startupTimer_->stop();
    if (DeferWhileBusy(startupTimer_)) return;
    bool succeeded = false;
    // The outcome comes out through the captured variable, because RunCommand's own result does
    // not carry it. It stays false when StartUp throws or never runs.
    RunCommand([this, &succeeded] { succeeded = downloader_->StartUp(oneArgument_); });
    // Busy is gone by now, so closeEvent lets the window close.
    if (succeeded) close();
}

void KeyferryWindow::onHotPlugTimeout() {
    // KeypadsChanged is asked last, so the devices are not looked at during a command or while the
    // start-up step is still due.
    if (busy_ || startupTimer_->isActive() || !downloader_->KeypadsChanged()) return;
    // Without blanking the box first, as Connect does: it would flicker at every plug and unplug.
    RunCommand([this] { downloader_->Redetect(); });
}

void KeyferryWindow::onTModeDownloadTimeout() {
    tmodeDownloadTimer_->stop();
    if (DeferWhileBusy(tmodeDownloadTimer_)) return;
    // Takes the same way as a click on Download, with the same guard and error reporting.
    onDownloadClicked();
}

// The view.

void KeyferryWindow::AppendProgress(const std::string& text) {
    // textCursor() gives a copy, so the text goes in at the end wherever the user has clicked.
    // insertText starts no new line, which lets a later call continue the current one; line breaks
    // must be in the text.
    QTextCursor end = progressBox_->textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(platform::ShownText(text));
    // Moves the box's own cursor to the end, which drops a selection and lets the next line scroll
    // the new text into view.
    progressBox_->setTextCursor(end);
    progressBox_->ensureCursorVisible();
    // Paints at once, without waiting for the event loop that a running command holds up.
    repaint();
}

void KeyferryWindow::SetKeypadText(const std::string& text) {
    keypadBox_->setPlainText(platform::ShownText(text));
}

// Adds at the end as AppendProgress does, but neither scrolls to the new text nor forces a
// repaint.
void KeyferryWindow::AppendKeypadText(const std::string& text) {
    QTextCursor end = keypadBox_->textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(platform::ShownText(text));
}

void KeyferryWindow::ProcessEvents() {
    // Mouse and key events stay queued, so a click cannot act in the middle of a command. Busy's
    // destructor lets them through while the controls are still disabled.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void KeyferryWindow::SetProgressMaximum(int maximum) {
    // Qt resets the bar when its value no longer fits the new range. The value is then one below
    // the minimum, so the next StepProgress shows 0.
    progressBar_->setMaximum(maximum);
}

void KeyferryWindow::SetProgressPosition(int position) {
    // QProgressBar ignores a value outside its range. Clamped, position 50 with a maximum of 48
    // fills the bar where it would otherwise stay as it was.
    progressBar_->setValue(std::clamp(position, progressBar_->minimum(), progressBar_->maximum()));
}

void KeyferryWindow::StepProgress() {
    SetProgressPosition(progressBar_->value() + 1);
}

void KeyferryWindow::FillProgress() {
    progressBar_->setValue(progressBar_->maximum());
}

void KeyferryWindow::Repaint() {
    repaint();
}

// Calls nest: two with true and one with false leave the wait cursor on at depth 1. A false
// without a matching true does nothing, so cursors set elsewhere are not removed.
void KeyferryWindow::SetBusyCursor(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++cursorDepth_;
    } else if (cursorDepth_ > 0) {
        QApplication::restoreOverrideCursor();
        --cursorDepth_;
    }
}

void KeyferryWindow::ShowMessage(const std::string& text, const std::string& title, platform::BoxIcon icon) {
    // Lasts to the end of the method, so the wait cursor returns only after the box is closed.
    CursorPause pause(*this);
    boxes_.Show(text, title, icon);
}

bool KeyferryWindow::AskYesNo(const std::string& text, const std::string& title) {
    CursorPause pause(*this);
    return boxes_.AskYesNo(text, title);
}

void KeyferryWindow::ShowDownloadFailedDialog() {
    CursorPause pause(*this);
    downloadFailedDialog_->exec();
}

void KeyferryWindow::SetFileName(const std::string& text) {
    fileNameBox_->setPlainText(QString::fromStdString(text));
}

void KeyferryWindow::SetFileType(const std::string& text) {
    fileTypeEdit_->setText(QString::fromStdString(text));
}

std::optional<std::string> KeyferryWindow::ChooseFileToOpen(const platform::FileDialogState& dialog) {
    CursorPause pause(*this);
    const auto chosen = dialogs_.ChooseFileToOpen(dialog);
    // No choice is passed on as an empty optional, which keeps it apart from an empty path.
    if (!chosen) return std::nullopt;
    return chosen->string();
}

void KeyferryWindow::ShowTModeDialog() {
    CursorPause pause(*this);
    // exec() runs an event loop of its own, so the timers keep firing behind the dialog. During a
    // command busy_ holds their work back, and the download timer this dialog may start is put off
    // until the command ends.
    prgModeDialog_->exec();
}

void KeyferryWindow::ShowFlashDriveDialog() {
    CursorPause pause(*this);
    flashDriveDialog_->exec();
}

// Checks the item whose index equals the mode and unchecks the others, since the items are not in
// an exclusive group. A mode without an item leaves them all unchecked.
void KeyferryWindow::ShowDownloadMode(int mode) {
    for (int i = 0; i < static_cast<int>(modeActions_.size()); ++i)
        modeActions_[i]->setChecked(i == mode);
}

} // namespace keyloom::downloader::forms
