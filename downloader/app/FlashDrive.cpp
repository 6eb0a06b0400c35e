#include "downloader/app/DriveFinder.h"

#include "definition/SafeFile.h"

namespace keyloom::downloader {

namespace fs = std::filesystem;

bool FlashDrive::FindQuorixDrive() {
    drive_ = finder_.FindQuorixDrive();
    return drive_.has_value();
}

bool FlashDrive::CopyBin(const fs::path& source) {
    if (!drive_) return false;
    lastTarget_ = drive_->root / source.filename();
    std::error_code ec;
    // A file copied onto itself would be emptied.
    if (!fs::is_regular_file(source, ec) || definition::IsSameFile(source, lastTarget_)) return false;
    std::string bytes;
    if (!definition::ReadWholeFile(source, bytes)) return false;
    // Into a temporary file on the drive, renamed over the old image only once it is whole and flushed:
    // a failed copy leaves the drive as it was and removes nothing of the user's.
    if (!definition::WriteFileAtomically(lastTarget_, bytes) || !finder_.Flush(lastTarget_)) return false;
    ++copyCount_;
    return true;
}

std::string NoDeviceText(const std::optional<QuorixDrive>& drive) {
    if (drive) return "Quorix found in Flash Drive mode at " + drive->name;
    return "No Quorix found! Please connect your USB keypad.";
}

} // namespace keyloom::downloader
