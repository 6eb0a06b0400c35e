#pragma once

#include "editor/tools/PropertiesModel.h"

#include <QDialog>

#include <functional>

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace keyloom::editor::dialogs {

class ClickableLabel;

// The Keypad Properties dialog: the six global parameters of the open definition. Made once and
// reused; every showing reloads what it shows.
class PropertiesDialog : public QDialog {
    Q_OBJECT
public:
    // setModified: sets the editor's modified flag; called when OK stores values.
    PropertiesDialog(definition::KeypadDefinition& definition, std::function<void()> setModified,
                     QWidget* parent = nullptr);

    // What the controls show now.
    tools::PropertiesShown ShownValues() const;
    const tools::PropertiesModel& model() const { return model_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onShown();
    void onSomethingChanged();
    void onDeviceTypeClicked(QAbstractButton* button);
    void onKeyboardMouseLabelClicked();
    void onOkClicked();

    QGroupBox* MakeLedGroup(const tools::LedGroupText& text, QListWidget*& list);

    definition::KeypadDefinition& definition_;
    std::function<void()> setModified_;
    tools::PropertiesModel model_;

    QSpinBox* rolloverSpin_;
    QSpinBox* charPacingSpin_;
    QListWidget* led1List_;
    QListWidget* led2List_;
    QListWidget* led3List_;
    QGroupBox* led2Group_;
    QGroupBox* led3Group_;
    QRadioButton* keyboard1Radio_;
    QRadioButton* keyboard2Radio_;
    QRadioButton* keyboardMouseRadio_;
    ClickableLabel* keyboardMouseLabel_;
    QComboBox* hostLayoutCombo_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};

} // namespace keyloom::editor::dialogs
