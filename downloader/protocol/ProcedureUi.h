#pragma once

#include "downloader/protocol/ProgressSink.h"
#include "platform/services/DesktopServices.h"

#include <string>

namespace keyloom::protocol {

// The downloader's main window as the procedures drive it: besides the Keypad and Progress boxes, the
// progress bar, the cursor, message boxes and the download-failed dialog. The window fills it in; the
// command-line tool and the tests have their own.
class ProcedureUi : public ProgressSink {
public:
    virtual void SetProgressMaximum(int maximum) = 0;
    virtual void SetProgressPosition(int position) = 0;
    virtual void StepProgress() = 0;
    virtual void FillProgress() = 0; // position = maximum

    virtual void Repaint() = 0;
    virtual void SetBusyCursor(bool busy) = 0;

    // A message box with an OK button; an empty title is the program's name.
    virtual void ShowMessage(const std::string& text, const std::string& title, platform::BoxIcon icon) = 0;
    // A question with Yes and No (question icon); true for Yes.
    virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;
    // After a failed standard download: offers the switch methods for the next try.
    virtual void ShowDownloadFailedDialog() = 0;
};

} // namespace keyloom::protocol
