#include "downloader/link/AccessRule.h"

#include <algorithm>
#include <array>

namespace keyloom::link {

namespace {

constexpr std::array<const char*, 3> kRuleFolders{"/etc/udev/rules.d", "/usr/lib/udev/rules.d",
                                                  "/lib/udev/rules.d"};
constexpr const char* kPackagedGroupRule = "/usr/share/keyloom/udev/70-keyloom-plugdev.rules";
constexpr const char* kSourceGroupRule = "packaging/udev/70-keyloom-plugdev.rules";
// udevd's control socket: it is there while udev runs, and rules files take effect only then.
constexpr const char* kUdevControl = "/run/udev/control";
// logind keeps a file per seat here while it runs; the folder alone may be left from an earlier boot.
constexpr const char* kLogindSeats = "/run/systemd/seats";
constexpr std::array<const char*, 3> kLogindNames{"systemd-logind", "elogind-daemon", "elogind"};

std::string Installed(const SystemView& system, const char* name) {
    for (const char* folder : kRuleFolders) {
        const std::string path = std::string(folder) + "/" + name;
        if (system.Exists(path)) return path;
    }
    return {};
}

bool ProcessRuns(const SystemView& system, const char* const* names, std::size_t count) {
    for (const std::string& entry : system.Names("/proc")) {
        if (entry.empty() ||
            !std::all_of(entry.begin(), entry.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        std::string comm = system.Text("/proc/" + entry + "/comm");
        while (!comm.empty() && (comm.back() == '\n' || comm.back() == ' '))
            comm.pop_back();
        if (std::find(names, names + count, comm) != names + count) return true;
    }
    return false;
}

// A seat file, and logind itself among the processes: without it TAG+="uaccess" grants nothing. Where
// the processes of others are hidden this says no, and the advice is the plugdev rule, which works
// with logind too.
bool LogindRuns(const SystemView& system) {
    return !system.Names(kLogindSeats).empty() &&
           ProcessRuns(system, kLogindNames.data(), kLogindNames.size());
}

} // namespace

AccessRule FindAccessRule(const SystemView& system) {
    AccessRule rule;
    rule.seatRule = Installed(system, "70-keyloom.rules");
    rule.groupRule = Installed(system, "70-keyloom-plugdev.rules");
    rule.groupSource = system.Exists(kPackagedGroupRule) ? kPackagedGroupRule : kSourceGroupRule;
    rule.seatAccess = LogindRuns(system);
    rule.manager = system.Exists(kUdevControl) && system.HasCommand("udevadm") ? DeviceManager::Udev
                                                                               : DeviceManager::None;
    return rule;
}

} // namespace keyloom::link
