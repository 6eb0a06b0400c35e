#pragma once

#include "editor/main/LabelSheet.h"

#include <QDialog>
#include <QFont>

class QCheckBox;
class QLabel;
class QPainter;
class QPagedPaintDevice;
class QRadioButton;

namespace keyloom::editor {
class EditorController;
}

namespace keyloom::editor::forms {

// The labels' type as the sheet prints it. Sizes are whole units of 1/1200 inch and the font is not
// hinted, so the same lines fit the same way on the screen, in a PDF and on any printer.
class LabelType : public editor::TextMeasure {
public:
    static constexpr double kUnitsPerMm = 1200 / 25.4;
    static QFont Font(double points, bool bold);

    double Width(std::string_view utf8, double points) const override;
    double LineHeight(double points) const override;
};

// Paints the sheet with the painter's origin at the top left of the printable area.
void PaintLabelSheet(QPainter& painter, const editor::LabelSheet& sheet);

// Print Labels: a sheet of cut-out key-cap labels for the keys of the definition, at the large or small
// key-cap size, for the shown level or both; printed, or saved as a PDF.
class LabelSheetDialog : public QDialog {
    Q_OBJECT

public:
    LabelSheetDialog(QWidget* parent, editor::EditorController& controller);

    editor::LabelSheetOptions Options() const;
    editor::LabelSheet Sheet() const;

private:
    void ShowFit();
    bool PaintOnto(QPagedPaintDevice& device, const editor::LabelSheet& sheet);
    void onPrintClicked();
    void onSavePdfClicked();

    editor::EditorController& controller_;
    std::vector<QRadioButton*> capButtons_; // as kLabelCaps
    QCheckBox* bothLevelsBox_ = nullptr;
    QLabel* fitLabel_ = nullptr;
    QLabel* savedLabel_ = nullptr;
};

} // namespace keyloom::editor::forms
