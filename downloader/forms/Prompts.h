#pragma once

#include "downloader/app/DownloaderView.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace keyloom::downloader::forms {

using downloader::MessageIcon;

// The message boxes and the Open dialog of Keyferry's windows. The program shows real ones; the
// window tests answer them.
class Prompts {
public:
    virtual ~Prompts() = default;
    // A box with an OK button.
    virtual void ShowMessage(QWidget* parent, const std::string& text, const std::string& title,
                             MessageIcon icon) = 0;
    // Yes and No with the question icon; true for Yes.
    virtual bool AskYesNo(QWidget* parent, const std::string& text, const std::string& title) = 0;
    // The chosen path, or nothing when cancelled.
    virtual std::optional<std::string> ChooseFileToOpen(QWidget* parent,
                                                        const downloader::OpenFileRequest& request) = 0;
};

class QtPrompts final : public Prompts {
public:
    void ShowMessage(QWidget* parent, const std::string& text, const std::string& title,
                     MessageIcon icon) override;
    bool AskYesNo(QWidget* parent, const std::string& text, const std::string& title) override;
    std::optional<std::string> ChooseFileToOpen(QWidget* parent,
                                                const downloader::OpenFileRequest& request) override;
};

} // namespace keyloom::downloader::forms

namespace keyloom::downloader::forms {

// Runs an action of a window; an error that ends it (a settings file that cannot be written) is shown
// in a box instead of leaving the event loop. False when it ended so.
bool RunReportingErrors(Prompts& prompts, QWidget* parent, const std::function<void()>& action);

// A text of the core as a window shows it: "\r\n" and a lone "\r" break the line.
QString ShownText(const std::string& text);

// "Description (*.ckd)|*.ckd|..." as Qt name filters that match the extension in any case, each
// shown as its description.
QStringList OpenNameFilters(const std::string& filter);

} // namespace keyloom::downloader::forms
