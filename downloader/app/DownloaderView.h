#pragma once

#include "downloader/protocol/ProcedureUi.h"

#include <optional>
#include <string>

namespace keyloom::downloader {

// The whole main window as its logic uses it: what the procedures drive plus the File boxes, the
// Open File dialog and the two guiding dialogs.
class DownloaderView : public protocol::ProcedureUi {
public:
    virtual void SetFileName(const std::string& text) = 0;
    virtual void SetFileType(const std::string& text) = 0;
    // The chosen path, or nothing when cancelled.
    virtual std::optional<std::string> ChooseFileToOpen(const platform::FileDialogState& dialog) = 0;
    // Modal: the PRG/TMode steps (its connect and "Download File" buttons call back into the
    // window's logic), and the flash-drive steps with "Show Folders" and "Copy Bin for me".
    virtual void ShowTModeDialog() = 0;
    virtual void ShowFlashDriveDialog() = 0;
    // Puts the Options menu's check mark on the item of this download mode (0, 1 or 2).
    virtual void ShowDownloadMode(int mode) = 0;
};

} // namespace keyloom::downloader
