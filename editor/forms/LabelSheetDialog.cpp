#include "editor/forms/LabelSheetDialog.h"

#include "editor/main/EditorController.h"
#include "platform/WidgetNaming.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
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

#include <filesystem>

namespace keyloom::editor::forms {

namespace {

using platform::FromUtf8;
using platform::Named;

constexpr qreal kMarginMm = 12.0;
constexpr qreal kTitleMm = 8.0;
constexpr qreal kLargestPoints = 8.0;
constexpr qreal kSmallestPoints = 4.5;

// The painter draws in millimetres: a type size in points is divided by the scale, which the drawing
// multiplies it by again.
QFont Type(QFont font, qreal points, qreal perMm, bool bold) {
    font.setPointSizeF(points / perMm);
    font.setBold(bold);
    return font;
}

// The text in the square, in the largest type that fits it whole words to a line; a word too long
// for the square even in the smallest type is broken.
void DrawLabelText(QPainter& painter, const QRectF& box, const QString& text, qreal perMm) {
    QFont font = painter.font();
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    for (qreal points = kLargestPoints; points >= kSmallestPoints; points -= 0.5) {
        font = Type(font, points, perMm, true);
        painter.setFont(font);
        const QRectF needed = painter.boundingRect(box, flags, text);
        if (needed.width() <= box.width() && needed.height() <= box.height()) {
            painter.drawText(box, flags, text);
            return;
        }
    }
    painter.drawText(box, flags | Qt::TextWrapAnywhere, text);
}

} // namespace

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
    largeButton_ = Named(new QRadioButton(QStringLiteral("&Large key caps (18 mm)"), sizeBox),
                         "rbLargeLabels", QStringLiteral("Large key caps (18 mm)"));
    smallButton_ = Named(new QRadioButton(QStringLiteral("&Small key caps (14 mm)"), sizeBox),
                         "rbSmallLabels", QStringLiteral("Small key caps (14 mm)"));
    largeButton_->setChecked(true);
    sizeLayout->addWidget(largeButton_);
    sizeLayout->addWidget(smallButton_);
    layout->addWidget(sizeBox);
    bothLevelsBox_ = Named(new QCheckBox(QStringLiteral("&Both levels (else the level shown)"), this),
                           "cboxBothLevels", QStringLiteral("Both levels"));
    layout->addWidget(bothLevelsBox_);

    auto* buttons = new QDialogButtonBox(this);
    auto* print = Named(buttons->addButton(QStringLiteral("&Print..."), QDialogButtonBox::AcceptRole),
                        "btnPrint", QStringLiteral("Print"));
    auto* pdf = Named(buttons->addButton(QStringLiteral("Save P&DF..."), QDialogButtonBox::ActionRole),
                      "btnSavePdf", QStringLiteral("Save PDF"));
    Named(buttons->addButton(QDialogButtonBox::Close), "btnClose", QStringLiteral("Close"));
    layout->addWidget(buttons);
    connect(print, &QPushButton::clicked, this, &LabelSheetDialog::onPrintClicked);
    connect(pdf, &QPushButton::clicked, this, &LabelSheetDialog::onSavePdfClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

editor::LabelSheetOptions LabelSheetDialog::Options() const {
    return {.size = smallButton_->isChecked() ? editor::LabelSize::Small : editor::LabelSize::Large,
            .bothLevels = bothLevelsBox_->isChecked(),
            .level = controller_.currentLevel()};
}

bool LabelSheetDialog::PaintSheet(QPagedPaintDevice& device, const editor::LabelSheet& sheet,
                                  const QString& title) {
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const qreal perMm = device.logicalDpiX() / 25.4;
    painter.scale(perMm, perMm); // millimetres from here on
    const QFont font(QStringLiteral("DejaVu Sans"));
    painter.setFont(Type(font, 9, perMm, true));
    painter.drawText(QRectF(0, 0, 186, kTitleMm), Qt::AlignLeft | Qt::AlignTop, title);
    const qreal size = sheet.labelMm;
    QPen cut(QColor(0x90, 0x90, 0x90), 0.2, Qt::DashLine);
    for (const editor::LabelBlock& block : sheet.blocks) {
        painter.setPen(Qt::black);
        painter.setFont(Type(font, 8, perMm, true));
        painter.drawText(QRectF(0, kTitleMm + block.headingY, 186, 6), Qt::AlignLeft | Qt::AlignTop,
                         FromUtf8(block.heading));
        for (const editor::KeyLabel& label : block.labels) {
            const QRectF square(label.x, kTitleMm + label.y, size, size);
            painter.setPen(cut);
            painter.drawRect(square);
            // The key's number, small in a corner, finds the right cap; the text fills the rest.
            painter.setFont(Type(font, 4, perMm, false));
            painter.setPen(QColor(0x90, 0x90, 0x90));
            painter.drawText(square.adjusted(0.8, 0.5, -0.8, -0.5), Qt::AlignLeft | Qt::AlignTop,
                             QString::number(label.keyNumber));
            painter.setPen(Qt::black);
            DrawLabelText(painter, square.adjusted(1.2, 2.2, -1.2, -1.2), FromUtf8(label.text), perMm);
        }
    }
    return painter.end();
}

void LabelSheetDialog::onPrintClicked() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (dialog.exec() != QDialog::Accepted) return;
    const QString title = QFileInfo(QString::fromStdString(controller_.fileName())).fileName();
    PaintSheet(printer, editor::LayOutLabelSheet(controller_.definition(), Options()), title);
}

void LabelSheetDialog::onSavePdfClicked() {
    const auto chosen = controller_.ChooseLabelSheetFile();
    if (!chosen) return;
    QPdfWriter writer(QString::fromStdString(chosen->string()));
    writer.setResolution(300);
    const QString title = QFileInfo(QString::fromStdString(controller_.fileName())).fileName();
    writer.setTitle(title + QStringLiteral(" - key labels"));
    writer.setCreator(QStringLiteral("KeyloomRKxx"));
    if (!PaintSheet(writer, editor::LayOutLabelSheet(controller_.definition(), Options()), title))
        controller_.desktop().boxes.Warn("The labels could not be written to " + chosen->string() + ".");
}

} // namespace keyloom::editor::forms
