/*
 * Lets the user edit a definition's global parameters and host layout, with the controls holding
 * the edits until OK. Each showing hands the definition to the model, which passes back the values
 * to display through a callback. While the dialog is open, the handlers tell the model of changes
 * and of the device type chosen. OK collects the controls into one PropertiesShown and has the
 * model store it in the definition; Cancel closes without storing, and the next showing overwrites
 * the abandoned edits.
 */
#include "editor/dialogs/PropertiesDialog.h"

#include "editor/dialogs/ClickableLabel.h"
#include "platform/WidgetNaming.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace keyloom::editor::dialogs {

using platform::FromUtf8;
using platform::Named;

namespace {

QString Text(std::string_view text) {
    return FromUtf8(text);
}

// The group's caption serves as its accessible name as well.
QGroupBox* Group(const tools::NamedText& text) {
    return Named(new QGroupBox(Text(text.text)), Text(text.name), Text(text.text));
}

QSpinBox* Spin(const tools::NamedText& text, int min, int max, int step) {
    auto* spin = Named(new QSpinBox, Text(text.name), Text(text.text));
    // The range also binds setValue: a number outside it is brought to the nearest end.
    spin->setRange(min, max);
    spin->setSingleStep(step);
    spin->setMinimumWidth(80);
    return spin;
}

// A control under its question, in its group.
QGroupBox* SpinGroup(const tools::SpinGroupText& text, QWidget* spin) {
    auto* group = Group(text.group);
    // The layout makes the group the parent of the label and the control, which were created
    // without one. Since the control is a plain QWidget, the host layout's combo box can use this
    // helper too.
    auto* layout = new QVBoxLayout(group);
    auto* label = new QLabel(Text(text.question));
    label->setWordWrap(true);
    label->setBuddy(spin);
    layout->addWidget(label);
    layout->addWidget(spin, 0, Qt::AlignLeft);
    layout->addStretch();
    return group;
}

} // namespace

// The window flags leave a title bar without a close button, so the ways out are OK, Cancel and
// Escape. The definition is kept by reference and written in place, so it must outlive the dialog.
PropertiesDialog::PropertiesDialog(definition::KeypadDefinition& definition,
                                   std::function<void()> setModified, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), definition_(definition),
      setModified_(std::move(setModified)) {
    setObjectName(Text(tools::kPropertiesName));
    setWindowTitle(Text(tools::kPropertiesTitle));
    setAccessibleName(Text(tools::kPropertiesTitle));
    setFixedSize(618, 520);
    setModal(true);

    rolloverSpin_ =
        Spin(tools::kRolloverGroup.spin, tools::kRolloverMin, tools::kRolloverMax, tools::kRolloverStep);
    charPacingSpin_ =
        Spin(tools::kPacingGroup.spin, tools::kPacingMin, tools::kPacingMax, tools::kPacingStep);
    auto* gboxRollover = SpinGroup(tools::kRolloverGroup, rolloverSpin_);
    auto* gboxCharPacing = SpinGroup(tools::kPacingGroup, charPacingSpin_);

    // MakeLedGroup also sets the list pointer passed to it, so these calls must come before the
    // lists are connected below. The first group needs no member because its enabled state is not
    // changed later.
    auto* gboxLED1 = MakeLedGroup(tools::kLedGroups[0], led1List_);
    led2Group_ = MakeLedGroup(tools::kLedGroups[1], led2List_);
    led3Group_ = MakeLedGroup(tools::kLedGroups[2], led3List_);
    auto* note =
        Named(new QLabel(Text(tools::kLedNote.text)), Text(tools::kLedNote.name), Text(tools::kLedNote.text));
    QFont italic = note->font();
    italic.setItalic(true);
    note->setFont(italic);

    auto* gboxDevType = Group(tools::kDeviceTypeGroup);
    // The loop fills one slot for each entry of kDeviceTypeButtons, so the table must have exactly
    // three, in the order of the three members assigned afterwards.
    QRadioButton* radios[3];
    auto* devTypes = new QButtonGroup(this);
    for (std::size_t i = 0; i < tools::kDeviceTypeButtons.size(); ++i) {
        const tools::DeviceTypeButtonText& text = tools::kDeviceTypeButtons[i];
        radios[i] = Named(new QRadioButton(Text(text.button.text)), Text(text.button.name),
                          Text(text.accessibleName));
        // Tag carries the device type as a number; loading, reading and clicking go by it and not
        // by the button's position.
        radios[i]->setProperty("Tag", static_cast<int>(text.deviceType));
        devTypes->addButton(radios[i]);
    }
    keyboard1Radio_ = radios[0];
    keyboard2Radio_ = radios[1];
    keyboardMouseRadio_ = radios[2];
    keyboardMouseLabel_ = Named(new ClickableLabel(Text(tools::kKeyboardMouseLabel.text)),
                                Text(tools::kKeyboardMouseLabel.name), Text(tools::kKeyboardMouseLabel.text));
    keyboardMouseLabel_->setProperty("Tag", static_cast<int>(tools::kMultimediaKeyboardMouse));
    keyboardMouseLabel_->setCursor(Qt::PointingHandCursor);
    // "Mouse" continues the third button's caption on the line below, under its text.
    keyboardMouseLabel_->setIndent(keyboardMouseRadio_->sizeHint().height());
    auto* devLayout = new QVBoxLayout(gboxDevType);
    devLayout->setSpacing(2);
    devLayout->addWidget(keyboard1Radio_);
    devLayout->addWidget(keyboard2Radio_);
    devLayout->addWidget(keyboardMouseRadio_);
    devLayout->addWidget(keyboardMouseLabel_);
    devLayout->addStretch();

    // The layout of the computer the keypad is for: the same for every key, so it is chosen here.
    hostLayoutCombo_ = Named(new QComboBox, Text(tools::kHostLayoutGroup.spin.name),
                             Text(tools::kHostLayoutGroup.spin.text));
    hostLayoutCombo_->setMaxVisibleItems(16);
    hostLayoutCombo_->setMinimumWidth(300);
    auto* gboxHostLayout = SpinGroup(tools::kHostLayoutGroup, hostLayoutCombo_);

    okButton_ = Named(new QPushButton(Text(tools::kPropertiesOk.text)), Text(tools::kPropertiesOk.name),
                      Text(tools::kPropertiesOk.text));
    cancelButton_ = Named(new QPushButton(Text(tools::kPropertiesCancel.text)),
                          Text(tools::kPropertiesCancel.name), Text(tools::kPropertiesCancel.text));
    // Enter presses OK while no other button has the focus.
    okButton_->setDefault(true);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(14, 14, 14, 14);
    grid->setHorizontalSpacing(12);
    grid->addWidget(gboxRollover, 0, 0);
    grid->addWidget(gboxCharPacing, 0, 1);
    grid->addWidget(gboxDevType, 0, 2);
    grid->addWidget(gboxLED1, 1, 0);
    grid->addWidget(led2Group_, 1, 1);
    grid->addWidget(led3Group_, 1, 2);
    grid->addWidget(note, 2, 0, 1, 3);
    grid->addWidget(gboxHostLayout, 3, 0, 1, 2);
    grid->addLayout(buttons, 3, 2, Qt::AlignRight | Qt::AlignBottom);
    // The row of LED lists takes the height left over in the fixed 520 pixels; the other rows keep
    // to what they need.
    grid->setRowStretch(1, 1);
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);

    // Connected only now, so that setting ranges and adding items above does not count as a
    // change. The host layout box has no such connection: ApplyHostLayout reports on its own
    // whether that value changed.
    connect(rolloverSpin_, &QSpinBox::valueChanged, this, &PropertiesDialog::onSomethingChanged);
    connect(charPacingSpin_, &QSpinBox::valueChanged, this, &PropertiesDialog::onSomethingChanged);
    for (auto* list : {led1List_, led2List_, led3List_})
        connect(list, &QListWidget::currentRowChanged, this, &PropertiesDialog::onSomethingChanged);
    connect(devTypes, &QButtonGroup::buttonClicked, this, &PropertiesDialog::onDeviceTypeClicked);
    connect(keyboardMouseLabel_, &ClickableLabel::clicked, this,
            &PropertiesDialog::onKeyboardMouseLabelClicked);
    connect(okButton_, &QPushButton::clicked, this, &PropertiesDialog::onOkClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns the group and hands its list back through the reference. The rows follow the order of
// kLedFunctionNames, so a row number is the position of a function in that table, and the values
// loaded and stored rely on this.
QGroupBox* PropertiesDialog::MakeLedGroup(const tools::LedGroupText& text, QListWidget*& list) {
    auto* group = Group(text.group);
    list = Named(new QListWidget, Text(text.listName), Text(text.group.text));
    for (auto item : tools::kLedFunctionNames)
        list->addItem(FromUtf8(item));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(list);
    return group;
}

// The controls are filled before the base class handles the event, so the old values are gone by
// the time it runs.
void PropertiesDialog::showEvent(QShowEvent* event) {
    onShown();
    QDialog::showEvent(event);
}

void PropertiesDialog::onShown() {
    // The controls are filled inside the callback, within the model's Show. Setting a value that
    // differs from the old one fires the change signals, so onSomethingChanged runs during loading
    // as well as on the user's edits.
    model_.Show(definition_.globals, definition_.Number_Of_Keys, definition_.Host_Keyboard_Layout,
                [this](const tools::PropertiesShown& shown) {
                    rolloverSpin_->setValue(shown.rollover);
                    charPacingSpin_->setValue(shown.charPacingMs);
                    QListWidget* lists[] = {led1List_, led2List_, led3List_};
                    for (int i = 0; i < 3; ++i)
                        lists[i]->setCurrentRow(shown.ledItems[static_cast<std::size_t>(i)]);
                    // The enabled state of these two groups is set only on loading; the click
                    // handlers leave it alone.
                    led2Group_->setEnabled(shown.led2And3Enabled);
                    led3Group_->setEnabled(shown.led2And3Enabled);
                    for (auto* button : {keyboard1Radio_, keyboard2Radio_, keyboardMouseRadio_})
                        if (button->property("Tag").toInt() == shown.deviceButton) button->setChecked(true);
                    // The choices are taken from the model anew at each showing. The index comes
                    // last because it can only select an item that is already in the box.
                    hostLayoutCombo_->clear();
                    for (const tools::LayoutChoice& choice : model_.layoutChoices())
                        hostLayoutCombo_->addItem(FromUtf8(choice.text));
                    hostLayoutCombo_->setCurrentIndex(shown.hostLayout);
                });
    // Tab enters the group on its checked button (on the first while none is), as the arrow keys leave
    // it once they move.
    QRadioButton* entry = keyboard1Radio_;
    for (auto* button : {keyboard1Radio_, keyboard2Radio_, keyboardMouseRadio_})
        if (button->isChecked()) entry = button;
    // StrongFocus accepts Tab and clicks, ClickFocus only clicks, which makes the group a single
    // tab stop. With the second button checked, Tab lands on it and passes over the first and
    // third.
    for (auto* button : {keyboard1Radio_, keyboard2Radio_, keyboardMouseRadio_})
        button->setFocusPolicy(button == entry ? Qt::StrongFocus : Qt::ClickFocus);
    // The dialog is reused, so without this it could open on the control that had the focus when
    // it was last closed.
    rolloverSpin_->setFocus();
}

// Reads back the same fields that onShown fills. A list or combo box with nothing selected gives
// -1, a disabled LED list still gives its row, and with no button checked deviceButton keeps its
// initial value.
tools::PropertiesShown PropertiesDialog::ShownValues() const {
    tools::PropertiesShown shown;
    shown.rollover = rolloverSpin_->value();
    shown.charPacingMs = charPacingSpin_->value();
    shown.ledItems = {led1List_->currentRow(), led2List_->currentRow(), led3List_->currentRow()};
    for (auto* button : {keyboard1Radio_, keyboard2Radio_, keyboardMouseRadio_})
        if (button->isChecked()) shown.deviceButton = button->property("Tag").toInt();
    shown.led2And3Enabled = led2Group_->isEnabled();
    shown.hostLayout = hostLayoutCombo_->currentIndex();
    return shown;
}

void PropertiesDialog::onSomethingChanged() {
    model_.MarkChanged();
}

void PropertiesDialog::onDeviceTypeClicked(QAbstractButton* button) {
    model_.SelectDeviceType(button->property("Tag").toInt());
}

// The label acts as part of the third button. setChecked does not raise the group's buttonClicked
// signal, so onDeviceTypeClicked will not run and the model has to be told here.
void PropertiesDialog::onKeyboardMouseLabelClicked() {
    keyboardMouseRadio_->setChecked(true);
    model_.ChooseKeyboardMouse();
}

void PropertiesDialog::onOkClicked() {
    const tools::PropertiesShown shown = ShownValues();
    const bool changed = model_.Apply(shown, definition_.globals);
    // Kept as a statement of its own: joined to the first call with ||, it would be skipped
    // whenever the globals had changed, and the layout would not be stored.
    const bool layoutChanged = model_.ApplyHostLayout(shown, definition_.Host_Keyboard_Layout);
    // An empty std::function throws when called, hence the test. With nothing changed the modified
    // flag is left alone, but the dialog still closes as accepted.
    if ((changed || layoutChanged) && setModified_) setModified_();
    accept();
}

} // namespace keyloom::editor::dialogs
