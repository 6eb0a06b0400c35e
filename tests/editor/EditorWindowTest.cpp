// EditorWindow offscreen: its controls, and that clicks on the tool bar, the model switch and the keypad
// reach the controller.
#include "editor/forms/EditorWindow.h"
#include "tests/editor/MainWindowFixture.h"

#include "definition/IniStore.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace keyloom;
using namespace keyloom::editor;
using editor::test::ScriptedPlatform;

// Drives one EditorWindow through real widget events and reads the result back from its widgets,
// its controller, the settings file or the log of a scripted platform. Tests look widgets up by
// object name, so those names are part of what is checked. Files and answers that a dialog would
// return are queued on the fake before the click that needs them, and the calls the window makes
// show up as text in its log. Functions ending in _data fill the rows for the test of the same
// name.
class EditorWindowTest : public editor::test::MainWindowFixture {
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around every test function and around each data row, so window
    // state or scripted answers from one row are not meant to reach the next.
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void windowShowsThePartsOfTheFrame() {
        QCOMPARE(form->height(), 693);
        QVERIFY(form->width() >= 897);
        QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(form->windowTitle(), QStringLiteral("Korvell KeyloomRKxx (RK24)"));
        QCOMPARE(Label("lblFilename")->text(), QStringLiteral("Untitled.ckd"));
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
        // Each row unpacks into object name and caption. The name doubles as the failure message,
        // and QVERIFY2 leaves the function on failure, so the lines below never use a null button.
        for (const auto& [name, caption] : captions) {
            auto* button = form->findChild<QToolButton*>(QLatin1String(name));
            QVERIFY2(button, name);
            QCOMPARE(button->text(), QLatin1String(caption));
            QVERIFY(!button->icon().isNull());
        }
        // All 48 key buttons exist even while the window starts as the 24-key model; switching the
        // model shows and hides panels and does not create keys.
        for (int key = 1; key <= 48; ++key)
            QVERIFY(form->findChild<QPushButton*>(QStringLiteral("Key%1").arg(key)));
        // Searching by type instead of by name means a button added later is covered too, and
        // fails here until it has an accessible name.
        for (QAbstractButton* button : form->findChildren<QAbstractButton*>())
            QVERIFY2(!button->accessibleName().isEmpty(), qPrintable(button->objectName()));
        auto* menu = form->findChild<QMenu*>(QStringLiteral("menuHelp"));
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions()[0]->text(), QStringLiteral("&About..."));
        QCOMPARE(menu->actions()[1]->text(), QStringLiteral("PDF &User Manual"));
    }

    void toolBarButtonsReachTheController_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<bool>("modified");
        QTest::newRow("Open") << "btnOpen"
                              << "open dialog" << false;
        QTest::newRow("Save") << "btnSave"
                              << "save dialog" << false;
        QTest::newRow("SaveAs") << "btnSaveAs"
                                << "save dialog" << false;
        QTest::newRow("Properties") << "btnProperties"
                                    << "properties" << false;
        QTest::newRow("Download") << "btnDownload"
                                  << "warn: The Keyferry file download utility was not found." << false;
        QTest::newRow("Test") << "btnTest"
                              << "warn: The Scanscope file download utility was not found." << false;
        QTest::newRow("Labels") << "btnLabels"
                                << "open dialog" << false;
        QTest::newRow("Shortcut") << "btnShortcut"
                                  << "shortcut" << false;
        // The only row that starts from a modified definition, because the expected entry is the
        // question about unsaved changes.
        QTest::newRow("New") << "btnNew"
                             << "confirm YNC: Do you want to save your changes?" << true;
    }
    void toolBarButtonsReachTheController() {
        QFETCH(QString, button);
        QFETCH(QString, logged);
        QFETCH(bool, modified);
        if (modified) form->controller().SetModified();
        // Both replies are queued for every row, whichever the button asks for, and before the
        // click because the handler runs inside it. The empty optional stands for a file dialog
        // that returned no file.
        fake->files.push_back(std::nullopt);
        fake->answers.push_back(platform::Answer::Cancel);
        QTest::mouseClick(form->findChild<QToolButton*>(button), Qt::LeftButton);
        // Calling front() on an empty log would be undefined, so this has to come first. Only the
        // first entry is compared; whatever a button logs after it does not matter.
        QVERIFY(!fake->log.empty());
        QCOMPARE(QString::fromStdString(fake->log.front()), logged);
    }

    void helpButtonOpensTheMenu() {
        // Queued before the click because an open menu can run its own event loop and hold
        // mouseClick until it closes. The timer fires inside that loop, triggers the first entry
        // and closes the menu so the test can go on.
        QTimer::singleShot(0, form.get(), [this] {
            auto* menu = form->findChild<QMenu*>(QStringLiteral("menuHelp"));
            if (menu && menu->isVisible()) menu->actions()[0]->trigger();
            if (menu) menu->close();
        });
        QTest::mouseClick(form->findChild<QToolButton*>(QStringLiteral("btnHelp")), Qt::LeftButton);
        QCOMPARE(fake->log, (std::vector<std::string>{"about"}));
    }

    // Taller, the grid shows more rows; the keypad and keyboard keep their size. The smallest window fits
    // a 1366 x 768 screen at 125 % (1092 x 614 points, less a task bar and the title bar).
    void windowGrowsAndShrinks() {
        QVERIFY(form->minimumWidth() <= 1000);
        QVERIFY(form->minimumHeight() <= 520);
        auto* grid = form->findChild<QWidget*>(QStringLiteral("StringGrid1"));
        auto* keypad = form->findChild<QWidget*>(QStringLiteral("KeyPanel1"));
        auto* keyboard = form->findChild<QWidget*>(QStringLiteral("KeyboardPanel"));
        const QSize keypadSize = keypad->size(), keyboardSize = keyboard->size();
        // A height in pixels, despite the name, taken before the resize as the baseline.
        const int rows = grid->height();
        // Wide enough for the preview beside the content.
        form->resize(std::max(form->width(), 1300) + 200, 900);
        // The layout settles through the event loop, hence the retrying check. Going from 693 to
        // 900 adds 207 pixels, so nearly all the extra height has to go to the grid.
        QTRY_VERIFY(grid->height() >= rows + 200);
        QCOMPARE(keypad->size(), keypadSize);
        QCOMPARE(keyboard->size(), keyboardSize);
        auto* eraseAll = form->findChild<QWidget*>(QStringLiteral("btnEraseAllL1"));
        // QRect::bottom() is the last row inside the rectangle, so it must be strictly below the
        // parent's height: a button at y 76 and 24 high ends at 99 and just fits a parent of 100.
        QVERIFY(eraseAll->geometry().bottom() < eraseAll->parentWidget()->height());
        // The preview beside the content where there is room, below it where not.
        auto* client = form->findChild<QWidget*>(QStringLiteral("Client"));
        auto* preview = form->findChild<QWidget*>(QStringLiteral("PreviewPanel"));
        // geometry() is relative to the parent widget, so this comparison and the one after
        // shrinking only hold while both panels share a parent.
        QTRY_VERIFY(preview->geometry().left() > client->geometry().right());
        form->resize(form->minimumSize());
        QTRY_COMPARE(form->size(), form->minimumSize());
        QVERIFY(grid->height() >= 5 * 22); // a few rows still, the rest scrolls
        QTRY_VERIFY(preview->geometry().top() > client->geometry().bottom());
    }

    // At every size the window can take, from its smallest to wider than the preview needs beside the
    // content, no control is cut by the panel it sits in: a short window scrolls instead (the test's
    // window is 913 x 693, where the preview goes under the level tabs).
    void nothingIsCutAtAnySize_data() {
        QTest::addColumn<QSize>("size");
        // A default QSize is invalid (-1 x -1). The test replaces it with the window's own
        // minimum, which is not known until a window exists.
        QTest::newRow("smallest") << QSize();
        QTest::newRow("narrow, first height") << QSize(913, 693);
        QTest::newRow("just too narrow for the preview beside") << QSize(1200, 768);
        QTest::newRow("preview beside, low") << QSize(1260, 440);
        QTest::newRow("first size") << QSize(1241, 693);
        QTest::newRow("large") << QSize(1900, 1100);
    }
    void nothingIsCutAtAnySize() {
        QFETCH(QSize, size);
        form->resize(size.isValid() ? size : form->minimumSize());
        QTRY_COMPARE(form->size(), size.isValid() ? size : form->minimumSize());
        // Delivers layout events still pending after the resize, so the positions read below are
        // final.
        QCoreApplication::processEvents();
        auto* holder = form->findChild<QWidget*>(QStringLiteral("ClientHolder"));
        int checked = 0;
        for (QWidget* control : holder->findChildren<QWidget*>()) {
            // isVisibleTo leaves out controls on hidden panels, such as those of the model not
            // selected. Parts of a scrolling view may lie outside it by design and are skipped as
            // well.
            if (!control->isVisibleTo(form.get()) || InsideAScrolledView(control, holder)) continue;
            // Keeps labels and whatever can take the focus. Plain container widgets have no focus
            // policy and drop out here.
            if (control->focusPolicy() == Qt::NoFocus && !qobject_cast<QLabel*>(control)) continue;
            ++checked;
            QRect at = InkOf(control);
            // Climbs to the holder, moving the rectangle into each parent's coordinates before
            // testing it. An 80 x 24 control at (10,5) in a panel is tested as (10,5 80x24); with
            // that panel at (88,40) in its parent, it is next tested as (98,45 80x24). The
            // holder's own rectangle is the last one tested.
            for (QWidget* w = control; w != holder; w = w->parentWidget()) {
                at.translate(w->pos());
                QVERIFY2(w->parentWidget()->rect().contains(at),
                         qPrintable(QStringLiteral("%1 is cut by %2 (%3,%4 %5x%6 in %7x%8)")
                                        .arg(control->objectName(), w->parentWidget()->objectName())
                                        .arg(at.x())
                                        .arg(at.y())
                                        .arg(at.width())
                                        .arg(at.height())
                                        .arg(w->parentWidget()->width())
                                        .arg(w->parentWidget()->height())));
            }
        }
        // Without a lower bound the loop would pass if the filters above skipped everything.
        QVERIFY(checked > 200);
        // The window's first size shows all of it with the preview beside, without scrolling.
        if (size == QSize(1241, 693))
            QVERIFY(!Find<QScrollArea>("ClientScroll")->verticalScrollBar()->isVisible());
    }

    void placementIsKeptAtClose() {
        form->move(60, 50);
        form->resize(1000, 760);
        QVERIFY(form->close());
        // Opened after close(), so it reads what closing wrote. The default of 0 makes a missing
        // entry fail.
        const definition::IniStore settings(form->controller().dataFolder() / "KeyloomRKxx.ini");
        QCOMPARE(settings.ReadInteger("CONFIGURATION", "Window_Width", 0), 1000);
        QCOMPARE(settings.ReadInteger("CONFIGURATION", "Window_Height", 0), 760);
    }

    // Numbers from the settings file cannot make a window larger than the screen, or put it off it.
    void placementStaysOnTheScreen() {
        const QRect available = form->screen()->availableGeometry();
        // The first placement is far too large, the second has a normal size but a position far
        // off the screen.
        for (const editor::WindowPlacement& wanted : {editor::WindowPlacement{0, 0, INT_MAX, INT_MAX},
                                                      editor::WindowPlacement{INT_MAX, INT_MIN, 1000, 600}}) {
            form->Place(wanted);
            // The window's minimum may exceed a small screen, so the limit is the larger of the
            // two.
            QVERIFY(form->width() <= std::max(available.width(), form->minimumWidth()));
            QVERIFY(form->height() <= std::max(available.height(), form->minimumHeight()));
            QVERIFY(available.contains(form->pos()));
        }
    }

    void modelButtonsSwitchTheKeypad() {
        auto* panel1 = form->findChild<QWidget*>(QStringLiteral("KeyPanel1"));
        auto* panel2 = form->findChild<QWidget*>(QStringLiteral("KeyPanel2"));
        auto* led1 = form->findChild<QWidget*>(QStringLiteral("keyLED1"));
        auto* led2 = form->findChild<QWidget*>(QStringLiteral("keyLED2"));
        auto* btn24 = form->findChild<QPushButton*>(QStringLiteral("btn24Keys"));
        auto* btn48 = form->findChild<QPushButton*>(QStringLiteral("btn48Keys"));
        // With 48 keys the first panel moves left by 70 (88 to 18) and the first LED by 35 (557 to
        // 522) as the second ones appear. Switching back must restore the starting values exactly.
        QCOMPARE(panel1->x(), 88);
        QVERIFY(!panel2->isVisible());
        QVERIFY(btn24->isChecked() && !btn48->isChecked());

        QTest::mouseClick(btn48, Qt::LeftButton);
        QCOMPARE(form->windowTitle(), QStringLiteral("Korvell KeyloomRKxx (RK48)"));
        QCOMPARE(form->controller().definition().Number_Of_Keys, 48);
        QCOMPARE(panel1->x(), 18);
        QVERIFY(panel2->isVisible());
        QCOMPARE(led1->x(), 522);
        QVERIFY(led2->isVisible());
        QVERIFY(btn48->isChecked() && !btn24->isChecked());

        QTest::mouseClick(btn24, Qt::LeftButton);
        QCOMPARE(form->windowTitle(), QStringLiteral("Korvell KeyloomRKxx (RK24)"));
        QCOMPARE(panel1->x(), 88);
        QCOMPARE(led1->x(), 557);
        QVERIFY(!panel2->isVisible() && !led2->isVisible());
        // Switching an unmodified definition both ways must not ask or warn about anything.
        QVERIFY(fake->log.empty());
    }

    void keypadClickSelectsTheKey() {
        // Key25 lies beyond the 24 keys of the starting model, so the larger one has to be
        // selected first.
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("btn48Keys")), Qt::LeftButton);
        auto* key25 = form->findChild<QPushButton*>(QStringLiteral("Key25"));
        QTest::mouseClick(key25, Qt::LeftButton);
        // Button numbers do not follow the controller's key order: Key25 selects key 4, not 24 or
        // 25.
        QCOMPARE(form->controller().selectedKey(), 4);
        QVERIFY(key25->isChecked());
        QVERIFY(!form->findChild<QPushButton*>(QStringLiteral("Key1"))->isChecked());
        // Switching the model selects key 1 again.
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("btn24Keys")), Qt::LeftButton);
        QVERIFY(form->findChild<QPushButton*>(QStringLiteral("Key1"))->isChecked());
    }

    void closingWritesTheModel() {
        // The window starts with 24 keys, so finding 48 in the file shows that the current model
        // was written.
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("btn48Keys")), Qt::LeftButton);
        QVERIFY(form->close());
        const auto settings = form->controller().dataFolder() / "KeyloomRKxx.ini";
        QCOMPARE(definition::IniStore(settings).ReadInteger("CONFIGURATION", "Number_of_Keys", 0), 48);
    }

    void dismissedCloseQuestionKeepsTheWindow() {
        form->controller().SetModified();
        fake->answers = {platform::Answer::Cancel};
        // close() returns false when the window refuses the close event. The cancelled question
        // must also leave the definition marked as modified.
        QVERIFY(!form->close());
        QVERIFY(form->isVisible());
        QVERIFY(form->controller().modified());
    }

    // A path is shown as it is: never as rich text that would load an image or drop the tags.
    void fileNameIsShownAsPlainText() {
        for (const char* name : {"/home/u/<img src=\"/nonexistent/x.png\">/a.ckd", "/tmp/<b>bold</b>.ckd",
                                 "/tmp/Tom &amp; Jerry.ckd"}) {
            form->SetFileNameText(name);
            QCOMPARE(Label("lblFilename")->text(), QString::fromUtf8(name));
            // The text comparison alone is not enough: a QLabel returns the string it was given
            // even when it draws it as rich text.
            QCOMPARE(Label("lblFilename")->textFormat(), Qt::PlainText);
        }
    }

    // Print Labels saves a sheet for both levels as a PDF where the user says.
    void printLabelsSavesAPdf() {
        const std::filesystem::path pdf = Root() / "labels.pdf";
        fake->files.push_back(pdf);
        bool sawDialog = false;
        // The modal dialog blocks trigger() until it closes, so its buttons are pressed from a
        // timer queued beforehand. The click on btnClose is what lets the test continue.
        QTimer::singleShot(0, form.get(), [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            sawDialog = dialog && dialog->objectName() == QLatin1String("dlgPrintLabels");
            if (!dialog) return;
            dialog->findChild<QAbstractButton*>(QStringLiteral("rbSmallLabels"))->click();
            dialog->findChild<QAbstractButton*>(QStringLiteral("cboxBothLevels"))->click();
            dialog->findChild<QAbstractButton*>(QStringLiteral("btnSavePdf"))->click();
            dialog->findChild<QAbstractButton*>(QStringLiteral("btnClose"))->click();
        });
        form->findChild<QAction*>(QStringLiteral("mnuPrintLabels"))->trigger();
        QVERIFY(sawDialog);
        QCOMPARE(fake->log, (std::vector<std::string>{"save dialog"}));
        QFile file(QString::fromStdString(pdf.string()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A PDF begins with these five bytes; the size check after it rules out a file with little
        // more than a header.
        QVERIFY(file.read(5) == "%PDF-");
        QVERIFY(file.size() > 2000);
    }

    void descriptionTakesWhatTheFileReadsBack() {
        auto* description = form->findChild<QLineEdit*>(QStringLiteral("edDescription1"));
        QVERIFY(description);
        description->setFocus();
        description->insert(QString(3000, QLatin1Char('d')));
        // insert() obeys the field's maximum length, so 3000 characters are cut to 2047. The
        // definition must hold the same cut text while the field still has the focus.
        QCOMPARE(description->text().size(), 2047);
        QCOMPARE(form->controller().definition().keys[0].Level_1_Name, std::string(2047, 'd'));
    }

private:
    // Where a control shows: a label's lines where its alignment puts them, anything else all of it.
    static QRect InkOf(const QWidget* control) {
        // The result is in the control's own coordinates. Using only the text area lets a label's
        // blank part reach past its panel: 60 x 16 text, right-aligned and vertically centred in a
        // 200 x 20 label without margins, gives (140,2 60x16).
        const auto* label = qobject_cast<const QLabel*>(control);
        if (!label || label->text().isEmpty()) return control->rect();
        const QRect inside = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        // The wrap flag matters for the height, since wrapped text takes several lines. The size
        // is then capped to the label's contents, so the result never reaches outside the label
        // itself.
        const QSize text = label->fontMetrics().boundingRect(inside, flags, label->text()).size();
        return QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                   text.boundedTo(inside.size()), inside);
    }
    // The parts of a list or grid scroll inside it.
    static bool InsideAScrolledView(const QWidget* widget, const QWidget* top) {
        // Starts at the parent, so a list or grid is itself still checked and only its contents
        // are skipped. Scroll areas at or above top do not count.
        for (const QWidget* w = widget->parentWidget(); w && w != top; w = w->parentWidget())
            if (qobject_cast<const QAbstractScrollArea*>(w)) return true;
        return false;
    }
    QLabel* Label(const char* name) { return form->findChild<QLabel*>(QLatin1String(name)); }
};

// Supplies main() with a QApplication and runs the slots. The moc include below is needed because
// a Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(EditorWindowTest)
#include "EditorWindowTest.moc"
