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
    const fs::path target = drive_->root / source.filename();
    std::error_code ec;
    // A file copied onto itself would be emptied.
    if (!fs::is_regular_file(source, ec) || definition::IsSameFile(source, target)) return false;
    std::string bytes;
    if (!definition::ReadWholeFile(source, bytes)) return false;
    // Into a temporary file on the drive, renamed over the old image only once it is whole and flushed:
    // a failed copy leaves the drive as it was and removes nothing of the user's.
    if (!definition::WriteFileAtomically(target, bytes) || !finder_.Flush(target)) return false;
    lastTarget_ = target;
    lastBytes_ = std::move(bytes);
    ++copyCount_;
    return true;
}

fs::path FlashDrive::LastCopy() const {
    if (lastTarget_.empty()) return {};
    // Whatever replaced our copy since (the user's own, another program's) is not ours to remove.
    std::string held;
    if (definition::ReadFile(lastTarget_, held, lastBytes_.size()) != definition::ReadStatus::Read ||
        held != lastBytes_)
        return {};
    return lastTarget_;
}

std::string NoDeviceText(const std::optional<QuorixDrive>& drive) {
    if (drive) return "Quorix found in Flash Drive mode at " + drive->name;
    return "No Quorix found! Please connect your USB keypad.";
}

} // namespace keyloom::downloader
