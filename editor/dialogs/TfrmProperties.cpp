/*
 * Shows the keypad's global settings in fixed groups of controls and writes them back when OK is
 * pressed. The constructor builds the controls once. Each showing then runs FormShow, where model_
 * turns the open definition's globals into a PropertiesShown and the lambda spreads it over the
 * controls. User changes go to model_ as notifications without values; the values are collected by
 * ShownValues when OK is clicked, and model_ decides whether the definition changes. The number in
 * a radio button's "Tag" property links it to a device type in both directions.
 */
#include "editor/dialogs/TfrmProperties.h"

#include "editor/dialogs/ClickableLabel.h"
#include "editor/dialogs/WidgetNaming.h"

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

namespace {

// The caption doubles as the accessible name. The group has no parent yet; the dialog's grid
// layout takes it over later.
QGroupBox* Group(const char* name, const QString& caption) {
    return Named(new QGroupBox(caption), name, caption);
}

// A spin box under its question, in its group.
QGroupBox* SpinGroup(const char* groupName, const QString& caption, const QString& question, QSpinBox* spin) {
    // The layout installed on the group makes the label and the spin box children of the group, so
    // a spin box created without a parent gets its owner here.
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

// The range is set before any value is loaded, and QSpinBox clamps to it, so ShownValues cannot
// read a number outside min to max.
QSpinBox* Spin(const char* name, const QString& accessibleName, int min, int max, int step) {
    auto* spin = Named(new QSpinBox, name, accessibleName);
    spin->setRange(min, max);
    spin->setSingleStep(step);
    spin->setMinimumWidth(80);
    return spin;
}

} // namespace

// Keeps a reference to the definition, which must outlive the dialog. Controls are created and
// filled first and connected last, so the changes made while building do not reach model_.
TfrmProperties::TfrmProperties(definition::KeypadDefinition& definition, std::function<void()> setModified,
                               QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), definition_(definition),
      setModified_(std::move(setModified)) {
    setObjectName("TfrmProperties");
    setWindowTitle("Keypad Properties");
    setAccessibleName("Keypad Properties");
    setFixedSize(618, 440);
    setModal(true);

    spinRollover =
        Spin("spinRollover", "Key Rollover", tools::kRolloverMin, tools::kRolloverMax, tools::kRolloverStep);
    spinCharPacing = Spin("spinCharPacing", "Character Pacing in milliseconds", tools::kPacingMin,
                          tools::kPacingMax, tools::kPacingStep);
    auto* gboxRollover = SpinGroup("gboxRollover", "Key Rollover",
                                   "How many keys can be pressed down simultaneously?", spinRollover);
    auto* gboxCharPacing = SpinGroup("gboxCharPacing", "Character Pacing",
                                     "Time between characters in miiliseconds:", spinCharPacing);

    auto* gboxLED1 = MakeLedGroup("gboxLED1", "LED 1 Mode", listboxLed1);
    // These two groups are members because FormShow enables or disables them for each definition;
    // the group of LED 1 stays enabled and needs no pointer.
    gboxLED2 = MakeLedGroup("gboxLED2", "LED 2 Mode*", listboxLed2);
    gboxLED3 = MakeLedGroup("gboxLED3", "LED 3 Mode*", listboxLed3);
    auto* note = Named(new QLabel("*LED2 and LED3 are a RK48 Option"), "lblLedNote",
                       "*LED2 and LED3 are a RK48 Option");
    QFont italic = note->font();
    italic.setItalic(true);
    note->setFont(italic);

    auto* gboxDevType = Group("gboxDevType", "USB Device Type");
    rbK1 = Named(new QRadioButton("Basic Keyboard"), "rbK1", "Basic Keyboard");
    rbK2 = Named(new QRadioButton("Multimedia Keyboard"), "rbK2", "Multimedia Keyboard");
    rbKbm = Named(new QRadioButton("Multimedia Keyboard-"), "rbKbm", "Multimedia Keyboard-Mouse");
    lbKbm = Named(new ClickableLabel("Mouse"), "lbKbm", "Mouse");
    // The group gives the three buttons one buttonClicked signal, which fires for user clicks but
    // not for setChecked. FormShow can therefore check a button without running rbDevTypeClick.
    auto* devTypes = new QButtonGroup(this);
    const std::pair<QRadioButton*, int> tags[] = {{rbK1, tools::kBasicKeyboard},
                                                  {rbK2, tools::kMultimediaKeyboard},
                                                  {rbKbm, tools::kMultimediaKeyboardMouse}};
    for (const auto& [button, tag] : tags) {
        // The tag is what FormShow compares with deviceButton and what ShownValues returns, so
        // each button needs its own value.
        button->setProperty("Tag", tag);
        devTypes->addButton(button);
    }
    lbKbm->setProperty("Tag", tools::kMultimediaKeyboardMouse);
    lbKbm->setCursor(Qt::PointingHandCursor);
    // "Mouse" continues the third button's caption on the line below, under its text.
    lbKbm->setIndent(rbKbm->sizeHint().height());
    auto* devLayout = new QVBoxLayout(gboxDevType);
    devLayout->setSpacing(2);
    devLayout->addWidget(rbK1);
    devLayout->addWidget(rbK2);
    devLayout->addWidget(rbKbm);
    devLayout->addWidget(lbKbm);
    devLayout->addStretch();

    btnOk = Named(new QPushButton("OK"), "btnOk", "OK");
    btnCancel = Named(new QPushButton("Cancel"), "btnCancel", "Cancel");
    btnOk->setDefault(true);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    // Row 0 holds the two spin groups and the device type, row 1 the LED lists, row 2 the note
    // across all three columns, and row 3 the buttons under the last column. Only row 1 stretches,
    // so spare height goes to the lists.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(14, 14, 14, 14);
    grid->setHorizontalSpacing(12);
    grid->addWidget(gboxRollover, 0, 0);
    grid->addWidget(gboxCharPacing, 0, 1);
    grid->addWidget(gboxDevType, 0, 2);
    grid->addWidget(gboxLED1, 1, 0);
    grid->addWidget(gboxLED2, 1, 1);
    grid->addWidget(gboxLED3, 1, 2);
    grid->addWidget(note, 2, 0, 1, 3);
    grid->addLayout(buttons, 3, 2, Qt::AlignRight | Qt::AlignBottom);
    grid->setRowStretch(1, 1);
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);

    connect(spinRollover, &QSpinBox::valueChanged, this, &TfrmProperties::SomethingChanged);
    connect(spinCharPacing, &QSpinBox::valueChanged, this, &TfrmProperties::SomethingChanged);
    for (auto* list : {listboxLed1, listboxLed2, listboxLed3})
        connect(list, &QListWidget::currentRowChanged, this, &TfrmProperties::SomethingChanged);
    connect(devTypes, &QButtonGroup::buttonClicked, this, &TfrmProperties::rbDevTypeClick);
    connect(lbKbm, &ClickableLabel::clicked, this, &TfrmProperties::lbKbmClick);
    connect(btnOk, &QPushButton::clicked, this, &TfrmProperties::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns the group and hands the new list back through the reference, which lets the constructor
// fill its member pointers.
QGroupBox* TfrmProperties::MakeLedGroup(const char* name, const QString& caption, QListWidget*& list) {
    auto* group = Group(name, caption);
    // The digit is the fifth character of the caption: "LED 2 Mode*" has '2' at index 4 and gives
    // "listboxLed2". A caption must keep its digit in that place.
    const QString listName = QString("listboxLed") + caption.at(4);
    list = Named(new QListWidget, listName.toLatin1().constData(), caption);
    // Items are added in table order, so a row number is also the index into kLedFunctionNames;
    // ledItems relies on that.
    for (auto item : tools::kLedFunctionNames)
        list->addItem(FromUtf8(item));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(list);
    return group;
}

void TfrmProperties::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// Reloads every control, so edits abandoned with Cancel are gone at the next showing. The setters
// below emit their change signals when a value differs, so SomethingChanged also runs during
// loading.
void TfrmProperties::FormShow() {
    model_.FormShow(definition_.globals, definition_.Number_Of_Keys,
                    [this](const tools::PropertiesShown& shown) {
                        spinRollover->setValue(shown.rollover);
                        spinCharPacing->setValue(shown.charPacingMs);
                        QListWidget* lists[] = {listboxLed1, listboxLed2, listboxLed3};
                        for (int i = 0; i < 3; ++i)
                            lists[i]->setCurrentRow(shown.ledItems[static_cast<std::size_t>(i)]);
                        gboxLED2->setEnabled(shown.led2And3Enabled);
                        gboxLED3->setEnabled(shown.led2And3Enabled);
                        for (auto* button : {rbK1, rbK2, rbKbm})
                            if (button->property("Tag").toInt() == shown.deviceButton)
                                button->setChecked(true);
                    });
    // The dialog is reused, so without this the focus would stay on the control used last time.
    spinRollover->setFocus();
}

// The reverse of the lambda in FormShow. A list without a current row gives -1, and if no radio
// button is checked, deviceButton keeps the default of PropertiesShown.
tools::PropertiesShown TfrmProperties::ShownValues() const {
    tools::PropertiesShown shown;
    shown.rollover = spinRollover->value();
    shown.charPacingMs = spinCharPacing->value();
    shown.ledItems = {listboxLed1->currentRow(), listboxLed2->currentRow(), listboxLed3->currentRow()};
    for (auto* button : {rbK1, rbK2, rbKbm})
        if (button->isChecked()) shown.deviceButton = button->property("Tag").toInt();
    shown.led2And3Enabled = gboxLED2->isEnabled();
    return shown;
}

void TfrmProperties::SomethingChanged() {
    model_.SomethingChanged();
}

void TfrmProperties::rbDevTypeClick(QAbstractButton* button) {
    model_.rbDevTypeClick(button->property("Tag").toInt());
}

void TfrmProperties::lbKbmClick() {
    // Checking the button from code emits no buttonClicked, so model_ has to be told separately on
    // the next line.
    rbKbm->setChecked(true);
    model_.lbKbmClick();
}

void TfrmProperties::btnOkClick() {
    // The model call comes first in the condition, so it runs on every OK. The modified flag is
    // set only if it returns true, and an empty setModified_ is skipped because calling it would
    // throw.
    if (model_.btnOkClick(ShownValues(), definition_.globals) && setModified_) setModified_();
    accept();
}

} // namespace keyloom::editor::dialogs
