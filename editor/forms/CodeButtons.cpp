#include "editor/forms/CodeButtons.h"

#include "codes/CodeMenus.h"
#include "codes/KeyNameTable.h"
#include "codes/KeyNumberTable.h"
#include "editor/forms/TypeTextDialog.h"
#include "editor/main/CodeHints.h"
#include "editor/main/MacroEntry.h"
#include "platform/WidgetNaming.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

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
constexpr int kAmountBoxWidth = 50;

QString Latin1(const char* text) {
    return QString::fromLatin1(text);
}

const QString kValueMark = QStringLiteral("<value>");

// What the buttons that open a menu say they hold; the keyboard and the grid's own hint tell the rest.
struct MenuButtonHint {
    const char* name;
    const char* hint;
};
constexpr MenuButtonHint kMenuButtonHints[] = {
    {"keyMouse", "Opens the mouse menu: button clicks, double-clicks and movements by the amount"},
    {"keyMedia", "Opens the media menu: tracks, volume, player, browser and power keys"},
    {"keyMore", "Opens the more menu: old F13 to F15, international keys, keypad comma and equal, bare "
                "break and extended prefixes, and Type Text"},
    {"keyLED1", "Opens the LED1 menu: LED1 off, on or flashing"},
    {"keyLED2", "Opens the LED2 menu: LED2 off, on or flashing"},
    {"keyLED3", "Opens the LED3 menu: LED3 off, on or flashing"},
};

} // namespace

CodeButtons::CodeButtons(QWidget* parent, QWidget* ledParent, CodeEntryHandlers handlers)
    : QObject(parent), handlers_(std::move(handlers)) {
    const int amount = editor::kInitialAmount;
    delayLabel_ = new QLabel(QString::fromStdString(editor::MacroEntry::DelayText(amount)), parent);
    delayLabel_->setObjectName(QStringLiteral("lblDelay"));
    delayLabel_->setGeometry(kCodeLeft, 20, kCodeWidth, 16);
    mouseDeltaLabel_ = new QLabel(QString::fromStdString(editor::MacroEntry::MouseDeltaText(amount)), parent);
    mouseDeltaLabel_->setObjectName(QStringLiteral("lblMouseDelta"));
    mouseDeltaLabel_->setGeometry(kCodeLeft, 37, kCodeWidth, 16);
    const QString amountHint = QStringLiteral(
        "The amount of a delay (times 4 ms) and of a mouse movement or double-click, 1 to 125");
    trackBar_ = platform::Named(new QSlider(Qt::Horizontal, parent), "TrackBar1",
                                QStringLiteral("Delay and mouse amount"));
    trackBar_->setRange(editor::kMinAmount, editor::kMaxAmount);
    trackBar_->setValue(amount);
    trackBar_->setGeometry(kCodeLeft, 56, kCodeWidth - kAmountBoxWidth - 4, 22);
    trackBar_->setToolTip(amountHint);
    // Tab reaches it and the arrows move it; a drag with the mouse leaves the focus in the grid.
    trackBar_->setFocusPolicy(Qt::TabFocus);
    amountBox_ =
        platform::Named(new QSpinBox(parent), "spinAmount", QStringLiteral("Delay and mouse amount"));
    amountBox_->setRange(editor::kMinAmount, editor::kMaxAmount);
    amountBox_->setValue(amount);
    amountBox_->setGeometry(kCodeLeft + kCodeWidth - kAmountBoxWidth, 54, kAmountBoxWidth, 24);
    amountBox_->setToolTip(amountHint);
    connect(amountBox_, &QSpinBox::valueChanged, trackBar_, &QSlider::setValue);
    connect(trackBar_, &QSlider::valueChanged, this, [this](int value) {
        // A change made from the keyboard keeps the focus where the user is typing the amount.
        QWidget* typing = QApplication::focusWidget();
        handlers_.trackBarChange(value);
        if (typing == trackBar_ || typing == amountBox_) typing->setFocus();
        const QSignalBlocker blocker(amountBox_);
        amountBox_->setValue(value);
        ShowAmountHints(value);
    });

    delayButton_ = AddButton(parent, "keyDelay", "Delay", {kCodeLeft, 90, kButtonWidth, 26});
    connect(delayButton_, &QPushButton::clicked, this, [this] { handlers_.delayClick(); });
    AttachMenu(
        AddButton(parent, "keyMouse", "Mouse", {kCodeLeft + kCodeWidth - kButtonWidth, 90, kButtonWidth, 26}),
        BuildMenu("menuMouse", codes::kMouseMenu), kMouseLift, true);
    AttachMenu(AddButton(parent, "keyMedia", "Media", {kCodeLeft, 124, kButtonWidth, 26}),
               BuildMenu("menuMedia", codes::kMediaMenu), kMediaLift, true);
    AttachMenu(
        AddButton(parent, "keyMore", "More", {kCodeLeft + kCodeWidth - kButtonWidth, 124, kButtonWidth, 26}),
        BuildMenu("menuMore", codes::kMoreMenu), kMoreLift, true);
    for (int led = 0; led < 3; ++led) {
        const QString name = QStringLiteral("keyLED%1").arg(led + 1);
        auto* button = ledParent->findChild<QPushButton*>(name);
        if (!button) continue;
        const QByteArray menuName = QStringLiteral("menuLED%1").arg(led + 1).toLatin1();
        // Only LED1 names its menu as its pop-up menu, so only it opens on a right-click.
        AttachMenu(button, BuildMenu(menuName.constData(), codes::kLedMenus[led]), kLedLift, led == 0);
    }
    for (const MenuButtonHint& hint : kMenuButtonHints)
        if (auto* button = ledParent->findChild<QPushButton*>(Latin1(hint.name)))
            button->setToolTip(Latin1(hint.hint));
    ShowAmountHints(amount);
}

void CodeButtons::ShowAmountHints(int amount) {
    const auto hint = [](std::initializer_list<std::uint8_t> bytes) {
        return QString::fromStdString(editor::EntryHint(std::vector<std::uint8_t>(bytes)));
    };
    const auto n = static_cast<std::uint8_t>(std::clamp(amount, editor::kMinAmount, editor::kMaxAmount));
    for (const auto& [item, caption] : valueItems_)
        item->setText(QString(caption).replace(kValueMark, QString::number(n)));
    delayButton_->setToolTip(hint({codes::kSpecialPrefix, codes::kDelayCommand, n}));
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

void CodeButtons::onTypeTextClicked() {
    TypeTextDialog dialog(qobject_cast<QWidget*>(parent())->window(), handlers_.checkText,
                          handlers_.typeText);
    dialog.exec();
    handlers_.focusGrid();
}

QPushButton* CodeButtons::AddButton(QWidget* parent, const char* name, const char* caption,
                                    const QRect& geometry) {
    auto* button = platform::Named(new QPushButton(Latin1(caption), parent), name, Latin1(caption));
    button->setFocusPolicy(Qt::TabFocus);
    button->setGeometry(geometry);
    return button;
}

template <std::size_t N>
QMenu* CodeButtons::BuildMenu(const char* name, const codes::CodeMenuItem (&items)[N]) {
    auto* menu = new QMenu(qobject_cast<QWidget*>(parent()));
    menu->setObjectName(Latin1(name));
    menu->setToolTipsVisible(true);
    for (const codes::CodeMenuItem& item : items) {
        if (!item.name) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(Latin1(item.caption));
        action->setObjectName(Latin1(item.name));
        const int tag = codes::TagOf(item);
        action->setProperty("Tag", tag);
        if (item.kind == codes::CodeMenuKind::TypeText) {
            action->setToolTip(QStringLiteral("Enters the codes that type a phrase on a US keyboard"));
            connect(action, &QAction::triggered, this, [this] { onTypeTextClicked(); });
            continue;
        }
        const bool usesAmount = item.kind == codes::CodeMenuKind::MouseMove ||
                                (item.kind == codes::CodeMenuKind::Mouse && tag >= codes::kDoubleClickOffset);
        if (usesAmount) amountItems_.push_back(action);
        if (action->text().contains(kValueMark))
            valueItems_.emplace_back(action, action->text());
        else
            action->setToolTip(QString::fromStdString(editor::KeyNumberHint(tag)));
        const std::function<void(int)>* handler =
            item.kind == codes::CodeMenuKind::Mouse       ? &handlers_.mouseClick
            : item.kind == codes::CodeMenuKind::MouseMove ? &handlers_.mouseMoveClick
                                                          : &handlers_.keyboardClick;
        connect(action, &QAction::triggered, this,
                [handler, action] { (*handler)(action->property("Tag").toInt()); });
    }
    return menu;
}

void CodeButtons::AttachMenu(QPushButton* button, QMenu* menu, int lift, bool onRightClick) {
    const auto open = [this, button, menu, lift] {
        // From the keyboard the menu opens under its button, with its first item chosen.
        if (button->hasFocus()) {
            menu->popup(button->mapToGlobal(QPoint(0, button->height())), menu->actions().value(0));
            return;
        }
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
    delayLabel_->setText(delayText);
    mouseDeltaLabel_->setText(mouseDeltaText);
}

} // namespace keyloom::editor::forms
