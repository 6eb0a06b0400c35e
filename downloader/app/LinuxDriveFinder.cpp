/*
 * Looks through the mounted volumes for a removable one labelled QUORIX, and writes files out to
 * the device. FindQuorixDrive joins its sources by block device name: the mount table gives device
 * and mount point, the by-label links give the label, and sysfs gives the removable flag. Nothing
 * is kept between calls, so each search reads the mounts afresh.
 */
#include "downloader/app/DriveFinder.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace keyloom::downloader {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLabel = "QUORIX";

// udev writes unsafe characters of a label as \xNN.
std::string DecodeUdevName(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The bound keeps both hex digits inside the name. In "MY\x20PAD" the \x20 becomes a
        // blank, and i += 3 with the loop's ++i passes all four characters.
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x') {
            try {
                out.push_back(static_cast<char>(std::stoi(name.substr(i + 2, 2), nullptr, 16)));
                i += 3;
                continue;
            } catch (const std::exception&) {
            }
        }
        out.push_back(name[i]);
    }
    return out;
}

// mountinfo writes blanks and backslashes in paths as \ooo.
std::string DecodeMountField(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string octal = field.substr(i + 1, 3);
            // Without three octal digits the backslash is kept as it is; \040 is 4 * 8 = 32, a
            // blank.
            if (octal.find_first_not_of("01234567") == std::string::npos) {
                out.push_back(static_cast<char>(std::stoi(octal, nullptr, 8)));
                i += 3;
                continue;
            }
        }
        out.push_back(field[i]);
    }
    return out;
}

struct Mount {
    fs::path point;
    std::string source; // e.g. /dev/sdb1
};

std::vector<Mount> ReadMounts(const fs::path& mountInfo) {
    std::vector<Mount> mounts;
    std::ifstream in(mountInfo);
    std::string line;
    while (std::getline(in, line)) {
        // id parent major:minor root mount-point options [optional...] - fstype source super-options
        std::istringstream fields(line);
        std::string id, parent, device, root, point, word;
        if (!(fields >> id >> parent >> device >> root >> point)) continue;
        // The number of optional fields varies, so the lone dash is what marks the place of the
        // file system type.
        while (fields >> word && word != "-") {
        }
        std::string fsType, source;
        if (!(fields >> fsType >> source)) continue;
        mounts.push_back({DecodeMountField(point), DecodeMountField(source)});
    }
    return mounts;
}

// Block device name (sdb1) for each label udev lists.
std::map<std::string, std::string> ReadLabels(const fs::path& byLabel) {
    std::map<std::string, std::string> labels;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(byLabel, ec)) {
        std::error_code linkError;
        const fs::path target = fs::read_symlink(entry.path(), linkError);
        if (linkError) continue;
        labels[target.filename().string()] = DecodeUdevName(entry.path().filename().string());
    }
    return labels;
}

std::string ReadFirstWord(const fs::path& path) {
    std::ifstream in(path);
    std::string word;
    in >> word;
    return word;
}

} // namespace

bool LinuxDriveFinder::IsRemovable(const std::string& blockName) const {
    std::error_code ec;
    // The entries of /sys/class/block are links; only the resolved path has the disk's folder as
    // the parent of its partition.
    const fs::path device = fs::canonical(paths_.classBlock / blockName, ec);
    if (ec) return false;
    // A partition has no flag of its own: its disk's folder holds it.
    for (const fs::path& folder : {device, device.parent_path()}) {
        const std::string flag = ReadFirstWord(folder / "removable");
        // The first folder with a flag decides: for sdb1 the partition's folder yields nothing, so
        // the flag comes from sdb/removable.
        if (!flag.empty()) return flag == "1";
    }
    return false;
}

std::optional<QuorixDrive> LinuxDriveFinder::FindQuorixDrive() {
    std::error_code ec;
    const bool haveLabels = fs::is_directory(paths_.byLabel, ec);
    const auto labels = ReadLabels(paths_.byLabel);
    for (const Mount& mount : ReadMounts(paths_.mountInfo)) {
        if (mount.source.rfind("/dev/", 0) != 0) continue;
        const std::string block = fs::path(mount.source).filename().string();
        const auto label = labels.find(block);
        // Where the label folder exists, a device it does not list is not matched, even if its
        // mount point is called QUORIX. The mount point's name counts only when that folder is
        // missing.
        const bool named =
            label != labels.end() ? label->second == kLabel : !haveLabels && mount.point.filename() == kLabel;
        if (named && IsRemovable(block)) return QuorixDrive{mount.point, mount.point.string()};
    }
    return std::nullopt;
}

bool LinuxDriveFinder::Flush(const fs::path& file) {
    // Reading access is enough: fsync writes out the file's data whichever descriptor wrote it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace keyloom::downloader
