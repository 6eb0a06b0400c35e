#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace keyloom::downloader {

// The removable drive labelled QUORIX that a keypad shows in its flash-drive switch position.
struct QuorixDrive {
    std::filesystem::path root; // where files go
    std::string name;           // as the user knows it: "E:\" on Windows, the mount point on Linux
};

// Finds the QUORIX drive; the programs fill it in for their platform, tests with a fake.
class DriveFinder {
public:
    virtual ~DriveFinder() = default;
    virtual std::optional<QuorixDrive> FindQuorixDrive() = 0;
    // Writes a copied file out to the device, so that nothing is lost when the switch moves.
    virtual bool Flush(const std::filesystem::path& file) = 0;
};

// Mounted volumes of Linux: the label from /dev/disk/by-label (or, where udev keeps no labels, a mount
// point named after the label), the removable flag from sysfs. The roots are parameters for tests.
class LinuxDriveFinder : public DriveFinder {
public:
    struct Paths {
        std::filesystem::path mountInfo = "/proc/self/mountinfo";
        std::filesystem::path byLabel = "/dev/disk/by-label";
        std::filesystem::path classBlock = "/sys/class/block";
    };
    LinuxDriveFinder() = default;
    explicit LinuxDriveFinder(Paths paths) : paths_(std::move(paths)) {}

    std::optional<QuorixDrive> FindQuorixDrive() override;
    bool Flush(const std::filesystem::path& file) override;

private:
    bool IsRemovable(const std::string& blockName) const;
    Paths paths_;
};

// What the flash-drive method keeps: the drive of the last search and the last copy.
class FlashDrive {
public:
    explicit FlashDrive(DriveFinder& finder) : finder_(finder) {}

    // Searches anew; the drive stays known until the next search.
    bool FindQuorixDrive();
    const std::optional<QuorixDrive>& drive() const { return drive_; }

    // The largest source a copy takes: the keypad's whole flash; an image of 48 keys is about 16 KB.
    static constexpr std::size_t kMaxBinSize = 64 * 1024;

    // "Copy Bin for me": the source byte for byte to the drive's root under its own name, replacing a
    // file there only once the copy is whole. False, with the reason when asked, when no drive is known,
    // the source is the file on the drive itself, cannot be read or is larger than kMaxBinSize, or the
    // copy fails (the system's reason; the drive then keeps what it held).
    bool CopyBin(const std::filesystem::path& source, std::string* reason = nullptr);
    // The file the last successful copy of this run made, while it still holds what was copied; empty
    // otherwise. Only this file may be removed for the user.
    std::filesystem::path LastCopy() const;
    // Copies made so far.
    int copyCount() const { return copyCount_; }

private:
    DriveFinder& finder_;
    std::optional<QuorixDrive> drive_;
    std::filesystem::path lastTarget_;
    std::string lastBytes_;
    int copyCount_ = 0;
};

// The Keypad box text when no device answers: the drive, or the request to connect the keypad.
std::string NoDeviceText(const std::optional<QuorixDrive>& drive);

} // namespace keyloom::downloader
