#include "downloader/link/AccessRule.h"

#include <array>
#include <filesystem>

namespace keyloom::link {

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 3> kRuleFolders{"/etc/udev/rules.d", "/usr/lib/udev/rules.d",
                                                  "/lib/udev/rules.d"};
constexpr const char* kPackagedGroupRule = "/usr/share/keyloom/udev/70-keyloom-plugdev.rules";
constexpr const char* kSourceGroupRule = "packaging/udev/70-keyloom-plugdev.rules";
// systemd-logind keeps its seats here; without it TAG+="uaccess" grants nothing.
constexpr const char* kLogindSeats = "/run/systemd/seats";

std::string Installed(const char* name) {
    for (const char* folder : kRuleFolders) {
        const fs::path path = fs::path(folder) / name;
        if (std::error_code error; fs::exists(path, error)) return path.string();
    }
    return {};
}

} // namespace

AccessRule FindAccessRule() {
    std::error_code error;
    AccessRule rule;
    rule.seatRule = Installed("70-keyloom.rules");
    rule.groupRule = Installed("70-keyloom-plugdev.rules");
    rule.groupSource = fs::exists(kPackagedGroupRule, error) ? kPackagedGroupRule : kSourceGroupRule;
    rule.seatAccess = fs::is_directory(kLogindSeats, error);
    return rule;
}

} // namespace keyloom::link
