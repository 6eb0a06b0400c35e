/*
 * Builds a clickable PC keyboard from a table of keys and keeps it in step with the modifier state
 * and the host layout. The constructor makes a button for each table entry and sends clicks to one
 * of two callbacks, for modifiers or for the other keys. ShowModifiers remembers the last state in
 * shown_, and the click handlers call it again to undo the toggle that Qt makes on a checkable
 * button. Pressed and held looks come from label pairs laid over the keys, of which one is visible
 * at a time.
 */
#include "editor/forms/OnScreenKeyboard.h"

#include "codes/KeyNumberTable.h"
#include "editor/forms/PlaceRect.h"
#include "editor/main/CodeHints.h"
#include "editor/main/KeyboardNavigation.h"
#include "editor/main/MacroEntry.h"
#include "editor/main/MacroView.h"
#include "editor/main/OnScreenKeyboardLayout.h"
#include "platform/WidgetNaming.h"

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

namespace keyloom::editor::forms {

namespace {

// Light keys can be typed, shaded keys must be clicked.
constexpr const char* kStyle = R"(
QPushButton[shaded="false"], QPushButton[shaded="true"] {
    border: 1px solid #7d8792; border-radius: 3px; padding: 0px; font-size: 10px; color: #1f2a36;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #e3e7eb); }
QPushButton[shaded="true"] { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #c3c9d0, stop:1 #a7afb8); }
QPushButton[small="true"] { font-size: 8px; }
QPushButton[shaded="false"]:pressed, QPushButton[shaded="true"]:pressed { background: #8fa7bf; }
QPushButton[shaded="false"]:focus, QPushButton[shaded="true"]:focus { border: 2px solid #1565c0; }
QLabel[picture="held"] { background: #f2a93b; border-radius: 2px; font-size: 10px; font-weight: bold;
    color: #1f2a36; }
QLabel[picture="pressed"] { background: rgba(20, 40, 70, 90); border-radius: 2px; }
)";

QString Latin1(const char* text) {
    return QString::fromLatin1(text);
}

using platform::FromUtf8;

// The kind selects a style rule through the "picture" property; "clear" has no rule in kStyle and
// so gets no background from it. The size is taken from the key now, so the key's geometry must be
// set first: a key of 32 by 30 gets a picture of 28 by 26.
QLabel* NewPicture(QWidget* key, const std::string& name, const char* kind) {
    auto* picture = new QLabel(key);
    picture->setObjectName(QString::fromStdString(name));
    picture->setProperty("picture", Latin1(kind));
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Inside the key's focus frame.
    picture->setGeometry(key->rect().adjusted(2, 2, -2, -2));
    return picture;
}

// The light keeps its size; with the focus a frame fills the room around it.
constexpr int kLightFrame = 3;

// Border and margin add up to 3 pixels both ways: 1 + 2 without the focus, 3 + 0 with it. The
// coloured area therefore does not change size. The colour's alpha is dropped, since name() gives
// only red, green and blue.
QString ColourStyle(std::uint32_t argb) {
    return QStringLiteral(
               "QPushButton { background: %1; border: 1px solid #2a3038; border-radius: 2px; "
               "margin: %2px; }"
               "QPushButton:focus { border: %3px solid #1565c0; margin: 0px; border-radius: 3px; }")
        .arg(QColor::fromRgba(argb).name())
        .arg(kLightFrame - 1)
        .arg(kLightFrame);
}

} // namespace

OnScreenKeyboard::OnScreenKeyboard(QWidget* parent, std::function<void(int)> keyboardClick,
                                   std::function<void(int)> modifierClick)
    : QObject(parent) {
    // Appended, so that rules the panel already has stay in force.
    parent->setStyleSheet(parent->styleSheet() + Latin1(kStyle));
    auto* instruction = new QLabel(FromUtf8(editor::kKeyboardInstruction), parent);
    instruction->setObjectName(FromUtf8(editor::kInstructionName));
    instruction->setGeometry(RectOf(editor::kInstructionPlace));
    instruction->setToolTip(QString::fromStdString(editor::KeyboardKeysHint()));

    for (const editor::OnScreenKey& layout : editor::kOnScreenKeys) {
        const int tag = editor::KeyTag(layout);
        auto* key = new QPushButton(FromUtf8(layout.caption), parent);
        key->setObjectName(FromUtf8(layout.name));
        key->setAccessibleName(QString::fromStdString(editor::KeyAccessibleName(layout)));
        key->setProperty("Tag", tag);
        key->setToolTip(QString::fromStdString(editor::KeyNumberHint(tag)));
        key->setProperty("shaded", editor::IsShaded(layout));
        key->setProperty("small", editor::HasSmallCaption(layout));
        // Tab reaches it; a click leaves the focus in the grid, where typing goes.
        key->setFocusPolicy(Qt::TabFocus);
        key->setGeometry(RectOf(editor::KeyPlace(layout)));
        // Keeps the address of the table entry, not a copy; ShowHostLayout reads the entry again
        // for each layout.
        keys_.emplace_back(&layout, key);
        const editor::KeyPictures pictures = editor::PicturesOf(layout);
        // Modifier keys leave the loop through the continue below, so they report to modifierClick
        // alone and get no press pictures.
        if (const codes::ModifierKey* modifier = codes::FindModifierKeyByNumber(tag)) {
            // The modifier's pictures show whether it is down at the selected cell.
            QLabel* down = NewPicture(key, pictures.down, "held");
            // The held picture has a background of its own and covers the button's caption, so it
            // repeats the text.
            down->setText(key->text());
            down->setAlignment(Qt::AlignCenter);
            QLabel* up = NewPicture(key, pictures.up, "clear");
            down->hide();
            key->setCheckable(true);
            modifierPictures_.push_back({modifier->flag, key, down, up});
            // A click toggles the button; what it shows is the state at the selected cell.
            connect(key, &QPushButton::clicked, this, [this, modifierClick, tag] {
                // The callback comes first, as it may lead to a ShowModifiers call with a new
                // state. If the state stays the same, the redraw still takes back the check mark
                // that the click itself has set.
                modifierClick(tag);
                ShowModifiers(shown_);
            });
            continue;
        }
        if (!pictures.down.empty()) {
            const PictureKey pressed = AddPictures(key, pictures);
            // The handlers copy the three pointers, so they do not depend on the local variable.
            connect(key, &QPushButton::pressed, this, [pressed] { ShowPressed(pressed, true); });
            connect(key, &QPushButton::released, this, [pressed] { ShowPressed(pressed, false); });
        }
        connect(key, &QPushButton::clicked, this,
                [keyboardClick, key] { keyboardClick(key->property("Tag").toInt()); });
        if (!editor::IsShownAtStart(layout)) key->hide();
    }

    ledCapsLock_ = platform::Named(new QPushButton(parent), FromUtf8(editor::kCapsLockLightName),
                                   FromUtf8(editor::kCapsLockLightAccessibleName));
    // Falls back to Tag 0 when the table has no number for the light.
    ledCapsLock_->setProperty("Tag", codes::KeyNumberForControl(editor::kCapsLockLightName).value_or(0));
    ledCapsLock_->setToolTip(
        QString::fromStdString(editor::KeyNumberHint(ledCapsLock_->property("Tag").toInt())));
    ledCapsLock_->setFocusPolicy(Qt::TabFocus);
    ledCapsLock_->setCheckable(true); // checked while Caps Lock is on, for screen readers
    // Room around the light for its focus frame.
    ledCapsLock_->setGeometry(
        RectOf(editor::CapsLockLightPlace()).adjusted(-kLightFrame, -kLightFrame, kLightFrame, kLightFrame));
    // Stacks the light above the keys made before it, as its rectangle is widened for the focus
    // frame and may reach over them.
    ledCapsLock_->raise();
    connect(ledCapsLock_, &QPushButton::clicked, this, [keyboardClick, this] {
        keyboardClick(ledCapsLock_->property("Tag").toInt());
        // The light is checkable too, so a click on it needs the same restoring as a modifier key.
        ShowModifiers(shown_);
    });
    // Comes after all keys and the light exist, because it writes to them. It brings every
    // modifier to its up picture.
    ShowModifiers(codes::modifier::None);
}

OnScreenKeyboard::PictureKey OnScreenKeyboard::AddPictures(QPushButton* key,
                                                           const editor::KeyPictures& pictures) {
    QLabel* down = NewPicture(key, pictures.down, "pressed");
    QLabel* up = NewPicture(key, pictures.up, "clear");
    down->hide();
    return {key, down, up};
}

void OnScreenKeyboard::ShowPressed(const PictureKey& key, bool pressed) {
    key.down->setVisible(pressed);
    key.up->setVisible(!pressed);
}

// Changes caption, accessible name and hint only for keys that follow the host layout; the others
// keep what the constructor gave them. Tags stay as they are, so a click still sends the same key
// number.
void OnScreenKeyboard::ShowHostLayout(const layouts::HostLayout& layout) {
    for (const auto& [place, key] : keys_) {
        if (!editor::FollowsHostLayout(*place)) continue;
        const editor::KeyFace face = editor::FaceOf(*place, layout);
        key->setText(FromUtf8(face.caption));
        key->setAccessibleName(FromUtf8(face.accessibleName));
        key->setToolTip(FromUtf8(face.hint));
        // Restyling is needed only when the caption changes between normal and small type. Qt does
        // not apply property rules again by itself after a property changes.
        if (key->property("small").toBool() != face.smallCaption) {
            key->setProperty("small", face.smallCaption);
            // The style sheet picks the type by the property: it looks again.
            key->style()->unpolish(key);
            key->style()->polish(key);
        }
    }
}

// Stores the state before drawing, for the click handlers to come back to. The state is a set of
// flags: with two modifier flags set, those two keys show their down picture and the rest their up
// picture.
void OnScreenKeyboard::ShowModifiers(codes::ModifierState state) {
    shown_ = state;
    const std::uint32_t colour = editor::CapsLockColour(state);
    // Setting a style sheet makes Qt work out the widget's style again, so it is done only for a
    // new colour.
    if (colour != capsColour_) {
        capsColour_ = colour;
        ledCapsLock_->setStyleSheet(ColourStyle(colour));
    }
    ledCapsLock_->setChecked((state & codes::modifier::CapsLock) != 0);
    for (const ModifierPicture& picture : modifierPictures_) {
        const bool down = (state & picture.flag) != 0;
        // setChecked does not emit clicked, so showing a state cannot set off the click handlers.
        picture.key->setChecked(down);
        picture.down->setVisible(down);
        picture.up->setVisible(!down);
    }
}

} // namespace keyloom::editor::forms
