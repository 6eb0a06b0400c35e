// The Qt message boxes and file dialogs as a user answers them: dismissing a question, and a typed
// name that the dialog would misread. And our drawings as icons.
#include "platform/QtFileDialogs.h"
#include "platform/QtMessageBoxes.h"
#include "platform/SvgPicture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <functional>

using namespace keyloom;

namespace {

// Runs what once a modal window of type Window is up.
template <typename Window> void WhenModal(std::function<void(Window*)> what) {
    // The timer is queued before the dialog call that blocks, and fires inside that call's own
    // event loop. QTRY_VERIFY then keeps processing events until the active modal widget is a
    // Window. If none comes in time it returns from the lambda, and what is not run.
    QTimer::singleShot(0, [what = std::move(what)] {
        Window* modal = nullptr;
        QTRY_VERIFY((modal = qobject_cast<Window*>(QApplication::activeModalWidget())) != nullptr);
        what(modal);
    });
}

} // namespace

// Confirm, Show and the ChooseFile calls block until their window ends, so a test has to arm
// WhenModal before it makes the call. Qt Test runs a slot once for each row of the slot of the
// same name with _data added.
class QtDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void questionAnswers_data() {
        QTest::addColumn<bool>("withCancel");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer");
        // Two button sets times four ways to answer give eight rows. Escape and closing expect
        // Cancel even in the YesNo rows, where no Cancel button is shown. The answers travel as
        // int, so the enum needs no registration as a Qt meta type.
        for (bool withCancel : {false, true}) {
            const char* buttons = withCancel ? "YesNoCancel " : "YesNo ";
            QTest::addRow("%sYes", buttons) << withCancel << "Yes" << int(platform::Answer::Yes);
            QTest::addRow("%sNo", buttons) << withCancel << "No" << int(platform::Answer::No);
            QTest::addRow("%sEscape", buttons) << withCancel << "Escape" << int(platform::Answer::Cancel);
            QTest::addRow("%sClosed", buttons) << withCancel << "Close" << int(platform::Answer::Cancel);
        }
    }
    void questionAnswers() {
        QFETCH(bool, withCancel);
        QFETCH(QString, how);
        QFETCH(int, answer);
        WhenModal<QMessageBox>([how, withCancel](QMessageBox* box) {
            QCOMPARE(box->text(), QStringLiteral("Do you want to save your changes?"));
            // The Cancel button has to exist in both button sets and is just hidden for YesNo.
            // With Yes and No alone, Qt would take No as the escape button, and a dismissed
            // question would count as answered.
            QCOMPARE(box->button(QMessageBox::Cancel)->isVisible(), withCancel);
            if (how == QLatin1String("Escape"))
                QTest::keyClick(box, Qt::Key_Escape);
            else if (how == QLatin1String("Close"))
                box->close();
            else
                box->button(how == QLatin1String("Yes") ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        platform::QtMessageBoxes boxes;
        const auto buttons =
            withCancel ? platform::ConfirmButtons::YesNoCancel : platform::ConfirmButtons::YesNo;
        QCOMPARE(int(boxes.Confirm("Do you want to save your changes?", buttons)), answer);
    }

    // Paths and file contents are shown as they are, never as rich text that Qt would act on.
    void boxesShowOutsideTextAsPlainText_data() {
        QTest::addColumn<QString>("text");
        // The strings hold tags or an entity that Qt's rich text would swallow or replace. Under
        // Qt::AutoText, Qt itself guesses the format from such content.
        QTest::newRow("image") << QStringLiteral(
            "Cannot open /home/u/<img src=\"/nonexistent/x.png\">/a.ckd");
        QTest::newRow("bold") << QStringLiteral("<b>Unable</b> to write to x.ckd");
        QTest::newRow("link") << QStringLiteral("<a href=\"file:///etc\">pad</a>.bin");
        QTest::newRow("entity") << QStringLiteral("Tom &amp; Jerry.ckd");
    }
    void boxesShowOutsideTextAsPlainText() {
        QFETCH(QString, text);
        platform::QtMessageBoxes boxes;
        for (const bool question : {false, true}) {
            QString shown;
            // It starts at a value other than the expected one, so a callback that never ran fails
            // the comparison below.
            Qt::TextFormat format = Qt::AutoText;
            // Capturing by reference works because the callback runs within the Confirm or Show
            // call below, while the locals of this round still live. The values are copied out and
            // compared once the box has closed.
            WhenModal<QMessageBox>([&](QMessageBox* box) {
                shown = box->text();
                format = box->textFormat();
                box->close();
            });
            if (question) {
                boxes.Confirm(text.toStdString(), platform::ConfirmButtons::YesNo);
            } else {
                boxes.Show(text.toStdString(), "Keyferry", platform::BoxIcon::Warning);
            }
            QCOMPARE(shown, text);
            QCOMPARE(format, Qt::PlainText);
        }
    }

    // Two modal windows are nested here: the file dialog's callback presses Return, which opens
    // the warning box, whose own callback closes it. Only then does the key press return, so the
    // dialog's state can be checked and a good name typed.
    void typedNameWithAQuoteIsRefusedAndTheDialogStays() {
        QTemporaryDir folder;
        QString warning;
        bool stayed = false;
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            // The child names used in these tests belong to Qt's own file dialog. A native dialog
            // has no such children, so the lookup would give null.
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            edit->setText(folder.filePath(QStringLiteral("a\"b.ckd")));
            // Armed before the key press, since the warning blocks inside keyClick.
            WhenModal<QMessageBox>([&](QMessageBox* box) {
                warning = box->text();
                box->close();
            });
            QTest::keyClick(edit, Qt::Key_Return);
            stayed = dialog->isVisible();
            // A bare name is enough: the dialog puts it in initialFolder and adds
            // defaultExtension, so "plain" comes back as plain.ckd in the temporary folder. No
            // such file exists there, so confirmOverwrite raises no question.
            edit->setText(QStringLiteral("plain"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        platform::QtFileDialogs dialogs;
        platform::FileDialogState state;
        state.title = "Save";
        state.filter = "Custom Keypad Definition Files |*.ckd";
        state.defaultExtension = "ckd";
        state.initialFolder = folder.path().toStdString();
        state.confirmOverwrite = true;
        const auto chosen = dialogs.ChooseFileToSave(state);
        QCOMPARE(warning, QStringLiteral("A file name cannot contain \"."));
        QVERIFY(stayed);
        QVERIFY(chosen.has_value());
        QCOMPARE(QString::fromStdString(chosen->string()), folder.filePath(QStringLiteral("plain.ckd")));
    }

    // Long names show whole: the details view with a wide name column and room for the places.
    void namesHaveRoom() {
        int nameWidth = 0, placesWidth = 0;
        bool details = false;
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            details = dialog->viewMode() == QFileDialog::Detail;
            nameWidth = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))->header()->sectionSize(0);
            placesWidth = dialog->findChild<QWidget*>(QStringLiteral("sidebar"))->width();
            // Rejecting ends the blocking call, which then returns no path. The sizes had to be
            // read before, while the dialog was still laid out on the screen.
            dialog->reject();
        });
        platform::QtFileDialogs dialogs;
        platform::FileDialogState state;
        state.title = "Open";
        QVERIFY(!dialogs.ChooseFileToOpen(state));
        QVERIFY(details);
        QVERIFY(nameWidth >= 300);
        QVERIFY(placesWidth >= 150);
    }

    // A screen at 150 % gets a drawing made for it, not the double-size one scaled down.
    void svgIconIsDrawnForTheScreensRatio() {
        QTemporaryDir dir;
        const QString file = dir.filePath("square.svg");
        QFile svg(file);
        QVERIFY(svg.open(QIODevice::WriteOnly));
        svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                  "<rect width='16' height='16' fill='red'/></svg>");
        svg.close();
        // At a ratio of 1.5 the 16 pixel drawing needs 16 * 1.5 = 24 pixels, beside the plain 16
        // and the double 32. Without a ratio two sizes are expected, so the extra one is not added
        // there.
        const QList<QSize> sizes = platform::SvgIcon(file, QSize(16, 16), 1.5).availableSizes();
        for (const QSize size : {QSize(16, 16), QSize(24, 24), QSize(32, 32)})
            QVERIFY2(sizes.contains(size), qPrintable(QString::number(size.width())));
        QCOMPARE(platform::SvgIcon(file, QSize(16, 16)).availableSizes().size(), 2);
    }
};

// Creates the QApplication that the widgets need and runs the slots. The .moc file has to be
// included after the class, because a Q_OBJECT class defined in a .cpp file gets its meta-object
// code there.
QTEST_MAIN(QtDialogsTest)
#include "QtDialogsTest.moc"
