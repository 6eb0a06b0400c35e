#include "editor/forms/CodeButtons.h"

#include "editor/codes/KeyNameTable.h"
#include "editor/codes/KeyNumberTable.h"
#include "editor/main/CodeHints.h"
#include "editor/main/MacroEntry.h"

#include <QCursor>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>

namespace keyloom::editor::forms {

namespace {

// How far above the pointer each menu opens.
constexpr int kMediaLift = 300;
constexpr int kMouseLift = 150;
constexpr int kMoreLift = 150;
constexpr int kLedLift = 50;

constexpr int kCodeLeft = 752;
constexpr int kCodeWidth = 132;
constexpr int kButtonWidth = 64;

QString Latin1(const char* text) {
    return QString::fromLatin1(text);
}

} // namespace

CodeButtons::CodeButtons(QWidget* parent, QWidget* ledParent, CodeEntryHandlers handlers)
    : QObject(parent), handlers_(std::move(handlers)) {
    using H = ItemHandler;
    static constexpr MenuItem kSeparator{nullptr, nullptr, 0};
    // clang-format off
    static constexpr MenuItem kMedia[] = {
        {"keyNext", " >> Next Track", 0}, {"keyPrev", "<< Prev Track", 0}, {"keyStop", "Stop", 0},
        {"keyPlay", "Play/Pause", 0},
        kSeparator,
        {"keyMute", "Vol Mute", 0}, {"keyVolUp", "Vol Up", 0}, {"keyVolDown", "Vol Down", 0},
        kSeparator,
        {"keyMediaPlayer", "Media Player", 0}, {"keyEmail", "eMail", 0}, {"keyCalc", "Calculator", 0},
        {"keyMyPC", "My Computer", 0}, {"keySearch", "Search", 0}, {"keyWWW", "Web Browser", 0},
        {"KeyWebBack", "Web Back", 0}, {"keyWebFwd", "Web Fwd", 0}, {"keyWebEsc", "Web Esc", 0},
        {"keyWebRefresh", "Web Refresh", 0}, {"keyWebFaves", "Web Faves", 0},
        kSeparator,
        {"keyEject", "Eject (Mac)", 0}, {"keyPower", "KB Power", 0},
    };
    static constexpr MenuItem kMore[] = {
        {"keyF13old", "F13 (alt)", 0}, {"keyF14old", "F14 (alt)", 0}, {"keyF15old", "F15 (alt)", 0},
        kSeparator,
        {"keyIntl1", "Int'l 1", 0}, {"keyIntl2a", "Int'l 2a", 0}, {"keyIntl2b", "Int'l 2b", 0},
        {"keyIntl4", "Int' l 4", 0}, {"keyIntl5", "Int' l 5", 0}, {"keyIntl6", "Int' l 6", 0},
        {"keyEurope2", "Europe 2", 0}, {"keyLang3", "Lang 3", 0}, {"keyLang4", "Lang 4", 0},
        kSeparator,
        {"kpComma", "KP Comma", 0}, {"kpEqual", "KP Equal", 0},
        kSeparator,
        {"keyBreakCode", "Insert Break Code (F0)", 0}, {"keyExtCode", "Insert Ext Code (E0)", 0},
        kSeparator,
        {"miTypeText", "Type Text...", 0, H::TypeText},
    };
    static constexpr MenuItem kLed[3][3] = {
        {{"keyLed1Off", "Insert LED1 OFF Code", 0}, {"keyLed1On", "Insert LED1 ON Code", 0},
         {"keyLed1Flash", "Insert LED1 Flash Code", 0}},
        {{"keyLed2Off", "Insert LED2 OFF Code", 0}, {"keyLed2On", "Insert LED2 ON Code", 0},
         {"keyLed2Flash", "Insert LED2 Flash Code", 0}},
        {{"keyLed3Off", "Insert LED3 OFF Code", 0}, {"keyLed3On", "Insert LED3 ON Code", 0},
         {"keyLed3Flash", "Insert LED3 Flash Code", 0}},
    };
    static constexpr MenuItem kMouse[] = {
        {"miMouseLeftClick", "Button Down/Click:  Left", 0, H::Mouse},
        {"miMouseRightClick", "Button Down/Click:  Right", 0, H::Mouse},
        {"miMouseCenterClick", "Button Down/Click:  Center (Wheel)", 0, H::Mouse},
        {"miMouseClickRev", "Button Down/Click:  Reverse", 0, H::Mouse},
        {"miMouseClickFwd", "Button Down/Click:  Forward", 0, H::Mouse},
        kSeparator,
        {"miMouseLeftDoubleClick", "Double-Click:  Left", 1163, H::Mouse},
        {"miMouseRightDoubleClick", "Double-Click:  Right", 1164, H::Mouse},
        {"miMouseCenterDoubleClick", "Double-Click:  Center (Wheel)", 1165, H::Mouse},
        {"miMouseReverseDoubleClick", "Double-Click:  Reverse", 1166, H::Mouse},
        {"miMouseForwardDoubleClick", "Double-Click:  Forward", 1167, H::Mouse},
        kSeparator,
        {"miMouseMoveXPos", "Move:  X- (Left) <value>", 0x91, H::MouseMove},
        {"miMouseMoveXNeg", "Move:  X+ (Right) <value>", 0x90, H::MouseMove},
        {"miMouseMoveYPos", "Move:  Y- (Up) <value>", 0x93, H::MouseMove},
        {"miMouseMoveYNeg", "Move:  Y+ (Down) <value>", 0x92, H::MouseMove},
        {"miMouseMoveWheelPos", "Move:  Wheel Down <value>", 0x95, H::MouseMove},
        {"miMouseMoveWheelNeg", "Move:  Wheel Up <value>", 0x94, H::MouseMove},
    };
    // clang-format on

    const int amount = editor::kInitialAmount;
    lblDelay_ = new QLabel(QString::fromStdString(editor::MacroEntry::DelayText(amount)), parent);
    lblDelay_->setObjectName(QStringLiteral("lblDelay"));
    lblDelay_->setGeometry(kCodeLeft, 20, kCodeWidth, 16);
    lblMouseDelta_ = new QLabel(QString::fromStdString(editor::MacroEntry::MouseDeltaText(amount)), parent);
    lblMouseDelta_->setObjectName(QStringLiteral("lblMouseDelta"));
    lblMouseDelta_->setGeometry(kCodeLeft, 37, kCodeWidth, 16);
    trackBar_ = new QSlider(Qt::Horizontal, parent);
    trackBar_->setObjectName(QStringLiteral("TrackBar1"));
    trackBar_->setAccessibleName(QStringLiteral("Delay and mouse amount"));
    trackBar_->setRange(editor::kMinAmount, editor::kMaxAmount);
    trackBar_->setValue(amount);
    trackBar_->setGeometry(kCodeLeft, 56, kCodeWidth, 22);
    trackBar_->setFocusPolicy(Qt::NoFocus);
    connect(trackBar_, &QSlider::valueChanged, this, [this](int value) {
        handlers_.trackBarChange(value);
        ShowAmountHints(value);
    });

    keyDelay_ = AddButton(parent, "keyDelay", "Delay", {kCodeLeft, 90, kButtonWidth, 26});
    connect(keyDelay_, &QPushButton::clicked, this, [this] { handlers_.delayClick(); });
    AttachMenu(
        AddButton(parent, "keyMouse", "Mouse", {kCodeLeft + kCodeWidth - kButtonWidth, 90, kButtonWidth, 26}),
        BuildMenu("menuMouse", kMouse), kMouseLift, true);
    AttachMenu(AddButton(parent, "keyMedia", "Media", {kCodeLeft, 124, kButtonWidth, 26}),
               BuildMenu("menuMedia", kMedia), kMediaLift, true);
    AttachMenu(
        AddButton(parent, "keyMore", "More", {kCodeLeft + kCodeWidth - kButtonWidth, 124, kButtonWidth, 26}),
        BuildMenu("menuMore", kMore), kMoreLift, true);
    for (int led = 0; led < 3; ++led) {
        const QString name = QStringLiteral("keyLED%1").arg(led + 1);
        auto* button = ledParent->findChild<QPushButton*>(name);
        if (!button) continue;
        const QByteArray menuName = QStringLiteral("menuLED%1").arg(led + 1).toLatin1();
        // Only LED1 names its menu as its pop-up menu, so only it opens on a right-click.
        AttachMenu(button, BuildMenu(menuName.constData(), kLed[led]), kLedLift, led == 0);
    }
    ShowAmountHints(amount);
}

void CodeButtons::ShowAmountHints(int amount) {
    const auto hint = [](std::initializer_list<std::uint8_t> bytes) {
        return QString::fromStdString(editor::EntryHint(std::vector<std::uint8_t>(bytes)));
    };
    const auto n = static_cast<std::uint8_t>(std::clamp(amount, editor::kMinAmount, editor::kMaxAmount));
    keyDelay_->setToolTip(hint({codes::kSpecialPrefix, codes::kDelayCommand, n}));
    for (QAction* item : amountItems_) {
        const int tag = item->property("Tag").toInt();
        if (tag >= codes::kDoubleClickOffset) {
            const codes::KeyBytes click = codes::BytesForKeyNumber(tag - codes::kDoubleClickOffset);
            item->setToolTip(hint({click.bytes[0], click.bytes[1], codes::kSpecialPrefix,
                                   codes::kDelayCommand, n, click.bytes[0], click.bytes[1]}));
        } else {
            item->setToolTip(hint({static_cast<std::uint8_t>(tag), n}));
        }
    }
}

void CodeButtons::TypeTextClick() {
    bool ok = false;
    const QString text = QInputDialog::getText(
        qobject_cast<QWidget*>(parent())->window(), QStringLiteral("Type Text"),
        QStringLiteral("Text to enter as the codes that type it:"), QLineEdit::Normal, QString(), &ok);
    if (ok && !text.isEmpty()) handlers_.typeText(text);
    handlers_.focusGrid();
}

QPushButton* CodeButtons::AddButton(QWidget* parent, const char* name, const char* caption,
                                    const QRect& geometry) {
    auto* button = new QPushButton(Latin1(caption), parent);
    button->setObjectName(Latin1(name));
    button->setAccessibleName(Latin1(caption));
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(geometry);
    return button;
}

template <std::size_t N> QMenu* CodeButtons::BuildMenu(const char* name, const MenuItem (&items)[N]) {
    auto* menu = new QMenu(qobject_cast<QWidget*>(parent()));
    menu->setObjectName(Latin1(name));
    menu->setToolTipsVisible(true);
    for (const MenuItem& item : items) {
        if (!item.name) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(Latin1(item.caption));
        action->setObjectName(Latin1(item.name));
        const int tag = item.tag != 0 ? item.tag : codes::KeyNumberForControl(item.name).value_or(0);
        action->setProperty("Tag", tag);
        if (item.handler == ItemHandler::TypeText) {
            action->setToolTip(QStringLiteral("Enters the codes that type a phrase on a US keyboard"));
            connect(action, &QAction::triggered, this, [this] { TypeTextClick(); });
            continue;
        }
        const bool usesAmount = item.handler == ItemHandler::MouseMove ||
                                (item.handler == ItemHandler::Mouse && tag >= codes::kDoubleClickOffset);
        if (usesAmount)
            amountItems_.push_back(action);
        else
            action->setToolTip(QString::fromStdString(editor::KeyNumberHint(tag)));
        const std::function<void(int)>* handler = item.handler == ItemHandler::Mouse ? &handlers_.mouseClick
                                                  : item.handler == ItemHandler::MouseMove
                                                      ? &handlers_.mouseMoveClick
                                                      : &handlers_.keyboardClick;
        connect(action, &QAction::triggered, this,
                [handler, action] { (*handler)(action->property("Tag").toInt()); });
    }
    return menu;
}

void CodeButtons::AttachMenu(QPushButton* button, QMenu* menu, int lift, bool onRightClick) {
    const auto open = [this, menu, lift] {
        menu->popup(QCursor::pos() - QPoint(0, lift));
        handlers_.focusGrid();
    };
    connect(button, &QPushButton::clicked, this, open);
    if (onRightClick) {
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QPushButton::customContextMenuRequested, this, open);
    }
}

void CodeButtons::ShowAmount(const QString& delayText, const QString& mouseDeltaText) {
    lblDelay_->setText(delayText);
    lblMouseDelta_->setText(mouseDeltaText);
}

} // namespace keyloom::editor::forms
