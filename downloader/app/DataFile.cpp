// Loading a data file into the window: the kind by extension, the load, and the texts of each source.
#include "downloader/app/CkdLoad.h"
#include "downloader/app/Downloader.h"
#include "downloader/app/UpgFile.h"

#include <array>

namespace keyloom::downloader {

namespace {

// One row of a table below. The rows are picked by the number of the FileKind, so their order must
// follow that enum.
struct LoadTexts {
    const char* fileType; // nullptr: the box keeps its text
    const char* loaded;
    const char* failed;
    bool failureForgetsFile; // FileKind becomes none
};

// By FileKind (None is an invalid file type), for each source.
constexpr std::array<LoadTexts, 4> kCommandLineTexts{{
    {nullptr, "", "\r\nERROR: INVALID FILE TYPE!\r\n", true},
    {"Quorix Key Definitions (.CKD)", "\r\nFile read successfully.\r\n", "\r\nFile read failed.\r\n", false},
    {"Key Definitions for flash drive copy (.BIN)", "\r\nFile read successfully.\r\n",
     "\r\nFile read failed.\r\n", false},
    {"Device Firmware Upgrade(.UPG)", "\r\nFile read successfully.\r\n", "\r\nFile read failed.\r\n", true},
}};
constexpr std::array<LoadTexts, 4> kDialogTexts{{
    {"", "", "\r\nINVALID FILE TYPE.\r\n", true},
    {"Quorix Key Definitions (.CKD)", "\r\nFile read SUCCESSFUL.\r\n", "\r\nFile read FAILED!\r\n", true},
    {"Key Definitions for flash drive copy (.BIN)", "\r\nFile exists for copy. Must use Flash Drive Copy!",
     "\r\nFile does not exist.\r\n", false},
    {"Device Firmware Upgrade (.UPG)", "File read SUCCESSFUL.\r\n", "\r\nFile read FAILED!\r\n", true},
}};

constexpr const char* kOpenFilter =
    "Custom Key Definitions (*.ckd)|*.ckd|Flash Drive Copy (*.bin)|*.bin|Firmware "
    "Upgrade (*.upg)|*.upg|Any File(*.*)|*.*";
// Positions, counted from 1, of the pairs in kOpenFilter; reordering the filter text means
// changing these too.
enum FilterIndex { kCkdFilter = 1, kBinFilter = 2, kUpgFilter = 3 };

} // namespace

// Returns whether the extension named a known kind, not whether the load worked: a .ckd file that
// fails to load still gives true. The outcome of the load shows in the progress text and in the
// members set here.
bool Downloader::OpenDataFile(const std::filesystem::path& path, FileSource source) {
    const bool dialog = source == FileSource::OpenDialog;
    if (!dialog) view_.AppendProgress("Open data file (from command line):");
    view_.SetFileName(path.string());
    filePath_ = path;
    fileKind_ = KindOfFile(path);
    const LoadTexts& texts = (dialog ? kDialogTexts : kCommandLineTexts)[static_cast<int>(fileKind_)];
    // An empty text differs from nullptr: for an invalid type the dialog clears the box, while the
    // command line leaves it alone.
    if (texts.fileType) view_.SetFileType(texts.fileType);
    if (dialog) view_.Repaint();

    auto progress = [this](std::string_view text) { view_.AppendProgress(std::string(text)); };
    bool loaded = false;
    switch (fileKind_) {
    case FileKind::None:
        break;
    case FileKind::Ckd:
        // ReadCkdFile sets the reason only when it refuses a definition, not when the file is
        // missing, so the reason of an earlier load must go first.
        ckdRefusal_.clear();
        keyCount_ = ReadCkdFile(path, image_, problems_, progress, &ckdRefusal_);
        loaded = keyCount_ != 0;
        break;
    case FileKind::Bin: {
        std::error_code ec;
        // Only the file's existence is checked; its content is not read here. With ec, a file
        // system error counts as not loaded instead of throwing.
        loaded = std::filesystem::is_regular_file(path, ec);
        break;
    }
    case FileKind::Upg:
        if (dialog) firmware_.versionByte = 0;
        upgResult_ = ReadUpgFile(path, firmware_, progress,
                                 [this](std::string_view line) { view_.AppendFileLine(std::string(line)); });
        loaded = upgResult_ == UpgResult::Valid;
        break;
    }
    view_.AppendProgress(loaded ? texts.loaded : texts.failed);
    if (loaded && dialog && fileKind_ == FileKind::Upg) {
        // The high four bits are the major number and the low four the minor one: 0x23 shows as
        // "2.3x".
        view_.AppendProgress(
            "\r\nNew firmware version will be: " + std::to_string(firmware_.versionByte >> 4) + "." +
            std::to_string(firmware_.versionByte & 0x0F) + "x.");
    }
    // Taken before the next line may reset fileKind_, or a failed load would look like an unknown
    // extension.
    const bool valid = fileKind_ != FileKind::None;
    if (!loaded && texts.failureForgetsFile) fileKind_ = FileKind::None;
    return valid;
}

// Forgets the current file before the dialog opens, so after a cancel no file kind or key count is
// left from the earlier choice.
void Downloader::ChooseFile() {
    view_.SetFileName("");
    view_.SetFileType("");
    fileKind_ = FileKind::None;
    keyCount_ = 0;
    view_.Repaint();

    int filter = kCkdFilter;
    // An attached bootloader is tested first and so wins over a flash drive. The filter is only
    // the dialog's preselection; OpenDataFile goes by the extension of the chosen file.
    if (current_ == DeviceKind::Bootloader913 || current_ == DeviceKind::Bootloader ||
        current_ == DeviceKind::Minidex940Bootloader) {
        filter = kUpgFilter;
    } else if (flash_.FindQuorixDrive() || mode_ == kFlashDriveMode) {
        filter = kBinFilter;
    }
    view_.AppendProgress("\r\nOpen file.  ");
    platform::FileDialogState dialog;
    dialog.title = "Open CKD file (or other file type)";
    dialog.filter = kOpenFilter;
    dialog.filterIndex = filter;
    dialog.defaultExtension = "ckd";
    dialog.initialFolder = settings_.openFolder;
    const auto chosen = view_.ChooseFileToOpen(dialog);
    if (!chosen) {
        view_.AppendProgress("\r\nFile read Canceled.\r\n");
        return;
    }
    // The result can be dropped, as OpenDataFile itself reports success or failure in the view.
    OpenDataFile(*chosen, FileSource::OpenDialog);
}

} // namespace keyloom::downloader
