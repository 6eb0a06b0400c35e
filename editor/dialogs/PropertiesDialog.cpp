#include "editor/dialogs/PropertiesDialog.h"

#include "editor/dialogs/ClickableLabel.h"
#include "platform/WidgetNaming.h"

#include <QButtonGroup>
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

QGroupBox* Group(const char* name, const QString& caption) {
    return Named(new QGroupBox(caption), name, caption);
}

// A spin box under its question, in its group.
QGroupBox* SpinGroup(const char* groupName, const QString& caption, const QString& question, QSpinBox* spin) {
    auto* group = Group(groupName, caption);
    auto* layout = new QVBoxLayout(group);
    auto* label = new QLabel(question);
    label->setWordWrap(true);
    label->setBuddy(spin);
    layout->addWidget(label);
    layout->addWidget(spin, 0, Qt::AlignLeft);
    layout->addStretch();
    return group;
}

QSpinBox* Spin(const char* name, const QString& accessibleName, int min, int max, int step) {
    auto* spin = Named(new QSpinBox, name, accessibleName);
    spin->setRange(min, max);
    spin->setSingleStep(step);
    spin->setMinimumWidth(80);
    return spin;
}

} // namespace

PropertiesDialog::PropertiesDialog(definition::KeypadDefinition& definition,
                                   std::function<void()> setModified, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), definition_(definition),
      setModified_(std::move(setModified)) {
    setObjectName("TfrmProperties");
    setWindowTitle("Keypad Properties");
    setAccessibleName("Keypad Properties");
    setFixedSize(618, 440);
    setModal(true);

    rolloverSpin_ =
        Spin("spinRollover", "Key Rollover", tools::kRolloverMin, tools::kRolloverMax, tools::kRolloverStep);
    charPacingSpin_ = Spin("spinCharPacing", "Character Pacing in milliseconds", tools::kPacingMin,
                           tools::kPacingMax, tools::kPacingStep);
    auto* gboxRollover = SpinGroup("gboxRollover", "Key Rollover",
                                   "How many keys can be pressed down simultaneously?", rolloverSpin_);
    auto* gboxCharPacing = SpinGroup("gboxCharPacing", "Character Pacing",
                                     "Time between characters in miiliseconds:", charPacingSpin_);

    auto* gboxLED1 = MakeLedGroup("gboxLED1", "LED 1 Mode", led1List_);
    led2Group_ = MakeLedGroup("gboxLED2", "LED 2 Mode*", led2List_);
    led3Group_ = MakeLedGroup("gboxLED3", "LED 3 Mode*", led3List_);
    auto* note = Named(new QLabel("*LED2 and LED3 are a RK48 Option"), "lblLedNote",
                       "*LED2 and LED3 are a RK48 Option");
    QFont italic = note->font();
    italic.setItalic(true);
    note->setFont(italic);

    auto* gboxDevType = Group("gboxDevType", "USB Device Type");
    keyboard1Radio_ = Named(new QRadioButton("Basic Keyboard"), "rbK1", "Basic Keyboard");
    keyboard2Radio_ = Named(new QRadioButton("Multimedia Keyboard"), "rbK2", "Multimedia Keyboard");
    keyboardMouseRadio_ =
        Named(new QRadioButton("Multimedia Keyboard-"), "rbKbm", "Multimedia Keyboard-Mouse");
    keyboardMouseLabel_ = Named(new ClickableLabel("Mouse"), "lbKbm", "Mouse");
    auto* devTypes = new QButtonGroup(this);
    const std::pair<QRadioButton*, int> tags[] = {{keyboard1Radio_, tools::kBasicKeyboard},
                                                  {keyboard2Radio_, tools::kMultimediaKeyboard},
                                                  {keyboardMouseRadio_, tools::kMultimediaKeyboardMouse}};
    for (const auto& [button, tag] : tags) {
        button->setProperty("Tag", tag);
        devTypes->addButton(button);
    }
    keyboardMouseLabel_->setProperty("Tag", tools::kMultimediaKeyboardMouse);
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

    okButton_ = Named(new QPushButton("OK"), "btnOk", "OK");
    cancelButton_ = Named(new QPushButton("Cancel"), "btnCancel", "Cancel");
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
    grid->addLayout(buttons, 3, 2, Qt::AlignRight | Qt::AlignBottom);
    grid->setRowStretch(1, 1);
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);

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

QGroupBox* PropertiesDialog::MakeLedGroup(const char* name, const QString& caption, QListWidget*& list) {
    auto* group = Group(name, caption);
    const QString listName = QString("listboxLed") + caption.at(4);
    list = Named(new QListWidget, listName.toLatin1().constData(), caption);
    for (auto item : tools::kLedFunctionNames)
        list->addItem(FromUtf8(item));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(list);
    return group;
}

void PropertiesDialog::showEvent(QShowEvent* event) {
    onShown();
    QDialog::showEvent(event);
}

void PropertiesDialog::onShown() {
    model_.Show(definition_.globals, definition_.Number_Of_Keys, [this](const tools::PropertiesShown& shown) {
        rolloverSpin_->setValue(shown.rollover);
        charPacingSpin_->setValue(shown.charPacingMs);
        QListWidget* lists[] = {led1List_, led2List_, led3List_};
        for (int i = 0; i < 3; ++i)
            lists[i]->setCurrentRow(shown.ledItems[static_cast<std::size_t>(i)]);
        led2Group_->setEnabled(shown.led2And3Enabled);
        led3Group_->setEnabled(shown.led2And3Enabled);
        for (auto* button : {keyboard1Radio_, keyboard2Radio_, keyboardMouseRadio_})
            if (button->property("Tag").toInt() == shown.deviceButton) button->setChecked(true);
    });
    rolloverSpin_->setFocus();
}

tools::PropertiesShown PropertiesDialog::ShownValues() const {
    tools::PropertiesShown shown;
    shown.rollover = rolloverSpin_->value();
    shown.charPacingMs = charPacingSpin_->value();
    shown.ledItems = {led1List_->currentRow(), led2List_->currentRow(), led3List_->currentRow()};
    for (auto* button : {keyboard1Radio_, keyboard2Radio_, keyboardMouseRadio_})
        if (button->isChecked()) shown.deviceButton = button->property("Tag").toInt();
    shown.led2And3Enabled = led2Group_->isEnabled();
    return shown;
}

void PropertiesDialog::onSomethingChanged() {
    model_.MarkChanged();
}

void PropertiesDialog::onDeviceTypeClicked(QAbstractButton* button) {
    model_.SelectDeviceType(button->property("Tag").toInt());
}

void PropertiesDialog::onKeyboardMouseLabelClicked() {
    keyboardMouseRadio_->setChecked(true);
    model_.ChooseKeyboardMouse();
}

void PropertiesDialog::onOkClicked() {
    if (model_.Apply(ShownValues(), definition_.globals) && setModified_) setModified_();
    accept();
}

} // namespace keyloom::editor::dialogs
