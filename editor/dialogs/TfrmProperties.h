#pragma once

#include "editor/tools/PropertiesModel.h"

#include <QDialog>

#include <functional>

class QAbstractButton;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace keyloom::editor::dialogs {

class ClickableLabel;

// The Keypad Properties dialog: the six global parameters of the open definition. Made once and
// reused; every showing reloads what it shows.
class TfrmProperties : public QDialog {
    Q_OBJECT
public:
    // setModified: sets the editor's modified flag; called when OK stores values.
    TfrmProperties(definition::KeypadDefinition& definition, std::function<void()> setModified,
                   QWidget* parent = nullptr);

    // What the controls show now.
    tools::PropertiesShown ShownValues() const;
    const tools::PropertiesModel& model() const { return model_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void SomethingChanged();
    void rbDevTypeClick(QAbstractButton* button);
    void lbKbmClick();
    void btnOkClick();

    QGroupBox* MakeLedGroup(const char* name, const QString& caption, QListWidget*& list);

    definition::KeypadDefinition& definition_;
    std::function<void()> setModified_;
    tools::PropertiesModel model_;

    QSpinBox* spinRollover;
    QSpinBox* spinCharPacing;
    QListWidget* listboxLed1;
    QListWidget* listboxLed2;
    QListWidget* listboxLed3;
    QGroupBox* gboxLED2;
    QGroupBox* gboxLED3;
    QRadioButton* rbK1;
    QRadioButton* rbK2;
    QRadioButton* rbKbm;
    ClickableLabel* lbKbm;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};

} // namespace keyloom::editor::dialogs
