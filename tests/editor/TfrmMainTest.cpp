// TfrmMain offscreen: its controls, and that clicks on the tool bar, the model switch and the keypad
// reach the controller.
#include "editor/forms/TfrmMain.h"
#include "tests/editor/MainWindowRig.h"

#include "definition/IniStore.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace keyloom;
using namespace keyloom::editor;
using editor::test::ScriptedPlatform;

// Qt Test runs the private slots as tests, with init before and cleanup after each one and each
// data row, so every run gets its own window, script and folder.
class TfrmMainTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // The order matters: the window is built over the scripted platform, whose folders lie
        // inside the temporary folder.
        dir = std::make_unique<QTemporaryDir>();
        fake = std::make_unique<ScriptedPlatform>();
        form = editor::test::MakeMainWindow(*dir, *fake);
        // Waits until the window is really on screen, as the tests click its controls and ask
        // whether they are visible.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() {
        // Taken down in the reverse order of init: the window goes while its platform still
        // exists, and the folder is removed last, when nothing uses it.
        form.reset();
        fake.reset();
        dir.reset();
    }

    void windowShowsThePartsOfTheFrame() {
        QCOMPARE(form->size(), QSize(897, 693));
        // Equal minimum and maximum sizes make the window's size fixed, which is why it has no
        // maximize button.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(form->windowTitle(), QStringLiteral("Korvell KeyloomRKxx (RK24)"));
        QCOMPARE(Label("lblFilename")->text(), QStringLiteral("Untitled.ckd"));
        // A null QString equals an empty one, so this only asks that no text is shown.
        QCOMPARE(Label("lblModified")->text(), QString());
        QCOMPARE(Label("lblHint")->text(), QStringLiteral("Right-click to set key options."));
        const char* captions[][2] = {{"btnNew", "New"},
                                     {"btnOpen", "Open"},
                                     {"btnSave", "Save"},
                                     {"btnSaveAs", "Save As"},
                                     {"btnProperties", "Properties"},
                                     {"btnDownload", "Download"},
                                     {"btnTest", "Test"},
                                     {"btnHelp", "Help"},
                                     {"btnLabels", "Key Labels"},
                                     {"btnShortcut", "Shortcut"}};
        for (const auto& [name, caption] : captions) {
            auto* button = form->findChild<QToolButton*>(QLatin1String(name));
            // Ends the test with the button's name when it is not found, before the lines below
            // use the pointer.
            QVERIFY2(button, name);
            QCOMPARE(button->text(), QLatin1String(caption));
            QVERIFY(!button->icon().isNull());
        }
        // All 48 key buttons exist from the start, even though the window opens as the 24-key
        // model; switching models shows or hides them rather than creating them.
        for (int key = 1; key <= 48; ++key)
            QVERIFY(form->findChild<QPushButton*>(QStringLiteral("Key%1").arg(key)));
        // Covers every button in the window, including ones whose face has no text, and names the
        // offending one on failure.
        for (QAbstractButton* button : form->findChildren<QAbstractButton*>())
            QVERIFY2(!button->accessibleName().isEmpty(), qPrintable(button->objectName()));
        auto* menu = form->findChild<QMenu*>(QStringLiteral("menuHelp"));
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 2);
        // About has to stay first: helpButtonOpensTheMenu triggers it by its index.
        QCOMPARE(menu->actions()[0]->text(), QStringLiteral("&About..."));
        QCOMPARE(menu->actions()[1]->text(), QStringLiteral("PDF &User Manual"));
    }

    // Each row gives the button to click, the first line expected in the log, and whether the
    // definition is marked modified before the click.
    void toolBarButtonsReachTheController_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<bool>("modified");
        QTest::newRow("Open") << "btnOpen"
                              << "open dialog" << false;
        // The untitled definition has no file yet, so Save asks for one just as Save As does.
        QTest::newRow("Save") << "btnSave"
                              << "save dialog" << false;
        QTest::newRow("SaveAs") << "btnSaveAs"
                                << "save dialog" << false;
        QTest::newRow("Properties") << "btnProperties"
                                    << "properties" << false;
        // The rig creates the program folder but puts nothing in it, so Download and Test end in
        // their "not found" warnings.
        QTest::newRow("Download") << "btnDownload"
                                  << "warn: The Keyferry.exe file download utility was not found." << false;
        QTest::newRow("Test") << "btnTest"
                              << "warn: The Scanscope.exe file download utility was not found." << false;
        QTest::newRow("Labels") << "btnLabels"
                                << "open dialog" << false;
        QTest::newRow("Shortcut") << "btnShortcut"
                                  << "shortcut" << false;
        // New has something to ask only when there are unsaved changes, hence the true in this
        // row.
        QTest::newRow("New") << "btnNew"
                             << "confirm YNC: Do you want to save your changes?" << true;
    }
    void toolBarButtonsReachTheController() {
        QFETCH(QString, button);
        QFETCH(QString, logged);
        QFETCH(bool, modified);
        if (modified) form->controller().SetModified();
        // Scripted before the click, because the click is handled before mouseClick returns and an
        // unscripted dialog or question would throw. Each row gets one cancelled dialog and one
        // Cancel answer; whichever it does not need is left over.
        fake->files.push_back(std::nullopt);
        fake->answers.push_back(editor::Answer::Cancel);
        QTest::mouseClick(form->findChild<QToolButton*>(button), Qt::LeftButton);
        // Has to come first, since front() on an empty vector is undefined.
        QVERIFY(!fake->log.empty());
        QCOMPARE(QString::fromStdString(fake->log.front()), logged);
    }

    void helpButtonOpensTheMenu() {
        // Queued before the click because the open menu holds mouseClick up until it closes; the
        // timer then fires from the menu's own event loop. With the window as its context, the
        // callback is dropped if the window goes first.
        QTimer::singleShot(0, form.get(), [this] {
            auto* menu = form->findChild<QMenu*>(QStringLiteral("menuHelp"));
            if (menu && menu->isVisible()) menu->actions()[0]->trigger();
            // Closes the menu even when About was not triggered, as the click below would
            // otherwise never return.
            if (menu) menu->close();
        });
        QTest::mouseClick(form->findChild<QToolButton*>(QStringLiteral("btnHelp")), Qt::LeftButton);
        QCOMPARE(fake->log, (std::vector<std::string>{"about"}));
    }

    void modelButtonsSwitchTheKeypad() {
        auto* panel1 = form->findChild<QWidget*>(QStringLiteral("KeyPanel1"));
        auto* panel2 = form->findChild<QWidget*>(QStringLiteral("KeyPanel2"));
        auto* led1 = form->findChild<QWidget*>(QStringLiteral("keyLED1"));
        auto* led2 = form->findChild<QWidget*>(QStringLiteral("keyLED2"));
        auto* btn24 = form->findChild<QPushButton*>(QStringLiteral("btn24Keys"));
        auto* btn48 = form->findChild<QPushButton*>(QStringLiteral("btn48Keys"));
        // The start is the 24-key layout; the x positions here and below are the ones
        // MainWindowLayoutTest expects from PlacementFor.
        QCOMPARE(panel1->x(), 88);
        QVERIFY(!panel2->isVisible());
        QVERIFY(btn24->isChecked() && !btn48->isChecked());

        QTest::mouseClick(btn48, Qt::LeftButton);
        QCOMPARE(form->windowTitle(), QStringLiteral("Korvell KeyloomRKxx (RK48)"));
        // Checks that the switch reached the definition and not just the look of the window.
        QCOMPARE(form->controller().definition().Number_Of_Keys, 48);
        QCOMPARE(panel1->x(), 18);
        QVERIFY(panel2->isVisible());
        QCOMPARE(led1->x(), 522);
        QVERIFY(led2->isVisible());
        QVERIFY(btn48->isChecked() && !btn24->isChecked());

        // Switching back has to restore every position and hide the second panel and LED again,
        // not merely change the title.
        QTest::mouseClick(btn24, Qt::LeftButton);
        QCOMPARE(form->windowTitle(), QStringLiteral("Korvell KeyloomRKxx (RK24)"));
        QCOMPARE(panel1->x(), 88);
        QCOMPARE(led1->x(), 557);
        QVERIFY(!panel2->isVisible() && !led2->isVisible());
        // An empty log means neither switch raised a question or message: changing the model does
        // not count as an unsaved change.
        QVERIFY(fake->log.empty());
    }

    void keypadClickSelectsTheKey() {
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("btn48Keys")), Qt::LeftButton);
        auto* key25 = form->findChild<QPushButton*>(QStringLiteral("Key25"));
        QTest::mouseClick(key25, Qt::LeftButton);
        // selectedKey counts from 0, so 4 is key 5, the key that button 25 stands for.
        QCOMPARE(form->controller().selectedKey(), 4);
        QVERIFY(key25->isChecked());
        // Key 1 was selected at the start, so its button must come up when another is pressed.
        QVERIFY(!form->findChild<QPushButton*>(QStringLiteral("Key1"))->isChecked());
        // Switching the model selects key 1 again.
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("btn24Keys")), Qt::LeftButton);
        QVERIFY(form->findChild<QPushButton*>(QStringLiteral("Key1"))->isChecked());
    }

    void closingWritesTheModel() {
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("btn48Keys")), Qt::LeftButton);
        // close() returns true only when the window accepts the close. It hides the window without
        // deleting it, so the controller can still be asked for its folder below.
        QVERIFY(form->close());
        const auto settings = form->controller().dataFolder() / "KeyloomRKxx.ini";
        // The default of 0 makes a missing file or entry fail the comparison instead of passing as
        // 48.
        QCOMPARE(definition::IniStore(settings).ReadInteger("CONFIGURATION", "Number_of_Keys", 0), 48);
    }

private:
    QLabel* Label(const char* name) { return form->findChild<QLabel*>(QLatin1String(name)); }

    // Members are destroyed in reverse order of declaration, so even without cleanup the window
    // goes before the platform and the platform before the folder.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScriptedPlatform> fake;
    std::unique_ptr<forms::TfrmMain> form;
};

QTEST_MAIN(TfrmMainTest)
#include "TfrmMainTest.moc"
