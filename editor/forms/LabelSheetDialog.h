#pragma once

#include "editor/main/LabelSheet.h"

#include <QDialog>

class QCheckBox;
class QPagedPaintDevice;
class QRadioButton;

namespace keyloom::editor {
class EditorController;
}

namespace keyloom::editor::forms {

// Print Labels: a sheet of cut-out key-cap labels for the keys of the definition, at the large or small
// key-cap size, for the shown level or both; printed, or saved as a PDF.
class LabelSheetDialog : public QDialog {
    Q_OBJECT

public:
    LabelSheetDialog(QWidget* parent, editor::EditorController& controller);

    editor::LabelSheetOptions Options() const;
    // Paints the sheet onto the pages of a printer or PDF writer; false when it cannot be opened.
    static bool PaintSheet(QPagedPaintDevice& device, const editor::LabelSheet& sheet, const QString& title);

private:
    void onPrintClicked();
    void onSavePdfClicked();

    editor::EditorController& controller_;
    QRadioButton* largeButton_ = nullptr;
    QRadioButton* smallButton_ = nullptr;
    QCheckBox* bothLevelsBox_ = nullptr;
};

} // namespace keyloom::editor::forms
