#include "editor/forms/OnScreenKeyboard.h"

#include "codes/KeyNumberTable.h"
#include "editor/main/CodeHints.h"
#include "editor/main/MacroEntry.h"
#include "editor/main/MacroView.h"
#include "platform/WidgetNaming.h"

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace keyloom::editor::forms {

namespace {

// Key geometry in quarters of a key width, rows from the top of the keyboard.
constexpr int kQuarter = 8;
constexpr int kLeft = 6;
constexpr int kKeyHeight = 22;
constexpr int kRowTops[] = {20, 44, 70, 94, 118, 142, 166};
constexpr int kRowPitch = 24;
constexpr int kCaptionCharWidth = 6; // of the normal key type, roughly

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

struct KeyLayout {
    const char* name;
    const char* caption;
    int x;   // quarters
    int row; // index into kRowTops
    int width = 4;
    int rows = 1;
    const char* picture = nullptr; // press pictures img<picture>Down and img<picture>Up
};

// clang-format off
constexpr KeyLayout kKeys[] = {
    {"keyEsc", "Esc", 0, 0},
    {"keyF1", "F1", 8, 0}, {"keyF2", "F2", 12, 0}, {"keyF3", "F3", 16, 0}, {"keyF4", "F4", 20, 0},
    {"keyF5", "F5", 26, 0}, {"keyF6", "F6", 30, 0}, {"keyF7", "F7", 34, 0}, {"keyF8", "F8", 38, 0},
    {"keyF9", "F9", 44, 0}, {"keyF10", "F10", 48, 0}, {"keyF11", "F11", 52, 0}, {"keyF12", "F12", 56, 0},
    {"keyPrtScn", "PrtScn", 62, 0, 4, 1, "PrntScrn"}, {"keyScroll", "Scroll", 66, 0, 4, 1, "Scroll"},
    {"keyPause", "Pause", 70, 0, 4, 1, "Pause"},

    {"keyF13", "F13", 8, 1}, {"keyF14", "F14", 12, 1}, {"keyF15", "F15", 16, 1}, {"keyF16", "F16", 20, 1},
    {"keyF17", "F17", 26, 1}, {"keyF18", "F18", 30, 1}, {"keyF19", "F19", 34, 1}, {"keyF20", "F20", 38, 1},
    {"keyF21", "F21", 44, 1}, {"keyF22", "F22", 48, 1}, {"keyF23", "F23", 52, 1}, {"keyF24", "F24", 56, 1},
    {"kpEquals", "=", 88, 1},

    {"keyTilde", "`~", 0, 2}, {"keyNum1", "1!", 4, 2}, {"keyNum2", "2@", 8, 2}, {"keyNum3", "3#", 12, 2},
    {"keyNum4", "4$", 16, 2}, {"keyNum5", "5%", 20, 2}, {"keyNum6", "6^", 24, 2}, {"keyNum7", "7&&", 28, 2},
    {"keyNum8", "8*", 32, 2}, {"keyNum9", "9 (", 36, 2}, {"keyNum0", "0 )", 40, 2}, {"keyDash", "-_", 44, 2},
    {"keyPlus", "=+", 48, 2}, {"keyBackspace", "Backspace", 52, 2, 8, 1, "Backspace"},
    {"keyInsert", "Ins", 62, 2, 4, 1, "Ins"}, {"keyHome", "Home", 66, 2, 4, 1, "Home"},
    {"keyPgUp", "PgUp", 70, 2, 4, 1, "PgUp"},
    {"keyNumLock", "Num", 76, 2, 4, 1, "NumLock"}, {"kpFSlash", "/", 80, 2, 4, 1, "FSlash"},
    {"kpStar", "*", 84, 2, 4, 1, "KpStar"}, {"kpMinus", "-", 88, 2, 4, 1, "KpMinus"},

    {"keyTab", "Tab", 0, 3, 6}, {"keyQ", "Q", 6, 3}, {"keyW", "W", 10, 3}, {"keyE", "E", 14, 3},
    {"keyR", "R", 18, 3}, {"keyT", "T", 22, 3}, {"keyY", "Y", 26, 3}, {"keyU", "U", 30, 3}, {"keyI", "I", 34, 3},
    {"keyO", "O", 38, 3}, {"keyP", "P", 42, 3}, {"keyLBrace", "[ {", 46, 3}, {"keyRBrace", "] }", 50, 3},
    {"keyBSlash", "\\ |", 54, 3, 6},
    {"keyDelete", "Del", 62, 3, 4, 1, "Del"}, {"keyEnd", "End", 66, 3, 4, 1, "End"},
    {"keyPgDn", "PgDn", 70, 3, 4, 1, "PgDn"},
    {"kp7", "7", 76, 3, 4, 1, "Kp7"}, {"kp8", "8", 80, 3, 4, 1, "Kp8"}, {"kp9", "9", 84, 3, 4, 1, "Kp9"},
    {"kpPlus", "+", 88, 3, 4, 2, "KpPlus"},

    {"keyCaps", "   Caps", 0, 4, 7}, {"keyA", "A", 7, 4}, {"keyS", "S", 11, 4}, {"keyD", "D", 15, 4},
    {"keyF", "F", 19, 4}, {"keyG", "G", 23, 4}, {"keyH", "H", 27, 4}, {"keyJ", "J", 31, 4}, {"keyK", "K", 35, 4},
    {"keyL", "L", 39, 4}, {"keyColon", "; :", 43, 4}, {"keyQuote", "' \"", 47, 4}, {"keyEnter", "Enter", 51, 4, 9},
    {"kp4", "4", 76, 4, 4, 1, "Kp4"}, {"kp5", "5", 80, 4, 4, 1, "Kp5"}, {"kp6", "6", 84, 4, 4, 1, "Kp6"},

    {"keyLShift", "Shift", 0, 5, 9}, {"keyZ", "Z", 9, 5}, {"keyX", "X", 13, 5}, {"keyC", "C", 17, 5},
    {"keyV", "V", 21, 5}, {"keyB", "B", 25, 5}, {"keyN", "N", 29, 5}, {"keyM", "M", 33, 5},
    {"keyComma", ", <", 37, 5}, {"keyPeriod", ". >", 41, 5}, {"keyFSlash", "/ ?", 45, 5},
    {"keyRShift", "Shift", 49, 5, 11},
    {"keyUp", "Up", 66, 5, 4, 1, "Up"},
    {"kp1", "1", 76, 5, 4, 1, "Kp1"}, {"kp2", "2", 80, 5, 4, 1, "Kp2"}, {"kp3", "3", 84, 5, 4, 1, "Kp3"},
    {"kpEnter", "Ent", 88, 5, 4, 2, "KpEnt"},

    {"keyLCtrl", "Ctrl", 0, 6, 5}, {"keyLWin", "Win", 5, 6, 5}, {"keyLAlt", "Alt", 10, 6, 5},
    {"keySpace", "", 15, 6, 25}, {"keyRAlt", "Alt", 40, 6, 5}, {"keyRWin", "Win", 45, 6, 5},
    {"keyMenu", "Menu", 50, 6, 5, 1, "Menu"}, {"keyRCtrl", "Ctrl", 55, 6, 5},
    {"keyLeft", "<-", 62, 6, 4, 1, "Left"}, {"keyDown", "Dn", 66, 6, 4, 1, "Down"},
    {"keyRight", "->", 70, 6, 4, 1, "Right"},
    {"kp0", "0", 76, 6, 8, 1, "Kp0"}, {"kpPeriod", ".", 84, 6, 4, 1, "KpPeriod"},
};
// clang-format on

constexpr const char* kInstruction =
    "To enter macro data:   Light keys can be typed or mouse-clicked.    Shaded keys, "
    "if required, must be mouse-clicked.";

QString Latin1(const char* text) {
    return QString::fromLatin1(text);
}

QLabel* NewPicture(QWidget* key, const QString& name, const char* kind) {
    auto* picture = new QLabel(key);
    picture->setObjectName(name);
    picture->setProperty("picture", Latin1(kind));
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture->setGeometry(key->rect().adjusted(1, 1, -1, -1));
    return picture;
}

QString ColourStyle(std::uint32_t argb) {
    return QStringLiteral("QPushButton { background: %1; border: 1px solid #2a3038; border-radius: 2px; }")
        .arg(QColor::fromRgba(argb).name());
}

} // namespace

OnScreenKeyboard::OnScreenKeyboard(QWidget* parent, std::function<void(int)> keyboardClick,
                                   std::function<void(int)> modifierClick)
    : QObject(parent) {
    parent->setStyleSheet(parent->styleSheet() + Latin1(kStyle));
    auto* instruction = new QLabel(Latin1(kInstruction), parent);
    instruction->setObjectName(QStringLiteral("lblInstruction"));
    instruction->setGeometry(kLeft, 2, 870, 16);

    for (const KeyLayout& layout : kKeys) {
        const int tag = codes::KeyNumberForControl(layout.name).value_or(0);
        auto* key = new QPushButton(Latin1(layout.caption), parent);
        key->setObjectName(Latin1(layout.name));
        key->setAccessibleName(
            layout.caption[0]
                ? QString(Latin1(layout.caption)).replace(QStringLiteral("&&"), QStringLiteral("&"))
                : QStringLiteral("Space"));
        key->setProperty("Tag", tag);
        key->setToolTip(QString::fromStdString(editor::KeyNumberHint(tag)));
        key->setProperty("shaded", !editor::TypingCanEnter(tag));
        // Long captions on narrow keys get the small type.
        key->setProperty("small", key->text().size() * kCaptionCharWidth > layout.width * kQuarter);
        // Tab reaches it; a click leaves the focus in the grid, where typing goes.
        key->setFocusPolicy(Qt::TabFocus);
        key->setGeometry(kLeft + layout.x * kQuarter, kRowTops[layout.row], layout.width * kQuarter - 2,
                         kKeyHeight + (layout.rows - 1) * kRowPitch);
        if (const codes::ModifierKey* modifier = codes::FindModifierKeyByNumber(tag)) {
            // The modifier's pictures show whether it is down at the selected cell.
            const QString base = QStringLiteral("img") + Latin1(layout.name).mid(3);
            QLabel* down = NewPicture(key, base + QStringLiteral("Down"), "held");
            down->setText(key->text());
            down->setAlignment(Qt::AlignCenter);
            QLabel* up = NewPicture(key, base + QStringLiteral("Up"), "clear");
            down->hide();
            modifierPictures_.push_back({modifier->flag, down, up});
            connect(key, &QPushButton::clicked, this, [modifierClick, tag] { modifierClick(tag); });
            continue;
        }
        if (layout.picture) {
            const PictureKey pictures = AddPictures(key, Latin1(layout.picture));
            connect(key, &QPushButton::pressed, this, [pictures] { ShowPressed(pictures, true); });
            connect(key, &QPushButton::released, this, [pictures] { ShowPressed(pictures, false); });
        }
        connect(key, &QPushButton::clicked, this,
                [keyboardClick, key] { keyboardClick(key->property("Tag").toInt()); });
        // Only the other keyboard layout shows the keypad "=" key.
        if (key->objectName() == QLatin1String("kpEquals")) key->hide();
    }

    // The Caps Lock light sits in the free left part of the Caps key and enters Caps Lock too.
    QWidget* caps = parent->findChild<QWidget*>(QStringLiteral("keyCaps"));
    ledCapsLock_ = platform::Named(new QPushButton(parent), QStringLiteral("ledCapsLock"),
                                   QStringLiteral("Caps Lock light"));
    ledCapsLock_->setProperty("Tag", codes::KeyNumberForControl("ledCapsLock").value_or(0));
    ledCapsLock_->setToolTip(
        QString::fromStdString(editor::KeyNumberHint(ledCapsLock_->property("Tag").toInt())));
    ledCapsLock_->setFocusPolicy(Qt::TabFocus);
    ledCapsLock_->setGeometry(caps->x() + 5, caps->y() + 7, 9, 9);
    ledCapsLock_->raise();
    connect(ledCapsLock_, &QPushButton::clicked, this,
            [keyboardClick, this] { keyboardClick(ledCapsLock_->property("Tag").toInt()); });
    ShowModifiers(codes::modifier::None);
}

OnScreenKeyboard::PictureKey OnScreenKeyboard::AddPictures(QPushButton* key, const QString& picture) {
    QLabel* down = NewPicture(key, QStringLiteral("img") + picture + QStringLiteral("Down"), "pressed");
    QLabel* up = NewPicture(key, QStringLiteral("img") + picture + QStringLiteral("Up"), "clear");
    down->hide();
    return {key, down, up};
}

void OnScreenKeyboard::ShowPressed(const PictureKey& key, bool pressed) {
    key.down->setVisible(pressed);
    key.up->setVisible(!pressed);
}

void OnScreenKeyboard::ShowModifiers(codes::ModifierState state) {
    const std::uint32_t colour = editor::CapsLockColour(state);
    if (colour != capsColour_) {
        capsColour_ = colour;
        ledCapsLock_->setStyleSheet(ColourStyle(colour));
    }
    for (const ModifierPicture& picture : modifierPictures_) {
        const bool down = (state & picture.flag) != 0;
        picture.down->setVisible(down);
        picture.up->setVisible(!down);
    }
}

} // namespace keyloom::editor::forms
