#include "downloader/app/DriveFinder.h"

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
    if (!fs::is_regular_file(source, ec)) return false;
    // A half-written image on the keypad's drive is worse than none.
    if (!fs::copy_file(source, lastTarget_, fs::copy_options::overwrite_existing, ec) ||
        !finder_.Flush(lastTarget_)) {
        fs::remove(lastTarget_, ec);
        return false;
    }
    ++copyCount_;
    return true;
}

std::string NoDeviceText(const std::optional<QuorixDrive>& drive) {
    if (drive) return "Quorix found in Flash Drive mode at " + drive->name;
    return "No Quorix found! Please connect your USB keypad.";
}

} // namespace keyloom::downloader
