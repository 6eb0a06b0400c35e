/*
 * Builds the buttons that enter special codes, with their menus and the shared amount, and turns
 * each click into a call of one of the handlers. Tables supply the names, places and menu items,
 * and an item's "Tag" carries the number its handler receives. The slider is the hub for the
 * amount: a change in the number box goes through it, and its own change informs the owner,
 * updates the box and rewrites the hints. The owner answers with label texts through ShowAmount.
 * After most mouse actions the focus returns to the grid.
 */
#include "editor/forms/CodeButtons.h"

#include "editor/forms/PlaceRect.h"
#include "editor/forms/TypeTextDialog.h"
#include "editor/main/CodeButtonLayout.h"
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

using platform::FromUtf8;

// The widgets belong to parent, and the values are set before the signals are connected, so no
// handler runs during construction. The LED buttons must already exist under ledParent, because
// they are looked up by name.
CodeButtons::CodeButtons(QWidget* parent, QWidget* ledParent, CodeEntryHandlers handlers)
    : QObject(parent), handlers_(std::move(handlers)) {
    const int amount = editor::kInitialAmount;
    delayLabel_ = new QLabel(QString::fromStdString(editor::MacroEntry::DelayText(amount)), parent);
    delayLabel_->setObjectName(FromUtf8(editor::kDelayLabelName));
    delayLabel_->setGeometry(RectOf(editor::kDelayLabelPlace));
    mouseDeltaLabel_ = new QLabel(QString::fromStdString(editor::MacroEntry::MouseDeltaText(amount)), parent);
    mouseDeltaLabel_->setObjectName(FromUtf8(editor::kMouseDeltaLabelName));
    mouseDeltaLabel_->setGeometry(RectOf(editor::kMouseDeltaLabelPlace));
    const QString amountHint = FromUtf8(editor::kAmountHint);
    trackBar_ = platform::Named(new QSlider(Qt::Horizontal, parent), FromUtf8(editor::kTrackBarName),
                                FromUtf8(editor::kAmountAccessibleName));
    trackBar_->setRange(editor::kMinAmount, editor::kMaxAmount);
    trackBar_->setValue(amount);
    trackBar_->setGeometry(RectOf(editor::kTrackBarPlace));
    trackBar_->setToolTip(amountHint);
    // Tab reaches it and the arrows move it; a drag with the mouse leaves the focus in the grid.
    trackBar_->setFocusPolicy(Qt::TabFocus);
    amountBox_ = platform::Named(new QSpinBox(parent), FromUtf8(editor::kAmountBoxName),
                                 FromUtf8(editor::kAmountAccessibleName));
    // The box has the same range as the slider, so a value passed between them is never clamped.
    amountBox_->setRange(editor::kMinAmount, editor::kMaxAmount);
    amountBox_->setValue(amount);
    amountBox_->setGeometry(RectOf(editor::kAmountBoxPlace));
    amountBox_->setToolTip(amountHint);
    // With both at 30, typing 40 sets the slider to 40. Its lambda calls the handler and then sets
    // the box to 40, which it already shows, so the exchange ends there.
    connect(amountBox_, &QSpinBox::valueChanged, trackBar_, &QSlider::setValue);
    connect(trackBar_, &QSlider::valueChanged, this, [this](int value) {
        // A change made from the keyboard keeps the focus where the user is typing the amount.
        QWidget* typing = QApplication::focusWidget();
        handlers_.trackBarChange(value);
        // The handler may move the focus, which is why the focused widget was noted before the
        // call. If it was neither amount control, the focus stays where the handler put it.
        if (typing == trackBar_ || typing == amountBox_) typing->setFocus();
        // Blocked so that the box does not send the value back to the slider.
        const QSignalBlocker blocker(amountBox_);
        amountBox_->setValue(value);
        ShowAmountHints(value);
    });

    for (const editor::CodeButton& code : editor::kCodeButtons) {
        auto* button = platform::Named(new QPushButton(FromUtf8(code.caption), parent), FromUtf8(code.name),
                                       FromUtf8(code.caption));
        button->setFocusPolicy(Qt::TabFocus);
        button->setGeometry(RectOf(code.place));
        // The entry without a menu is the Delay button. The table must contain one, because
        // ShowAmountHints uses delayButton_ without a test.
        if (code.menu == editor::CodeMenu::None) {
            delayButton_ = button;
            connect(button, &QPushButton::clicked, this, [this] { handlers_.delayClick(); });
            continue;
        }
        AttachMenu(button, code);
    }
    // These buttons are only given a menu here and stay with ledParent. A name that is not found
    // is skipped.
    for (const editor::CodeButton& led : editor::kLedButtons)
        if (auto* button = ledParent->findChild<QPushButton*>(FromUtf8(led.name))) AttachMenu(button, led);
    // Comes last because it needs delayButton_ and the items that BuildMenu gathered; their first
    // hints are set here.
    ShowAmountHints(amount);
}

void CodeButtons::ShowAmountHints(int amount) {
    for (const auto& [action, item] : amountItems_) {
        action->setText(FromUtf8(editor::MenuItemCaption(*item, amount)));
        action->setToolTip(FromUtf8(editor::MenuItemHint(*item, amount)));
    }
    delayButton_->setToolTip(FromUtf8(editor::DelayButtonHint(amount)));
}

// The dialog is modal and lives only for this call. The grid gets the focus back whether the
// phrase was entered or cancelled.
void CodeButtons::onTypeTextClicked() {
    TypeTextDialog dialog(qobject_cast<QWidget*>(parent())->window(), handlers_.checkText,
                          handlers_.typeText);
    dialog.exec();
    handlers_.focusGrid();
}

// Creates one action for each table item; an item without a name becomes a separator. amountItems_
// keeps pointers to the items, so the table behind MenuItems must live as long as this object.
QMenu* CodeButtons::BuildMenu(editor::CodeMenu which) {
    auto* menu = new QMenu(qobject_cast<QWidget*>(parent()));
    menu->setObjectName(FromUtf8(editor::MenuName(which)));
    menu->setToolTipsVisible(true);
    for (const codes::CodeMenuItem& item : editor::MenuItems(which)) {
        if (!item.name) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(FromUtf8(item.caption));
        action->setObjectName(FromUtf8(item.name));
        action->setProperty("Tag", codes::TagOf(item));
        // Type Text asks for a phrase and has no number to pass, so it is connected apart from the
        // handlers that take a Tag.
        if (item.kind == codes::CodeMenuKind::TypeText) {
            action->setToolTip(FromUtf8(editor::MenuItemHint(item, editor::kInitialAmount)));
            connect(action, &QAction::triggered, this, [this] { onTypeTextClicked(); });
            continue;
        }
        if (editor::UsesAmount(item))
            amountItems_.emplace_back(action, &item);
        else
            action->setToolTip(FromUtf8(editor::MenuItemHint(item, editor::kInitialAmount)));
        // Points into handlers_, which lives as long as this object, so the lambda needs no copy.
        // Any kind other than Mouse and MouseMove goes to keyboardClick.
        const std::function<void(int)>* handler =
            item.kind == codes::CodeMenuKind::Mouse       ? &handlers_.mouseClick
            : item.kind == codes::CodeMenuKind::MouseMove ? &handlers_.mouseMoveClick
                                                          : &handlers_.keyboardClick;
        connect(action, &QAction::triggered, this,
                [handler, action] { (*handler)(action->property("Tag").toInt()); });
    }
    return menu;
}

// The lift is copied into the lambda, while the button and the menu are captured as pointers; both
// are widgets that outlast this call.
void CodeButtons::AttachMenu(QPushButton* button, const editor::CodeButton& code) {
    button->setToolTip(FromUtf8(code.hint));
    QMenu* menu = BuildMenu(code.menu);
    const auto open = [this, button, menu, lift = code.menuLift] {
        // From the keyboard the menu opens under its button, with its first item chosen.
        if (button->hasFocus()) {
            // value(0) gives null for an empty menu instead of failing.
            QAction* first = menu->actions().value(0);
            menu->popup(button->mapToGlobal(QPoint(0, button->height())), first);
            menu->setActiveAction(first);
            return;
        }
        // popup returns at once, so the grid receives the focus while the menu is open. A lift of
        // 20 would open it 20 pixels above the pointer.
        menu->popup(QCursor::pos() - QPoint(0, lift));
        handlers_.focusGrid();
    };
    connect(button, &QPushButton::clicked, this, open);
    // The custom policy makes Qt emit the request signal for a right-click instead of handling it;
    // the same lambda then opens the menu.
    if (code.opensOnRightClick) {
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QPushButton::customContextMenuRequested, this, open);
    }
}

// Sets only the two labels. The captions and hints that depend on the amount are updated by the
// slider's lambda.
void CodeButtons::ShowAmount(const QString& delayText, const QString& mouseDeltaText) {
    delayLabel_->setText(delayText);
    mouseDeltaLabel_->setText(mouseDeltaText);
}

} // namespace keyloom::editor::forms
