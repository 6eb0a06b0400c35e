/*
 * Collects a target file, a comment and a hot key, and asks CreateShortcut to make a desktop
 * shortcut from them. The dialog filters the key events of the shortcut box, translates them and
 * feeds them to keyBox_, which holds the captured hot key; the text in the box is only its
 * display. FormShow resets that state at each showing, and Create reads it together with the two
 * text fields. The dialog closes on success and stays open with its entries otherwise.
 */
#include "editor/dialogs/TfrmShortcut.h"

#include "editor/dialogs/KeyEventMapping.h"
#include "editor/dialogs/Pictures.h"
#include "editor/dialogs/WidgetNaming.h"
#include "platform/words/PlatformWords.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace keyloom::editor::dialogs {

namespace {

constexpr char kDefaultHint[] = "My shortcut comment (hint)";

// The text also serves as the accessible name, and the buddy ties the caption to the field it
// describes.
QLabel* Caption(const char* name, const QString& text, QWidget* buddy) {
    auto* label = Named(new QLabel(text), name, text);
    label->setBuddy(buddy);
    return label;
}

// Keys that keep their usual meaning in the shortcut box: leaving it and closing the wizard.
bool PassesThrough(int key) {
    // Qt reports Shift+Tab as Key_Backtab, so both keys are needed to leave the box in either
    // direction.
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape;
}

} // namespace

// The platform's sentence is passed with its length, so it need not end in a null character. It is
// joined between two fixed parts, and the last one starts with a space to separate them.
QString TfrmShortcut::Instructions() {
    return QStringLiteral(
               "This wizard puts a shortcut on your desktop to a CKD file, which downloads that keypad "
               "definition, or to any other file or program, so that you can launch it from a hot key.\n"
               "\n"
               "1. Choose the target file.\n"
               "2. Fill in the comment: the hint shown when the pointer rests on the shortcut.\n"
               "3. Set up a hot key: click in the Shortcut key box, then press and release a letter key.\n"
               "4. Click Create.\n"
               "\n"
               "Put the same hot key combination into a keypad macro and a key of your RKxx keypad launches "
               "the target. You can change the shortcut later from its Properties on the desktop. ") +
           QString::fromUtf8(platform::Words().hotKeyPlaces.data(),
                             static_cast<qsizetype>(platform::Words().hotKeyPlaces.size())) +
           QStringLiteral(" A simple letter or digit works best; it is launched with Ctrl+Alt and that "
                          "character.");
}

// The platform and the writer are kept by reference and must outlive the dialog; the places and
// the folder become its own.
TfrmShortcut::TfrmShortcut(DialogPlatform& platform, tools::ShortcutWriter& writer,
                           tools::ShortcutPlaces places, std::string openDialogFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), platform_(platform), writer_(writer),
      places_(std::move(places)), openDialogFolder_(std::move(openDialogFolder)) {
    setObjectName("TfrmShortcut");
    setWindowTitle("Shortcut Wizard");
    setAccessibleName("Shortcut Wizard");
    setFixedSize(480, 449);
    setModal(true);
    // The main window styles its own lblHint; this dialog's label of that name is a plain caption.
    setStyleSheet("QLabel#lblHint { color: palette(window-text); font-style: normal; }");

    Image1 = Named(new QLabel, "Image1", "Shortcut Wizard banner");
    Image1->setPixmap(ShortcutBanner(QSize(480, 64)));
    Image1->setFixedHeight(64);
    Memo1 = Named(new QPlainTextEdit(Instructions()), "Memo1", "Instructions");
    Memo1->setReadOnly(true);
    edCkdFile = Named(new QLineEdit, "edCkdFile", "Target File:");
    btnChooseShortcutCKD =
        Named(new QPushButton("Choose Target File..."), "btnChooseShortcutCKD", "Choose Target File...");
    edHint = Named(new QLineEdit, "edHint", "Comment:");
    edShortcut = Named(new QLineEdit, "edShortcut", "Shortcut key:");
    // Only the key rules write this box; typing and pasting would show what no rule wrote.
    edShortcut->setReadOnly(true);
    // The filter lets the dialog see each key before the line edit does. Being read-only alone
    // would stop typing but capture nothing.
    edShortcut->installEventFilter(this);
    btnCreate = Named(new QPushButton("Create"), "btnCreate", "Create");
    btnCancel = Named(new QPushButton("Cancel"), "btnCancel", "Cancel");

    auto* fields = new QGridLayout;
    fields->addWidget(Caption("lblCkdFile", "Target File:", edCkdFile), 0, 0);
    fields->addWidget(edCkdFile, 0, 1);
    fields->addWidget(btnChooseShortcutCKD, 1, 1, Qt::AlignRight);
    fields->addWidget(Caption("lblHint", "Comment:", edHint), 2, 0);
    fields->addWidget(edHint, 2, 1);
    fields->addWidget(Caption("lblShortcut", "Shortcut key:", edShortcut), 3, 0);
    auto* shortcutRow = new QHBoxLayout;
    shortcutRow->addWidget(edShortcut, 1);
    shortcutRow->addWidget(Named(new QLabel("(Press a key in this box for shortcut)"), "Label1",
                                 "(Press a key in this box for shortcut)"));
    fields->addLayout(shortcutRow, 3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCreate);
    buttons->addWidget(btnCancel);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 12);
    // The instructions take all spare height, so the fields and buttons keep their natural size at
    // the bottom.
    body->addWidget(Memo1, 1);
    body->addLayout(fields);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    // No outer margins, so that the banner, as wide as the dialog, reaches its edges; the body has
    // margins of its own.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Image1);
    layout->addLayout(body);

    connect(btnChooseShortcutCKD, &QPushButton::clicked, this, &TfrmShortcut::btnChooseShortcutCKDClick);
    connect(btnCreate, &QPushButton::clicked, this, &TfrmShortcut::btnCreateClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmShortcut::btnCancelClick);
}

void TfrmShortcut::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TfrmShortcut::FormShow() {
    // The captured key and its text are cleared together. If only the box were emptied, Create
    // would still pass on the hot key of the previous showing.
    keyBox_.Reset();
    edCkdFile->clear();
    edShortcut->clear();
    edHint->setText(kDefaultHint);
    edCkdFile->setFocus();
}

// Routes key presses and releases of the shortcut box to the two handlers and leaves all other
// events to the base class. The type is tested before the cast to QKeyEvent, which is valid only
// for key events.
bool TfrmShortcut::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edShortcut && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // Returning false lets the line edit handle the key as usual, so Tab still moves the focus
        // and Escape still reaches the dialog.
        if (PassesThrough(key.key())) return false;
        // A held key can send repeated releases as well as presses. Those releases are dropped, so
        // KeyUp sees only the real one; repeated presses do go to KeyDown.
        if (event->type() == QEvent::KeyPress)
            edShortcutKeyDown(key);
        else if (!key.isAutoRepeat())
            edShortcutKeyUp(key);
        // The event ends here, even for an ignored repeat. Enter pressed in the box is thus
        // offered as a hot key and does not trigger a button.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmShortcut::edShortcutKeyDown(const QKeyEvent& event) {
    // The virtual key is worked out from the key and its modifiers, and the same value goes to
    // both KeyDown and EventKeyboard so that they agree. Nothing is shown yet; the text appears on
    // release.
    const int vk = VirtualKeyOf(event.key(), event.modifiers());
    keyBox_.KeyDown(PhysicalKeyOf(event), vk, CharacterOf(event.key(), event.text()),
                    EventKeyboard(vk, event.modifiers()));
}

void TfrmShortcut::edShortcutKeyUp(const QKeyEvent& event) {
    const int vk = VirtualKeyOf(event.key(), event.modifiers());
    // KeyUp returns a text only when there is something new to show. Without one, the box keeps
    // what it displays.
    if (auto shown = keyBox_.KeyUp(PhysicalKeyOf(event), vk, CharacterOf(event.key(), event.text()),
                                   EventKeyboard(vk, event.modifiers())))
        edShortcut->setText(QString::fromStdString(*shown));
}

void TfrmShortcut::btnChooseShortcutCKDClick() {
    // Without a chosen file, the target already entered stays. The folder is the same starting
    // point each time, whatever was chosen before.
    if (auto chosen = platform_.ChooseTargetFile(openDialogFolder_))
        edCkdFile->setText(QString::fromStdString(*chosen));
}

void TfrmShortcut::btnCreateClick() {
    // The hot key is taken from keyBox_, not parsed from the displayed text. An empty target or
    // comment is passed on as it is.
    const tools::ShortcutRequest request{edCkdFile->text().toStdString(), edHint->text().toStdString(),
                                         keyBox_.hotKey()};
    // On failure the dialog stays open, so the user can correct the entries and try again.
    if (tools::CreateShortcut(request, places_, writer_, platform_)) accept();
}

void TfrmShortcut::btnCancelClick() {
    reject();
}

} // namespace keyloom::editor::dialogs
