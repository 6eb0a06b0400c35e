#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace keyloom::viewer::forms {

struct SaveDialogSettings {
    QString title;
    QStringList filters;
    QString defaultSuffix;
    QString folder; // where the dialog starts
};

// The dialogs the viewer runs, behind an interface so that tests can answer them.
class ViewerDialogs {
public:
    virtual ~ViewerDialogs() = default;
    // The chosen file, or an empty string when the user cancels.
    virtual QString ChooseFileToSave(QWidget* parent, const SaveDialogSettings& settings) = 0;
    // The platform's standard error box.
    virtual void ShowError(QWidget* parent, const QString& text) = 0;
};

class QtViewerDialogs final : public ViewerDialogs {
public:
    QString ChooseFileToSave(QWidget* parent, const SaveDialogSettings& settings) override;
    void ShowError(QWidget* parent, const QString& text) override;
};

} // namespace keyloom::viewer::forms
