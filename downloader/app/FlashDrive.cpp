#include "downloader/app/DriveFinder.h"

#include "definition/SafeFile.h"

namespace keyloom::downloader {

namespace fs = std::filesystem;

bool FlashDrive::FindQuorixDrive() {
    drive_ = finder_.FindQuorixDrive();
    return drive_.has_value();
}

bool FlashDrive::CopyBin(const fs::path& source, std::string* reason) {
    const auto fail = [reason](std::string why) {
        if (reason) *reason = std::move(why);
        return false;
    };
    if (!drive_) return fail("no QUORIX drive is known");
    const fs::path target = drive_->root / source.filename();
    // A file copied onto itself would be emptied.
    if (definition::IsSameFile(source, target)) return fail("it is the file on the drive itself");
    std::string bytes;
    switch (definition::ReadFile(source, bytes, kMaxBinSize)) {
    case definition::ReadStatus::Read:
        break;
    case definition::ReadStatus::TooLarge:
        return fail("it is larger than 64 KB, which no keypad image is");
    case definition::ReadStatus::Unreadable:
        return fail("it cannot be read");
    }
    // Into a temporary file on the drive, renamed over the old image only once it is whole and flushed:
    // a failed copy leaves the drive as it was and removes nothing of the user's.
    std::string why;
    if (!definition::WriteFileAtomically(target, bytes, &why)) return fail(why);
    if (!finder_.Flush(target)) return fail("it could not be written out to the drive");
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
