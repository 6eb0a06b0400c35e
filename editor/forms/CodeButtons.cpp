#include "editor/forms/CodeButtons.h"

#include "codes/CodeMenus.h"
#include "codes/KeyNameTable.h"
#include "codes/KeyNumberTable.h"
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
    const int amount = editor::kInitialAmount;
    delayLabel_ = new QLabel(QString::fromStdString(editor::MacroEntry::DelayText(amount)), parent);
    delayLabel_->setObjectName(QStringLiteral("lblDelay"));
    delayLabel_->setGeometry(kCodeLeft, 20, kCodeWidth, 16);
    mouseDeltaLabel_ = new QLabel(QString::fromStdString(editor::MacroEntry::MouseDeltaText(amount)), parent);
    mouseDeltaLabel_->setObjectName(QStringLiteral("lblMouseDelta"));
    mouseDeltaLabel_->setGeometry(kCodeLeft, 37, kCodeWidth, 16);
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
    ShowAmountHints(amount);
}

void CodeButtons::ShowAmountHints(int amount) {
    const auto hint = [](std::initializer_list<std::uint8_t> bytes) {
        return QString::fromStdString(editor::EntryHint(std::vector<std::uint8_t>(bytes)));
    };
    const auto n = static_cast<std::uint8_t>(std::clamp(amount, editor::kMinAmount, editor::kMaxAmount));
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
        if (usesAmount)
            amountItems_.push_back(action);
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
    delayLabel_->setText(delayText);
    mouseDeltaLabel_->setText(mouseDeltaText);
}

} // namespace keyloom::editor::forms
