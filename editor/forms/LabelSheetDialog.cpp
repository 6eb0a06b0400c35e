/*
 * Shows the options for a sheet of key-cap labels and sends the sheet to a printer or a PDF.
 * Options reads the controls and the controller's present level and file name, Sheet lays the
 * labels out from them, and PaintOnto draws the result on either device through PaintLabelSheet.
 * Measuring and drawing share LabelType::Font and its units of 1/1200 inch, so a line measured to
 * fit is drawn at the same size. The layout is made anew for each fit text, print or save, and no
 * sheet is kept between them.
 */
#include "editor/forms/LabelSheetDialog.h"

#include "editor/main/EditorController.h"
#include "platform/WidgetNaming.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace keyloom::editor::forms {

namespace {

using platform::FromUtf8;
using platform::Named;

constexpr int kPdfResolution = 1200; // the type's own units: no scaling at all

// Turns the layout's millimetres into type units: 25.4 mm becomes 1200. The result is a true size
// only under the scale that PaintLabelSheet sets.
QPointF At(double xMm, double yMm) {
    return {xMm * LabelType::kUnitsPerMm, yMm * LabelType::kUnitsPerMm};
}

void DrawRun(QPainter& painter, const editor::TextRun& run) {
    const QFont font = LabelType::Font(run.points, run.bold);
    painter.setFont(font);
    painter.setPen(run.gray
                       ? QColor(editor::kLabelGrayLevel, editor::kLabelGrayLevel, editor::kLabelGrayLevel)
                       : QColor(Qt::black));
    // A run's y is the top of its text, while drawText takes the baseline, so the font's ascent is
    // added.
    painter.drawText(At(run.x, run.y) + QPointF(0, QFontMetricsF(font).ascent()), FromUtf8(run.text));
}

void SetMargins(QPagedPaintDevice& device, const editor::LabelSheet& sheet) {
    const qreal margin = sheet.marginMm;
    device.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
}

} // namespace

// The pixel size counts type units, not device pixels: 72 points make an inch, so 6 points give
// 100 and 7 points give 117 after rounding. The minimum of 1 is there because Qt refuses a pixel
// size of zero or less.
QFont LabelType::Font(double points, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(qMax(1, qRound(points * 1200 / 72)));
    font.setBold(bold);
    return font;
}

// Text is measured in bold, even for a run that is later drawn in regular weight. The font has a
// pixel size, so the screen's resolution doesn't enter into the result.
double LabelType::Width(std::string_view utf8, double points) const {
    return QFontMetricsF(Font(points, true)).horizontalAdvance(FromUtf8(utf8)) / kUnitsPerMm;
}

double LabelType::LineHeight(double points) const {
    return QFontMetricsF(Font(points, true)).height() / kUnitsPerMm;
}

// The scale is the device's dots per inch over 1200: 0.5 on a 600 dpi printer, 1 on the PDF writer
// at 1200. Each axis has its own factor, as a device may differ in the two directions. The
// painter's state is saved and restored, so the caller gets back its own scale, pen and font.
void PaintLabelSheet(QPainter& painter, const editor::LabelSheet& sheet) {
    painter.save();
    // From here on the painter draws in the type's units, whatever the device's resolution.
    painter.scale(painter.device()->logicalDpiX() / (LabelType::kUnitsPerMm * 25.4),
                  painter.device()->logicalDpiY() / (LabelType::kUnitsPerMm * 25.4));
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor gray(editor::kLabelGrayLevel, editor::kLabelGrayLevel, editor::kLabelGrayLevel);
    const QPen cut(gray, sheet.cutLineMm * LabelType::kUnitsPerMm, Qt::DashLine);
    DrawRun(painter, sheet.title);
    for (const editor::LabelBlock& block : sheet.blocks) {
        DrawRun(painter, block.heading);
        for (const editor::KeyLabel& label : block.labels) {
            // Set again for every label, because DrawRun leaves the painter with the pen of the
            // last text.
            painter.setPen(cut);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(
                QRectF(At(label.x, label.y), At(label.x + sheet.labelMm, label.y + sheet.labelMm)));
            DrawRun(painter, label.number);
            for (const editor::TextRun& line : label.lines)
                DrawRun(painter, line);
        }
    }
    painter.restore();
}

// The controls come first, then the connections, then one call of ShowFit. ShowFit reads the size
// buttons and the check box and writes to fitLabel_, so it can't run before all of them exist.
LabelSheetDialog::LabelSheetDialog(QWidget* parent, editor::EditorController& controller)
    : QDialog(parent), controller_(controller) {
    setObjectName(QStringLiteral("dlgPrintLabels"));
    setWindowTitle(QStringLiteral("Print Labels"));
    setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("A sheet of key-cap labels, laid out like the keypad, one square to cut out per key:\n"
                       "its description, or the names of its codes."),
        this));
    auto* sizeBox = new QGroupBox(QStringLiteral("Key-cap size"), this);
    auto* sizeLayout = new QVBoxLayout(sizeBox);
    for (const editor::LabelCap& cap : editor::kLabelCaps) {
        auto* button = Named(new QRadioButton(QString::fromUtf8(cap.caption), sizeBox), cap.name,
                             QString::fromUtf8(cap.accessibleName));
        sizeLayout->addWidget(button);
        // The order must stay that of kLabelCaps: Options uses a button's index to find its size.
        capButtons_.push_back(button);
    }
    // Checked before the toggled signals are connected, so this doesn't call ShowFit while
    // fitLabel_ is still null.
    capButtons_.front()->setChecked(true);
    layout->addWidget(sizeBox);
    bothLevelsBox_ = Named(new QCheckBox(QStringLiteral("&Both levels (else the level shown)"), this),
                           "cboxBothLevels", QStringLiteral("Both levels"));
    layout->addWidget(bothLevelsBox_);
    // What the sheet will be like, and where the last one went: plain text, as paths may hold anything.
    const auto addLine = [&](const char* name, const QString& accessibleName) {
        auto* label = Named(new QLabel(this), name, accessibleName);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        layout->addWidget(label);
        return label;
    };
    fitLabel_ = addLine("lblLabelFit", QStringLiteral("How the texts fit"));
    savedLabel_ = addLine("lblLabelsSaved", QStringLiteral("Saved labels"));
    savedLabel_->hide();

    auto* buttons = new QDialogButtonBox(this);
    auto* print = Named(buttons->addButton(QStringLiteral("&Print..."), QDialogButtonBox::AcceptRole),
                        "btnPrint", QStringLiteral("Print"));
    auto* pdf = Named(buttons->addButton(QStringLiteral("Save P&DF..."), QDialogButtonBox::ActionRole),
                      "btnSavePdf", QStringLiteral("Save PDF"));
    Named(buttons->addButton(QDialogButtonBox::Close), "btnClose", QStringLiteral("Close"));
    layout->addWidget(buttons);
    // Print is handled by its own click and the box's accepted signal is left unconnected, so the
    // dialog stays open after printing. Only Close, through rejected, ends it.
    connect(print, &QPushButton::clicked, this, &LabelSheetDialog::onPrintClicked);
    connect(pdf, &QPushButton::clicked, this, &LabelSheetDialog::onSavePdfClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (QRadioButton* button : capButtons_)
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            // Choosing another size toggles two buttons, the old one off and the new one on; the
            // test lays the sheet out once instead of twice.
            if (on) ShowFit();
        });
    connect(bothLevelsBox_, &QCheckBox::toggled, this, &LabelSheetDialog::ShowFit);
    ShowFit();
}

editor::LabelSheetOptions LabelSheetDialog::Options() const {
    editor::LabelSheetOptions options{.bothLevels = bothLevelsBox_->isChecked(),
                                      .level = controller_.currentLevel(),
                                      .fileName = controller_.fileName()};
    for (std::size_t i = 0; i < capButtons_.size(); ++i)
        if (capButtons_[i]->isChecked()) options.size = editor::kLabelCaps[i].size;
    return options;
}

editor::LabelSheet LabelSheetDialog::Sheet() const {
    return editor::LayOutLabelSheet(controller_.definition(), Options(), LabelType());
}

void LabelSheetDialog::ShowFit() {
    fitLabel_->setText(FromUtf8(editor::LabelFitText(Sheet())));
}

// The margins are set before the painter begins, so that its origin is already the corner of the
// printable area when the page starts. False means that painting could not begin or could not be
// finished.
bool LabelSheetDialog::PaintOnto(QPagedPaintDevice& device, const editor::LabelSheet& sheet) {
    SetMargins(device, sheet);
    QPainter painter;
    if (!painter.begin(&device)) return false;
    PaintLabelSheet(painter, sheet);
    return painter.end();
}

void LabelSheetDialog::onPrintClicked() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (dialog.exec() != QDialog::Accepted) return;
    const editor::LabelSheet sheet = Sheet();
    // The paper stays the one the user chose; the sheet must fit it at its true size.
    SetMargins(printer, sheet);
    // Read after the margins are set, so the area compared with the sheet is what remains inside
    // them. A sheet that doesn't fit is reported and nothing is painted.
    const QRectF printable = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    const std::string problem = editor::LabelPageProblem(sheet, printable.width(), printable.height());
    if (!problem.empty()) {
        controller_.desktop().boxes.ShowError(problem);
        return;
    }
    if (!PaintOnto(printer, sheet)) controller_.desktop().boxes.ShowError(editor::kLabelsNotPrinted);
}

// The PDF is painted into memory first and handed to SaveLabelSheet as a whole. Its page takes the
// sheet's own size, so the page check made for a printer isn't needed here.
void LabelSheetDialog::onSavePdfClicked() {
    const auto chosen = controller_.ChooseLabelSheetFile();
    if (!chosen) return;
    const editor::LabelSheet sheet = Sheet();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool painted = false;
    {
        // The writer lives only in this block, so it is finished with the buffer before the bytes
        // are read.
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setPageSize(QPageSize(QSizeF(sheet.pageWidthMm, sheet.pageHeightMm), QPageSize::Millimeter));
        writer.setTitle(FromUtf8(sheet.documentTitle));
        writer.setCreator(QStringLiteral("KeyloomRKxx"));
        painted = PaintOnto(writer, sheet);
    }
    const QByteArray& bytes = buffer.data();
    // The painted bytes are passed on only if PaintOnto succeeded, so a partly painted document
    // isn't handed over.
    const editor::LabelSheetSaved saved = editor::SaveLabelSheet(
        *chosen, painted ? std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())) : "");
    // The outcome is shown in the dialog in both cases; a failure is also raised in an error box.
    savedLabel_->setText(FromUtf8(saved.text));
    savedLabel_->show();
    if (!saved.saved) controller_.desktop().boxes.ShowError(saved.text);
}

} // namespace keyloom::editor::forms
