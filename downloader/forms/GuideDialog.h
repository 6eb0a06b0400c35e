#pragma once

#include "downloader/app/DialogTexts.h"

#include <QDialog>
#include <QString>

#include <initializer_list>
#include <span>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace keyloom::downloader::forms {

// The look the guiding dialogs share: a white tool window, centred on the main window, shown
// modally, with a bold heading, wrapped texts, switch pictures and push buttons.
class GuideDialog : public QDialog {
public:
    GuideDialog(QWidget* parent, const char* objectName, const char* title);

    // Each showing starts from the dialog's first state.
    virtual void onShown() {}

protected:
    void showEvent(QShowEvent* event) override;

    // The width of the numbered lines beside the pictures.
    static constexpr int kTextWidth = 440;

    QLabel* MakeHeading(const char* text);
    // Wrapped at the width given, or at the dialog's.
    QLabel* MakeText(const QString& text, const QString& objectName = {}, int width = 0);
    // One of the switch drawings; its accessible name describes it.
    QLabel* MakePicture(const QString& objectName, const QString& picture, const QString& description);
    QPushButton* MakeButton(const QString& objectName, const QString& caption);

    // Lays out the heading, the numbered steps with one picture beside the first two and one beside
    // the last two, and a row of the widgets given with "Done" at its right end, which closes the
    // dialog. Returns the dialog's layout, for what may follow.
    QVBoxLayout* LayOutSteps(const char* heading, std::span<const char* const> steps,
                             const downloader::GuidePicture& first, const downloader::GuidePicture& last,
                             std::initializer_list<QWidget*> buttons);
};

} // namespace keyloom::downloader::forms
