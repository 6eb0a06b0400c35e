// Print Labels with real fonts: what the dialog paints stays inside its squares in whole words, and the
// dialog says how the texts fit and where the PDF went.
#include "editor/forms/LabelSheetDialog.h"
#include "tests/editor/MainWindowFixture.h"

#include "definition/CkdFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <functional>

using namespace keyloom;
using namespace keyloom::editor;

using MakeDefinition = std::function<definition::KeypadDefinition()>;
// A QTest data column can only hold a type known to Qt's meta-type system, so this has to stand at
// global scope, before addColumn and QFETCH use MakeDefinition. The rows carry a function instead
// of a finished definition, so a definition is built when its row runs.
Q_DECLARE_METATYPE(MakeDefinition)

namespace {

// Fourteen texts, fewer than the 48 keys, so they repeat over the keypad. They mix single words,
// long sentences and umlauts, which take two bytes in UTF-8 but one character in print.
const char* const kLongDescriptions[] = {
    "Open the quarterly sales spreadsheet",
    "Caps Lock",
    "Open the quarterly sales spreadsheet",
    "Mute the microphone in conference calls",
    "Paste without formatting",
    "Switch to the next virtual desktop",
    "Email signature with address and telephone number",
    "Ctrl+Alt+Delete",
    "Strikethrough",
    "Type my password (not recommended!)",
    "Gr\u00f6\u00dfe \u00e4ndern",
    "Zur\u00fcck zur \u00dcbersicht",
    "Shift+F13",
    "Volume Down",
};

definition::KeypadDefinition Read(const char* name) {
    definition::KeypadDefinition definition;
    definition.Clear();
    definition::ReadDefinition(definition, std::filesystem::path(KEYLOOM_TEST_DATA) /
                                               "../../resources/Examples/Macro_Files" / name);
    return definition;
}

// Deals the texts out in turn and starts level 2 five texts further on, so a key's two levels
// differ unless the count of texts divides 5. With three texts, key 1 gets texts[0] on level 1 and
// texts[2] on level 2. The list must not be empty, because its size is the divisor.
definition::KeypadDefinition Described(const std::vector<std::string>& texts) {
    definition::KeypadDefinition definition;
    definition.Clear();
    definition.SetModel(48);
    for (std::size_t i = 0; i < definition::kMaxKeys; ++i) {
        definition.keys[i].Level_1_Name = texts[i % texts.size()];
        definition.keys[i].Level_2_Name = texts[(i + 5) % texts.size()];
    }
    return definition;
}

// Breaks at runs of white space and drops empty parts, so spaces at either end of a text add no
// words.
QStringList Words(const std::string& text) {
    return QString::fromStdString(text).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// Scales a box from the sheet's millimetres to the units in which the LabelType font is measured,
// so that boxes and QFontMetricsF results can be compared directly.
QRectF Mm(const LabelBox& box) {
    const double k = forms::LabelType::kUnitsPerMm;
    return {box.x * k, box.y * k, box.width * k, box.height * k};
}

} // namespace

class LabelSheetDialogTest : public editor::test::MainWindowFixture {
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each test function, and again for each data row,
    // so no row sees the form of the one before.
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    // Qt Test finds this by the name of the test plus "_data". The column names and types must
    // match the QFETCH lines there.
    void paintedTextsStayInTheirSquaresInWholeWords_data() {
        QTest::addColumn<MakeDefinition>("definition");
        QTest::addColumn<bool>("small");
        QTest::addColumn<int>("shortened");
        const auto rk48 = [] { return Read("DefaultRK48.ckd"); };
        const auto longTexts = [] {
            return Described({std::begin(kLongDescriptions), std::end(kLongDescriptions)});
        };
        const auto oneLongWord = [] {
            return Described({"F13", "Donaudampfschifffahrtsgesellschaft", "Mute"});
        };
        QTest::newRow("DefaultRK48 14 mm") << MakeDefinition(rk48) << true << 0;
        QTest::newRow("DefaultRK48 18 mm") << MakeDefinition(rk48) << false << 0;
        // -1 leaves the number of shortened texts unchecked; the other checks of the row still
        // apply.
        QTest::newRow("long descriptions 14 mm") << MakeDefinition(longTexts) << true << -1;
        QTest::newRow("long descriptions 18 mm") << MakeDefinition(longTexts) << false << 0;
        // The long word is text 1 of 3. It falls on 16 of the 48 keys on level 1 (i % 3 == 1) and
        // on 16 others on level 2 ((i + 5) % 3 == 1), which makes 32.
        QTest::newRow("one long word 14 mm") << MakeDefinition(oneLongWord) << true << 32;
    }

    // Checks the same sheet twice: first the laid-out lines against the font's own measurements,
    // then the pixels that PaintLabelSheet leaves. The first finds wrong breaks and sizes, the
    // second finds paint that strays from the layout.
    void paintedTextsStayInTheirSquaresInWholeWords() {
        QFETCH(MakeDefinition, definition);
        QFETCH(bool, small);
        QFETCH(int, shortened);
        LabelSheetOptions options;
        options.size = small ? LabelSize::Small : LabelSize::Large;
        options.bothLevels = true;
        options.fileName = "Sheet.ckd";
        const LabelSheet sheet = LayOutLabelSheet(definition(), options, forms::LabelType());
        if (shortened >= 0) QCOMPARE(sheet.shortened, shortened);
        QVERIFY(sheet.points >= kLabelFloorPoints);

        // The laid-out lines, measured by the font itself, ink included.
        const QFont font = forms::LabelType::Font(sheet.points, true);
        const QFontMetricsF metrics(font);
        int seen = 0;
        for (const LabelBlock& block : sheet.blocks) {
            for (const KeyLabel& label : block.labels) {
                const QString where = QStringLiteral("key %1 level %2").arg(label.keyNumber).arg(label.level);
                const QRectF box = Mm(label.textBox);
                // The text box itself has to lie in the label's square; otherwise the line checks
                // against the box would prove nothing about the square.
                QVERIFY(QRectF(Mm({label.x, label.y, sheet.labelMm, sheet.labelMm})).contains(box));
                QStringList printed;
                for (const TextRun& line : label.lines) {
                    QCOMPARE(line.points, sheet.points);
                    const QString text = QString::fromStdString(line.text);
                    // A line's y is its top, while tightBoundingRect is relative to the baseline,
                    // so the ascent moves the origin down to the baseline.
                    const QPointF origin =
                        Mm({line.x, line.y, 0, 0}).topLeft() + QPointF(0, metrics.ascent());
                    const QRectF ink = metrics.tightBoundingRect(text).translated(origin);
                    // Advance and ink are checked separately because a glyph may reach beyond its
                    // advance, and the advance includes blank space that the ink rectangle leaves
                    // out.
                    const QRectF advance(Mm({line.x, line.y, 0, 0}).topLeft(),
                                         QSizeF(metrics.horizontalAdvance(text), metrics.height()));
                    QVERIFY2(box.contains(advance) && box.contains(ink), qPrintable(where + ": " + text));
                    // Empty parts are kept here, unlike in Words, so a doubled or trailing space
                    // in a fully printed text shows up as an extra word and fails the comparison.
                    printed += text.split(QLatin1Char(' '));
                }
                QStringList words = Words(label.text);
                if (label.shortened) {
                    // Whole words up to the ellipsis; only a word wider than any cap may be cut.
                    QString last = printed.takeLast();
                    QVERIFY(last.endsWith(QChar(0x2026)));
                    last.chop(1);
                    // An ellipsis that stands alone after a space leaves nothing once it is
                    // removed, and then counts as no word.
                    if (!last.isEmpty()) printed.append(last);
                    // A shortened text may end early, so just as many of its words are expected as
                    // were printed.
                    words = words.mid(0, printed.size());
                    // The last piece differs from its word when the word was cut. It must then be
                    // the start of that word, at the floor size, and the whole word must be too
                    // wide for the box. The piece is then replaced by the whole word so that the
                    // common comparison below holds for cut texts too.
                    if (!printed.isEmpty() && printed.last() != words.last()) {
                        QVERIFY2(words.last().startsWith(printed.last()), qPrintable(where));
                        QCOMPARE(sheet.points, kLabelFloorPoints);
                        QVERIFY(metrics.horizontalAdvance(words.last()) > box.width());
                        printed.last() = words.last();
                    }
                }
                QVERIFY2(printed == words, qPrintable(where + ": " + printed.join(QLatin1Char('|'))));
                ++seen;
            }
        }
        // 48 keys on two levels. Without this count, a sheet with missing blocks or labels would
        // pass the loops unnoticed.
        QCOMPARE(seen, 96);

        // What the dialog paints: every black pixel inside a text box or the title and heading lines,
        // and ink in every box that has a text.
        constexpr double kDpi = 300;
        const double pxPerMm = kDpi / 25.4;
        // A title can be wider than the rows of keys, so the wider of the two sets the image
        // width. For a sheet 148 mm wide that is 148 * 11.81, rounded up to 1749, plus 4 spare
        // pixels: 1753.
        QImage image(qCeil(std::max(sheet.width, sheet.title.width) * pxPerMm) + 4,
                     qCeil(sheet.height * pxPerMm) + 4, QImage::Format_Grayscale8);
        // Gives the image the same 300 dpi (11811 dots per metre) that pxPerMm uses, so type sized
        // in points and boxes sized in millimetres come out at one scale.
        image.setDotsPerMeterX(qRound(kDpi / 0.0254));
        image.setDotsPerMeterY(qRound(kDpi / 0.0254));
        // A new QImage has undefined contents, and stray dark values would count as ink.
        image.fill(Qt::white);
        {
            // The inner scope ends the painter before the pixels are read.
            QPainter painter(&image);
            forms::PaintLabelSheet(painter, sheet);
        }
        std::vector<QRectF> allowed;
        // One pixel is added on each side for rounding and for the soft edges of glyphs.
        const auto inPixels = [&](const LabelBox& box) {
            return QRectF(box.x * pxPerMm, box.y * pxPerMm, box.width * pxPerMm, box.height * pxPerMm)
                .adjusted(-1, -1, 1, 1);
        };
        // The title and headings have no text box, so theirs is made from the run's position, its
        // width and the line height of its type.
        const auto runBox = [&](const TextRun& run) {
            return inPixels({run.x, run.y, run.width, forms::LabelType().LineHeight(run.points)});
        };
        // The order of this list matters to the last loop: the title first, then for each block
        // its heading followed by its labels.
        allowed.push_back(runBox(sheet.title));
        for (const LabelBlock& block : sheet.blocks) {
            allowed.push_back(runBox(block.heading));
            for (const KeyLabel& label : block.labels)
                allowed.push_back(inPixels(label.textBox));
        }
        std::vector<int> inkIn(allowed.size(), 0);
        for (int y = 0; y < image.height(); ++y) {
            // Grayscale8 keeps one byte per pixel, 0 for black and 255 for white, so row[x] is the
            // grey value itself.
            const uchar* row = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x) {
                if (row[x] >= 80) continue; // the grey of the cut lines and numbers is lighter
                const QPointF pixel(x + 0.5, y + 0.5);
                // Ink is credited to the first box that holds the pixel's centre; ink in no box
                // fails with its place in millimetres.
                const auto inside = std::find_if(allowed.begin(), allowed.end(),
                                                 [&](const QRectF& r) { return r.contains(pixel); });
                QVERIFY2(inside != allowed.end(), qPrintable(QStringLiteral("ink at %1 mm, %2 mm")
                                                                 .arg(x / pxPerMm, 0, 'f', 1)
                                                                 .arg(y / pxPerMm, 0, 'f', 1)));
                ++inkIn[static_cast<std::size_t>(inside - allowed.begin())];
            }
        }
        // Walks the list in the order it was filled: 0 is the title, 1 the first heading, 2 to 49
        // its 48 labels, 50 the second heading, 51 to 98 the rest. A label without lines must have
        // no ink in its box, and a label with lines must have some.
        std::size_t index = 1;
        for (const LabelBlock& block : sheet.blocks) {
            ++index;
            for (const KeyLabel& label : block.labels)
                QVERIFY2(label.lines.empty() == (inkIn[index++] == 0),
                         qPrintable(QString::number(label.keyNumber)));
        }
    }

    // DefaultRK48 on 14 mm caps: every key's text on one line in one type.
    void shiftF13FitsOneLineOfSmallCaps() {
        LabelSheetOptions options;
        options.size = LabelSize::Small;
        const LabelSheet sheet = LayOutLabelSheet(Read("DefaultRK48.ckd"), options, forms::LabelType());
        for (const KeyLabel& label : sheet.blocks[0].labels) {
            QCOMPARE(label.lines.size(), std::size_t{1});
            QCOMPARE(label.lines[0].text, label.text);
        }
        // Index 12 is key 13. This makes sure the example file still holds the text the test is
        // about.
        QCOMPARE(sheet.blocks[0].labels[12].text, std::string("Shift+F13"));
    }

    void dialogSaysHowTheTextsFitAndWhereItSaved() {
        definition::KeypadDefinition& definition = form->controller().definition();
        definition.keys[2].Level_1_Name = "Open the quarterly sales spreadsheet";
        const std::filesystem::path pdf = Root() / "labels.pdf";
        const std::filesystem::path nowhere = Root() / "gone" / "labels.pdf";
        // The first save is to go to a folder that exists, the second to one that does not, so one
        // run of the dialog covers success and failure.
        fake->files = {pdf, nowhere};
        // The texts are gathered while the dialog is open and compared after it closes. A failing
        // QVERIFY inside the lambda would return before the click on Close and leave the dialog
        // open.
        QString large, small, saved, failed;
        // Queued before the menu action, because trigger() does not return while the modal dialog
        // runs; the timer fires inside the dialog's own event loop. The captured locals outlive
        // it, as trigger() returns after Close. If no dialog is up, the strings stay empty and the
        // checks below fail.
        QTimer::singleShot(0, form.get(), [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) return;
            const auto line = [&](const char* name) {
                return dialog->findChild<QLabel*>(QLatin1String(name));
            };
            large = line("lblLabelFit")->text();
            dialog->findChild<QAbstractButton*>(QStringLiteral("rbSmallLabels"))->click();
            small = line("lblLabelFit")->text();
            dialog->findChild<QAbstractButton*>(QStringLiteral("btnSavePdf"))->click();
            saved = line("lblLabelsSaved")->text();
            dialog->findChild<QAbstractButton*>(QStringLiteral("btnSavePdf"))->click();
            failed = line("lblLabelsSaved")->text();
            // Ends the modal loop; without it trigger() would never return.
            dialog->findChild<QAbstractButton*>(QStringLiteral("btnClose"))->click();
        });
        form->findChild<QAction*>(QStringLiteral("mnuPrintLabels"))->trigger();

        QVERIFY2(large.endsWith(QStringLiteral(" pt. Every text fits its cap.")), qPrintable(large));
        // The text set on keys[2] is reported as key 3, since keys are numbered from 1. It fits
        // the cap at first and is shortened once the small size is chosen.
        QVERIFY2(
            small.contains(QStringLiteral("1 of 24 caps is shortened to fit and ends with \"\u2026\": key 3 "
                                          "of level 1.")),
            qPrintable(small));
        QCOMPARE(saved,
                 QStringLiteral("The labels were saved to %1.").arg(QString::fromStdString(pdf.string())));
        QFile file(QString::fromStdString(pdf.string()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
        const QString why = QStringLiteral("The labels could not be saved to %1: No such file or directory.")
                                .arg(QString::fromStdString(nowhere.string()));
        QCOMPARE(failed, why);
        // The log also shows that the successful save raised no error box, and that the failed one
        // showed the same words as the label in the dialog.
        QCOMPARE(fake->log,
                 (std::vector<std::string>{"save dialog", "save dialog", "error: " + why.toStdString()}));
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included here,
// after the class.
QTEST_MAIN(LabelSheetDialogTest)
#include "LabelSheetDialogTest.moc"
