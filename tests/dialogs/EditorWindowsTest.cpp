// The three windows opened from the editor's own buttons, with the editor's controller behind them.
#include "editor/dialogs/EditorWindows.h"
#include "editor/dialogs/AboutDialog.h"
#include "editor/dialogs/PropertiesDialog.h"
#include "editor/dialogs/ShortcutWizard.h"
#include "editor/forms/EditorWindow.h"
#include "tests/dialogs/ShortcutFakes.h"
#include "tests/editor/MainWindowFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace keyloom;
using namespace keyloom::editor;

// Drives the real dialogs through the editor's form. Since exec blocks until a dialog closes, the
// tests hand their clicks to WhileModal, which runs them from inside the dialog's own event loop.
class EditorWindowsTest : public editor::test::MainWindowFixture {
    Q_OBJECT

private:
    // Runs the action once the modal window it opens is up; returns that window's object name.
    QString WhileModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inside) {
        QString seen;
        // The timer is set before the window opens and fires once the modal window's event loop
        // runs, while open() is still waiting. The action must close the window, or open() does
        // not return. Capturing locals by reference works because they live until then.
        QTimer::singleShot(0, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // With no modal window the name stays empty, so the caller's comparison of names
            // fails.
            if (!modal) return;
            seen = modal->objectName();
            inside(modal);
        });
        open();
        return seen;
    }
    void Click(const char* toolButton) { form->findChild<QToolButton*>(toolButton)->click(); }
    // Type Text... from the More menu, with the phrase typed and OK pressed.
    void TypeText(const QString& phrase) {
        const QString opened = WhileModal([&] { form->findChild<QAction*>("miTypeText")->trigger(); },
                                          [&](QWidget* modal) {
                                              // The phrase has to be in place before OK, which
                                              // closes the dialog and enters it into the key.
                                              modal->findChild<QLineEdit*>("edPhrase")->setText(phrase);
                                              modal->findChild<QPushButton*>("btnOk")->click();
                                          });
        QCOMPARE(opened, QString("dlgTypeText"));
    }
    std::vector<std::uint8_t> LevelOne() const {
        const definition::KeyRecord& key = form->controller().definition().keys[0];
        // Copies just the bytes in use, as counted by Length(1), because the code array may be
        // longer than the macro.
        return {key.Level_1_Codes.begin(), key.Level_1_Codes.begin() + key.Length(1)};
    }

    ModalWindows* Windows() override {
        // Must run before Started, which uses this pointer. The windows are built first and get
        // the controller and form later through Attach.
        windows = std::make_unique<dialogs::EditorWindows>(&writer);
        return windows.get();
    }
    void Started() override { windows->Attach(form->controller(), form.get()); }

    // Declared ahead of the windows that hold its address, so it is destroyed after them.
    tools::testkit::RecordingWriter writer;
    std::unique_ptr<dialogs::EditorWindows> windows;

private slots:
    // Qt Test calls init before and cleanup after each test slot, so every test gets a fresh
    // set-up from the fixture.
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    // Follows one change along its whole path: from the spin box into the definition, then to the
    // controller's modified flag and on to the label in the main window.
    void propertiesChangeTheDefinitionAndShowModified() {
        const QString opened = WhileModal([&] { Click("btnProperties"); },
                                          [](QWidget* modal) {
                                              modal->findChild<QSpinBox*>("spinRollover")->setValue(9);
                                              modal->findChild<QPushButton*>("btnOk")->click();
                                          });
        QCOMPARE(opened, QString("TfrmProperties"));
        QCOMPARE(form->controller().definition().globals.Key_Roll_Over, 9);
        QVERIFY(form->controller().modified());
        QCOMPARE(form->findChild<QLabel*>("lblModified")->text(), QString("Modified"));
    }

    // Makes the same edit as the test before but cancels it. The value stays at 2, which shows
    // that the dialog does not write to the definition while the user is still editing.
    void propertiesCancelledLeaveTheEditorUnmodified() {
        WhileModal([&] { Click("btnProperties"); },
                   [](QWidget* modal) {
                       modal->findChild<QSpinBox*>("spinRollover")->setValue(9);
                       modal->findChild<QPushButton*>("btnCancel")->click();
                   });
        QCOMPARE(form->controller().definition().globals.Key_Roll_Over, 2);
        QVERIFY(!form->controller().modified());
        QCOMPARE(form->findChild<QLabel*>("lblModified")->text(), QString());
    }

    // A user on a German computer chooses its layout once; Type Text then types for it, and the preview
    // shows what that computer receives. Keeping the US layout enters the bytes it always did.
    void typeTextForTheLayoutChosenInProperties() {
        auto* preview = form->findChild<QPlainTextEdit*>("memoPreviewText");
        TypeText("Hi!");
        QCOMPARE(LevelOne(),
                 (std::vector<std::uint8_t>{0x12, 0x33, 0xF0, 0x12, 0x43, 0x12, 0x16, 0xF0, 0x12}));
        QCOMPARE(preview->toPlainText(), QString("Hi!"));
        // Empties level 1 again, so the later preview holds the second phrase alone.
        form->controller().macro().keyOptions.EraseAll(1);

        WhileModal([&] { Click("btnProperties"); },
                   [](QWidget* modal) {
                       auto* combo = modal->findChild<QComboBox*>("comboHostLayout");
                       // Looks the layout up by its visible name, so the test does not depend on
                       // its position in the list.
                       combo->setCurrentIndex(combo->findText("German"));
                       modal->findChild<QPushButton*>("btnOk")->click();
                   });
        // The definition stores the short code, while the user sees the name "German".
        QCOMPARE(form->controller().definition().Host_Keyboard_Layout, std::string("de"));
        QVERIFY(form->controller().modified());
        // German keyboards have Y and Z swapped, so the key named for its US position now shows Z.
        QCOMPARE(form->findChild<QPushButton*>("keyY")->text(), QString("Z"));
        QCOMPARE(form->findChild<QLabel*>("lblPreviewHeader")->text(),
                 QString("Key 1, Level 1 with the German layout"));
        TypeText("Grüße, Yvonne! €5 @home");
        // The phrase mixes umlauts, a Y and two signs typed with AltGr on a German keyboard. It
        // comes back unchanged only if typing and preview use the same layout.
        QCOMPARE(preview->toPlainText(), QString("Grüße, Yvonne! €5 @home"));
        QVERIFY(form->findChild<QPlainTextEdit*>("memoPreviewWarnings")->toPlainText().contains("AltGr"));
    }

    // The file chooser's answer is set up in advance and the writer records the shortcut instead
    // of saving it, so the whole wizard runs without a user and leaves no link behind.
    void shortcutWizardUsesTheEditorsFolders() {
        const auto& controller = form->controller();
        fake->files = {controller.macroFolder() / "DefaultRK24.ckd"};
        const QString opened = WhileModal([&] { Click("btnShortcut"); },
                                          [](QWidget* modal) {
                                              modal->findChild<QPushButton*>("btnChooseShortcutCKD")->click();
                                              modal->findChild<QPushButton*>("btnCreate")->click();
                                          });
        QCOMPARE(opened, QString("TfrmShortcut"));
        QCOMPARE(fake->lastDialog.initialFolder, controller.macroFolder());
        QCOMPARE(fake->lastDialog.name, std::string("OpenDialog1"));
        QCOMPARE(writer.saved.size(), std::size_t{1});
        // The shortcut starts the Keyferry program; the chosen .ckd file gives the link its name.
        QCOMPARE(writer.saved[0].target, controller.programFolders().programFolder / "Keyferry");
        QCOMPARE(writer.saved[0].linkFile.filename().string(), std::string("DefaultRK24.lnk"));
    }

    void aboutShowsTheDataFolder() {
        QString memo;
        const QString opened = WhileModal([&] { form->controller().About(); },
                                          [&](QWidget* modal) {
                                              // The text is copied while the dialog is open, since
                                              // its widgets may be gone once About returns.
                                              memo =
                                                  modal->findChild<QPlainTextEdit*>("Memo1")->toPlainText();
                                              modal->findChild<QPushButton*>("Button1")->click();
                                          });
        QCOMPARE(opened, QString("TfrmAbout"));
        QCOMPARE(memo,
                 "Documents Area:\n" + QString::fromStdString(form->controller().dataFolder().string()));
    }
};

QTEST_MAIN(EditorWindowsTest)
#include "EditorWindowsTest.moc"
