/*
 * These tests drive the keypad properties dialog through its real controls, found by object name,
 * and check what reaches the keypad definition. Before each test a known definition and a new
 * dialog bound to it are set up. Showing the dialog loads the definition into the controls, OK
 * writes changes back and fires a callback that the tests count, and Cancel drops them. A test
 * that alters the definition therefore does so before showing the dialog, and reads the definition
 * and the count after the button press.
 */
#include "editor/dialogs/PropertiesDialog.h"
#include "editor/dialogs/ClickableLabel.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/editor/FocusFrame.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include <memory>

using keyloom::definition::GlobalParameters;
using keyloom::definition::KeypadDefinition;
using keyloom::editor::dialogs::ClickableLabel;
using keyloom::editor::dialogs::PropertiesDialog;

class PropertiesDialogTest : public QObject {
    Q_OBJECT

private:
    template <typename T> T* Find(const char* name) { return FindControl<T>(dialog.get(), name); }
    void Open() { QVERIFY(ShowAndWait(dialog.get())); }
    // The three LED values differ from one another (3, 5, 6), so a dialog that mixed up two of the
    // lists would fail the comparisons.
    static GlobalParameters Stored() {
        GlobalParameters g;
        g.Key_Roll_Over = 6;
        g.Character_Pacing = 3;
        g.LED_Function = 3;
        g.LED2_Function = 5;
        g.LED3_Function = 6;
        g.USB_Device_Type = 12;
        return g;
    }
    // Reads the definition the dialog was built on, field by field, so a failure names the value
    // that differs. The host layout is not among these six and is checked separately.
    void ExpectStored(const GlobalParameters& g) {
        const auto& s = definition.globals;
        QCOMPARE(s.Key_Roll_Over, g.Key_Roll_Over);
        QCOMPARE(s.Character_Pacing, g.Character_Pacing);
        QCOMPARE(s.LED_Function, g.LED_Function);
        QCOMPARE(s.LED2_Function, g.LED2_Function);
        QCOMPARE(s.LED3_Function, g.LED3_Function);
        QCOMPARE(s.USB_Device_Type, g.USB_Device_Type);
    }

    // Declared before the dialog, so it is destroyed after it. The dialog works on this very
    // object: tests change it after init() and find the results of OK in it.
    KeypadDefinition definition;
    int modifiedCount = 0;
    std::unique_ptr<PropertiesDialog> dialog;

private slots:
    // Qt Test calls init() before every test function, so no test sees the values, the count or
    // the dialog of the one before.
    void init() {
        modifiedCount = 0;
        definition = KeypadDefinition();
        // With 48 keys the groups for LED 2 and 3 are enabled; the test with 24 keys covers the
        // disabled case.
        definition.Number_Of_Keys = 48;
        definition.globals = Stored();
        dialog = std::make_unique<PropertiesDialog>(definition, [this] { ++modifiedCount; });
    }

    void showsTheStoredValues() {
        Open();
        QCOMPARE(dialog->windowTitle(), QString("Keypad Properties"));
        QCOMPARE(dialog->size(), QSize(618, 520));
        QCOMPARE(Find<QSpinBox>("spinRollover")->value(), 6);
        // The box shows milliseconds, two for each stored unit: the stored 3 appears as 6.
        QCOMPARE(Find<QSpinBox>("spinCharPacing")->value(), 6);
        QCOMPARE(Find<QListWidget>("listboxLed1")->currentRow(), 3);
        QCOMPARE(Find<QListWidget>("listboxLed2")->currentRow(), 5);
        QCOMPARE(Find<QListWidget>("listboxLed3")->currentItem()->text(), QString("Scroll Lock"));
        QVERIFY(Find<QRadioButton>("rbKbm")->isChecked());
        QVERIFY(Find<QGroupBox>("gboxLED2")->isEnabled());
        QCOMPARE(Find<QRadioButton>("rbKbm")->accessibleName(), QString("Multimedia Keyboard-Mouse"));
        // Every named widget needs an accessible name. Unnamed ones are skipped, and so are those
        // Qt creates inside its own controls, whose names begin with "qt_".
        for (auto* widget : dialog->findChildren<QWidget*>())
            if (!widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_"))
                QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
    }

    // The layout of the computer the keypad is for, by its description; OK stores a change of it, and
    // only a change.
    void hostLayoutIsChosenByItsDescription() {
        Open();
        auto* combo = Find<QComboBox>("comboHostLayout");
        QCOMPARE(combo->currentText(), QString("English (US)"));
        QCOMPARE(combo->accessibleName(), QString("Keyboard layout of the computer"));
        Find<QPushButton>("btnOk")->click();
        // The box showed English (US) without the definition naming it; OK on that untouched
        // default must not write it.
        QCOMPARE(definition.Host_Keyboard_Layout, std::string());
        QCOMPARE(modifiedCount, 0);

        // The same dialog is shown again, not rebuilt, so the combo pointer fetched above stays
        // valid.
        Open();
        combo->setCurrentIndex(combo->findText("German"));
        Find<QPushButton>("btnOk")->click();
        QCOMPARE(definition.Host_Keyboard_Layout, std::string("de"));
        QCOMPARE(modifiedCount, 1);
        ExpectStored(Stored());
        Open();
        QCOMPARE(combo->currentText(), QString("German"));
        Find<QPushButton>("btnCancel")->click();
    }

    // Tab walks every control once, round to where it began, and Shift+Tab the same way back: the device
    // types are one stop, entered on the checked one whichever it is and whichever way, the layout box
    // among the others; each stop is named for a screen reader.
    void tabWalksEveryControlAndEntersTheDeviceTypesOnTheCheckedOne() {
        for (const auto& [type, name] :
             {std::pair{12, "rbKbm"}, std::pair{3, "rbK1"}, std::pair{11, "rbK2"}}) {
            definition.globals.USB_Device_Type = type;
            Open();
            // Qt reports a focus widget only while one of the application's windows is active, and
            // the key clicks below are sent to that widget.
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
            QWidget* start = Find<QSpinBox>("spinRollover");
            QCOMPARE(QApplication::focusWidget(), start);
            // The starting spin box is left out because both loops stop on reaching it again. The
            // second entry is the button checked for this round's type.
            const QStringList expected{"spinCharPacing", name,          "listboxLed1",
                                       "listboxLed2",    "listboxLed3", "comboHostLayout",
                                       "btnOk",          "btnCancel"};
            QStringList forward, backward;
            // The limit ends the loop if the focus never comes back to the start; a full round
            // takes nine steps, eight stops and the return.
            for (int step = 0; step < 20; ++step) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                if (QApplication::focusWidget() == start) break;
                forward << QApplication::focusWidget()->objectName();
                QVERIFY2(!QApplication::focusWidget()->accessibleName().isEmpty(),
                         qPrintable(forward.last()));
            }
            for (int step = 0; step < 20; ++step) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
                if (QApplication::focusWidget() == start) break;
                // Prepending turns the backward walk into forward order, so both walks compare
                // with the same list.
                backward.prepend(QApplication::focusWidget()->objectName());
            }
            QCOMPARE(forward, expected);
            QCOMPARE(backward, expected);
            // The arrow keys check another type: the group is entered on that one from then on.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // The focus is back on the start here, so two Tabs pass the pacing box and land on the
            // checked device type.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), type == 3 ? Qt::Key_Down : Qt::Key_Up);
            QWidget* checked = QApplication::focusWidget();
            QVERIFY(checked != Find<QRadioButton>(name) && checked->property("checked").toBool());
            // The group is left forwards and re-entered with Shift+Tab, then left backwards and
            // re-entered with Tab; both ways must return to the newly checked button.
            QTest::keyClick(checked, Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), checked);
            QTest::keyClick(checked, Qt::Key_Backtab, Qt::ShiftModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), checked);
            // The layout box shows the focus as the others do.
            int changed = 0;
            QVERIFY2(keyloom::editor::testkit::FocusFrameShows(Find<QComboBox>("comboHostLayout"), start,
                                                               &changed),
                     qPrintable(QString::number(changed)));
            // Discards the type picked with the arrow key and hides the dialog, so the next round
            // loads its own type on showing.
            dialog->reject();
        }
    }

    void okWithoutChangeKeepsEverything() {
        definition.globals.Key_Roll_Over = 40; // shown clamped to 16, yet nothing was changed by the user
        Open();
        Find<QPushButton>("btnOk")->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // Writing back the displayed value would have turned 40 into 16.
        QCOMPARE(definition.globals.Key_Roll_Over, 40);
        QCOMPARE(modifiedCount, 0);
    }

    void changesReachTheDefinitionOnOk() {
        Open();
        auto* rollover = Find<QSpinBox>("spinRollover");
        rollover->setFocus();
        QTest::keyClick(rollover, Qt::Key_Up);
        // One step down from 6 ms must be stored as 2. The stored value is half the milliseconds
        // without remainder, so both 4 and 5 would give it.
        QTest::keyClick(Find<QSpinBox>("spinCharPacing"), Qt::Key_Down);
        Find<QListWidget>("listboxLed2")->setCurrentRow(0);
        QTest::mouseClick(Find<QRadioButton>("rbK1"), Qt::LeftButton);
        Find<QPushButton>("btnOk")->click();
        auto expected = Stored();
        expected.Key_Roll_Over = 7;
        expected.Character_Pacing = 2;
        expected.LED2_Function = 0;
        expected.USB_Device_Type = 3;
        ExpectStored(expected);
        // Four controls were changed, yet one OK reports one modification.
        QCOMPARE(modifiedCount, 1);
    }

    void mouseLabelSelectsTheThirdType() {
        definition.globals.USB_Device_Type = 7; // none of the three: shown as Multimedia Keyboard
        Open();
        QVERIFY(Find<QRadioButton>("rbK2")->isChecked());
        // The label is a widget apart from the radio button, so the click has to be passed on to
        // check the button and count as a change.
        QTest::mouseClick(Find<ClickableLabel>("lbKbm"), Qt::LeftButton);
        QVERIFY(Find<QRadioButton>("rbKbm")->isChecked());
        QVERIFY(dialog->model().changed());
        Find<QPushButton>("btnOk")->click();
        QCOMPARE(definition.globals.USB_Device_Type, 12);
        QCOMPARE(modifiedCount, 1);
    }

    void cancelKeepsEverythingAndTheNextShowingReloads() {
        Open();
        Find<QSpinBox>("spinRollover")->setValue(1);
        QTest::mouseClick(Find<QRadioButton>("rbK2"), Qt::LeftButton);
        Find<QPushButton>("btnCancel")->click();
        QVERIFY(!dialog->isVisible());
        ExpectStored(Stored());
        QCOMPARE(modifiedCount, 0);
        Open();
        // The controls still held the cancelled edits, so these values must have been loaded again
        // from the definition.
        QCOMPARE(Find<QSpinBox>("spinRollover")->value(), 6);
        QVERIFY(Find<QRadioButton>("rbKbm")->isChecked());
        // Reloading moves the spin box from 1 back to 6, and that must not count as a change by
        // the user.
        QVERIFY(!dialog->model().changed());
    }

    void ledGroupsDisabledFor24KeysStillStoreTheirValues() {
        definition.Number_Of_Keys = 24;
        Open();
        QVERIFY(Find<QGroupBox>("gboxLED1")->isEnabled());
        QVERIFY(!Find<QGroupBox>("gboxLED2")->isEnabled());
        QVERIFY(!Find<QGroupBox>("gboxLED3")->isEnabled());
        // OK stores nothing unless something changed, so one edit is needed to make it write all
        // six values, those of the disabled LED groups included.
        Find<QSpinBox>("spinRollover")->setValue(2);
        Find<QPushButton>("btnOk")->click();
        auto expected = Stored();
        expected.Key_Roll_Over = 2;
        ExpectStored(expected);
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc file follows because the
// Q_OBJECT class is defined in this source file and the generated code needs its full definition.
QTEST_MAIN(PropertiesDialogTest)
#include "PropertiesDialogTest.moc"
