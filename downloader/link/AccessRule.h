#pragma once

#include <string>
#include <vector>

namespace keyloom::link {

// How the system gives device files to users, as far as a refusal's advice needs to know.
enum class DeviceManager {
    Udev,    // udev runs: a rules file gives the access
    None,    // no udev (a container, busybox mdev): the device files are given by hand
    Browser, // a browser on a system without udev rules, where refusals have other causes
};

// What this system offers a user refused access to a keypad: the advice of the refusal follows it.
struct AccessRule {
    std::string seatRule;    // the installed rules file that gives the seat's user access; empty: none
    std::string groupRule;   // the installed rules file that gives the plugdev group access; empty: none
    std::string groupSource; // the plugdev rules file to copy (the package's, or the source tree's)
    bool seatAccess = true;  // systemd-logind (or elogind) runs, so that the seat's rule takes effect
    // Where the seat's rules file comes from when none is installed, and its name there.
    std::string seatSourcePlace = "from the source tree";
    std::string seatSource = "packaging/udev/70-keyloom.rules";
    DeviceManager manager = DeviceManager::Udev;
};

// What FindAccessRule looks at, so that a test can show it any system.
class SystemView {
public:
    virtual ~SystemView() = default;
    virtual bool Exists(const std::string& path) const = 0;
    // The names in a folder; none when it cannot be read.
    virtual std::vector<std::string> Names(const std::string& folder) const = 0;
    // The text of a small file; empty when it cannot be read.
    virtual std::string Text(const std::string& path) const = 0;
    // A program of that name lies on the search path or in the system's own program folders.
    virtual bool HasCommand(const std::string& name) const = 0;
};

// Looks at the system's udev rule folders, at whether udev and systemd-logind run; in a browser, at
// the system the browser runs on.
AccessRule FindAccessRule();
// The same for the system the view shows.
AccessRule FindAccessRule(const SystemView& system);

} // namespace keyloom::link
