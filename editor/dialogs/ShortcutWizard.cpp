/*
 * Collects a target file, a comment and a hot key, and has a shortcut made from them. Keys pressed
 * in the shortcut box are caught by an event filter and fed to keyBox_, which holds the captured
 * hot key and supplies the text to display. Create takes the hot key from keyBox_ and the other
 * two values from their boxes, and closes the dialog only when the shortcut was made. Since the
 * dialog is reused, each showing resets keyBox_ and the boxes together.
 */
#include "editor/dialogs/ShortcutWizard.h"

#include "editor/dialogs/KeyEventMapping.h"
#include "editor/dialogs/Pictures.h"
#include "platform/PathText.h"
#include "platform/WidgetNaming.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

namespace keyloom::editor::dialogs {

using platform::Named;

namespace {

constexpr int kWidth = 480;
constexpr int kMinimumHeight = 449;
// Used both for the body's side margins and for measuring the instructions, so the two stay in
// agreement.
constexpr int kMargin = 12;

QString Text(std::string_view text) {
    return platform::FromUtf8(text);
}

// The buddy must exist already, which is why the constructor creates the edit boxes before it lays
// out their captions.
QLabel* Caption(const tools::ShortcutText& caption, QWidget* buddy) {
    auto* label = Named(new QLabel(Text(caption.text)), Text(caption.name), Text(caption.text));
    label->setBuddy(buddy);
    return label;
}

} // namespace

QString ShortcutWizard::Instructions() {
    return QString::fromStdString(tools::ShortcutInstructions());
}

// The message boxes, file dialogs and writer are kept by reference and must outlive the dialog;
// the places are its own copy.
ShortcutWizard::ShortcutWizard(platform::MessageBoxes& boxes, platform::FileDialogs& dialogs,
                               tools::ShortcutWriter& writer, tools::ShortcutPlaces places,
                               std::string openDialogFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), boxes_(boxes), dialogs_(dialogs),
      OpenDialog1_(tools::TargetFileDialog(openDialogFolder)), writer_(writer), places_(std::move(places)) {
    setObjectName(Text(tools::kShortcutName));
    setWindowTitle(Text(tools::kShortcutTitle));
    setAccessibleName(Text(tools::kShortcutTitle));
    // 480 wide; as tall as its texts need at the desktop's text size, and no smaller than 449.
    setFixedWidth(kWidth);
    setModal(true);
    // The main window styles its own lblHint; this dialog's label of that name is a plain caption.
    setStyleSheet("QLabel#lblHint { color: palette(window-text); font-style: normal; }");

    logo_ = Named(new QLabel, Text(tools::kShortcutBanner.name), Text(tools::kShortcutBanner.text));
    // The banner is as wide as kWidth and the outer layout has no margins, so it spans the window
    // from edge to edge. A new kWidth needs a new size here.
    logo_->setPixmap(ShortcutBanner(QSize(480, 64)));
    logo_->setFixedHeight(64);
    instructionsBox_ = Named(new QPlainTextEdit(Instructions()), Text(tools::kShortcutInstructionsBox.name),
                             Text(tools::kShortcutInstructionsBox.text));
    instructionsBox_->setReadOnly(true);
    ckdFileEdit_ = Named(new QLineEdit, Text(tools::kTargetBoxName), Text(tools::kTargetCaption.text));
    chooseFileButton_ = Named(new QPushButton(Text(tools::kChooseTargetButton.text)),
                              Text(tools::kChooseTargetButton.name), Text(tools::kChooseTargetButton.text));
    hintEdit_ = Named(new QLineEdit, Text(tools::kCommentBoxName), Text(tools::kCommentCaption.text));
    shortcutEdit_ =
        Named(new QLineEdit, Text(tools::kShortcutKeyBoxName), Text(tools::kShortcutKeyCaption.text));
    // Only the key rules write this box; typing and pasting would show what no rule wrote.
    shortcutEdit_->setReadOnly(true);
    // The filter sees the box's key events before the box does, so the key rules can take them
    // although it is read-only.
    shortcutEdit_->installEventFilter(this);
    createButton_ = Named(new QPushButton(Text(tools::kCreateButton.text)), Text(tools::kCreateButton.name),
                          Text(tools::kCreateButton.text));
    cancelButton_ = Named(new QPushButton(Text(tools::kShortcutCancelButton.text)),
                          Text(tools::kShortcutCancelButton.name), Text(tools::kShortcutCancelButton.text));

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->setVerticalSpacing(8);
    fields->addWidget(Caption(tools::kTargetCaption, ckdFileEdit_), 0, 0);
    fields->addWidget(ckdFileEdit_, 0, 1);
    fields->addWidget(chooseFileButton_, 1, 1, Qt::AlignRight);
    fields->addWidget(Caption(tools::kCommentCaption, hintEdit_), 2, 0);
    fields->addWidget(hintEdit_, 2, 1);
    fields->addWidget(Caption(tools::kShortcutKeyCaption, shortcutEdit_), 3, 0);
    auto* shortcutRow = new QHBoxLayout;
    shortcutRow->setSpacing(10);
    shortcutRow->addWidget(shortcutEdit_, 1);
    shortcutRow->addWidget(Named(new QLabel(Text(tools::kShortcutKeyNote.text)),
                                 Text(tools::kShortcutKeyNote.name), Text(tools::kShortcutKeyNote.text)));
    fields->addLayout(shortcutRow, 3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(createButton_);
    buttons->addWidget(cancelButton_);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(kMargin, 8, kMargin, kMargin);
    body->setSpacing(10);
    // The stretch gives height beyond what the texts need to the instructions, not to the fields
    // or buttons.
    body->addWidget(instructionsBox_, 1);
    body->addLayout(fields);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(logo_);
    layout->addLayout(body);

    // The instructions show whole: the box is as tall as their lines at this width and type.
    const int textWidth = kWidth - 2 * kMargin - 2 * instructionsBox_->frameWidth() -
                          2 * static_cast<int>(instructionsBox_->document()->documentMargin()) -
                          instructionsBox_->verticalScrollBar()->sizeHint().width();
    // The width starts at 480 - 2 * 12 = 456 and loses the frame, the document margins and room
    // for a scroll bar, so lines are not measured wider than they can be shown. The height of
    // 100000 is only room to wrap in; the result has the height of the wrapped text.
    const QRect text = instructionsBox_->fontMetrics().boundingRect(QRect(0, 0, textWidth, 100000),
                                                                    Qt::TextWordWrap, Instructions());
    instructionsBox_->setMinimumHeight(text.height() + 2 * instructionsBox_->frameWidth() +
                                       2 * static_cast<int>(instructionsBox_->document()->documentMargin()) +
                                       4);
    // Has to follow the minimum height set above, which the layout's size hint includes. A hint of
    // 430 gives a window of 449, a hint of 520 gives 520.
    setFixedHeight(std::max(kMinimumHeight, layout->sizeHint().height()));

    connect(chooseFileButton_, &QPushButton::clicked, this, &ShortcutWizard::onChooseFileClicked);
    connect(createButton_, &QPushButton::clicked, this, &ShortcutWizard::onCreateClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &ShortcutWizard::onCancelClicked);
}

void ShortcutWizard::showEvent(QShowEvent* event) {
    onShown();
    QDialog::showEvent(event);
}

void ShortcutWizard::onShown() {
    // The captured hot key lives in keyBox_, not in the edit box. Clearing the text alone would
    // leave the previous hot key in force for the next shortcut.
    keyBox_.Reset();
    ckdFileEdit_->clear();
    shortcutEdit_->clear();
    hintEdit_->setText(Text(tools::kDefaultComment));
    ckdFileEdit_->setFocus();
}

// Returning true keeps the event from the edit box, while false lets the box handle it as usual.
// Keys that pass through are let go before the key rules see them, on press and release alike.
bool ShortcutWizard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == shortcutEdit_ &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (tools::PassesThroughShortcutBox(key.key())) return false;
        // A held key can repeat as pairs of release and press. Repeated presses go to the key
        // rules, but repeated releases are dropped, so only the real release counts as letting go.
        if (event->type() == QEvent::KeyPress)
            onShortcutKeyDown(key);
        else if (!key.isAutoRepeat())
            onShortcutKeyUp(key);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// A press only updates keyBox_; the text in the box changes on release. The virtual key is passed
// twice, as the key of this event and as the one EventKeyboard reports held beside the modifiers.
void ShortcutWizard::onShortcutKeyDown(const QKeyEvent& event) {
    const int vk = VirtualKeyOf(event.key(), event.modifiers());
    keyBox_.KeyDown(PhysicalKeyOf(event), vk, CharacterOf(event.key(), event.text()),
                    EventKeyboard(vk, event.modifiers()));
}

// The physical key ties a release to its press even if the character changed between them: with
// scan codes, a key pressed with Shift as "!" and released as "1" has the same number both times.
// In the state passed along, the released key still counts as held unless it is Shift, Control or
// Alt, which follow the event's flags. When KeyUp returns nothing, the box keeps its text.
void ShortcutWizard::onShortcutKeyUp(const QKeyEvent& event) {
    const int vk = VirtualKeyOf(event.key(), event.modifiers());
    if (auto shown = keyBox_.KeyUp(PhysicalKeyOf(event), vk, CharacterOf(event.key(), event.text()),
                                   EventKeyboard(vk, event.modifiers())))
        shortcutEdit_->setText(QString::fromStdString(*shown));
}

void ShortcutWizard::onChooseFileClicked() {
    // A cancelled choice gives no value and leaves the target as it was.
    if (auto chosen = dialogs_.ChooseFileToOpen(OpenDialog1_))
        ckdFileEdit_->setText(platform::ToQString(*chosen));
}

void ShortcutWizard::onCreateClicked() {
    // The hot key comes from keyBox_ and is not parsed from the displayed text.
    const tools::ShortcutRequest request{ckdFileEdit_->text().toStdString(), hintEdit_->text().toStdString(),
                                         keyBox_.hotKey()};
    // On false the dialog stays open with its entries in place, so the user can change them and
    // try again.
    if (tools::CreateShortcut(request, places_, writer_, boxes_)) accept();
}

void ShortcutWizard::onCancelClicked() {
    reject();
}

} // namespace keyloom::editor::dialogs
