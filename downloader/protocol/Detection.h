#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "downloader/link/AccessRule.h"
#include "downloader/link/DeviceKind.h"
#include "downloader/link/KeypadLink.h"
#include "downloader/protocol/DeviceInfo.h"
#include "downloader/protocol/KeypadCommands.h"

namespace keyloom::protocol {

inline constexpr std::string_view kNoKeypadText = "No Quorix found! Please connect your USB keypad.";
inline constexpr std::string_view kConflictText =
    "***Please connect only ONE programmable device at a time!***";

// The Keypad box's line for a kind found by a search (kNoKeypadText for None).
std::string_view KeypadBoxText(link::DeviceKind kind);

// What to show when the system lists a keypad the user may not open, and how to fix it on this system
// (where the access rule lies, whether it takes effect here).
std::string AccessRefusedText(const std::vector<link::RefusedDevice>& refused, const link::AccessRule& rule);

// The Progress box's note before a command goes to the device found (current) while a keypad beside
// it was refused.
std::string RefusedBesideText(const std::vector<link::RefusedDevice>& refused, link::DeviceKind current);

struct Detection {
    link::DeviceKind kind = link::DeviceKind::None; // the current device (13 for a Minidex 940 bootloader)
    std::vector<link::RefusedDevice> refused;       // keypads listed but not opened
};

// The window's device detection without its cursor: searches, shows the result in the Keypad box
// and, without keepOpen, reads the identification of bootloaders and PRG/TMode devices and queries
// their versions. noDeviceText replaces kNoKeypadText when nothing was found (the window names a
// QUORIX drive there); a keypad that could not be opened is shown as refused instead, with the advice
// for rule, and after the device found when there is one.
Detection DetectDevice(ProcedureContext& context, bool keepOpen,
                       std::string_view noDeviceText = kNoKeypadText, const link::AccessRule& rule = {});

// What `keyloom devices` prints: the Keypad box as lines, and every refused keypad with the fix.
struct DeviceListing {
    link::DeviceKind kind = link::DeviceKind::None;
    std::vector<std::string> lines;
    bool refused = false; // a keypad of the table was listed but could not be opened
};
DeviceListing DescribeDevices(link::KeypadLink& link, DeviceInfo& info,
                              std::string_view noDeviceText = kNoKeypadText,
                              const link::AccessRule& rule = {});

} // namespace keyloom::protocol
