#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "downloader/link/DeviceKind.h"

namespace keyloom::sim {

enum class Model { K913, Rk24, Rk48, Rks24, Rks48, Lt500, M940 };

struct ModelInfo {
    Model model;
    std::string_view name; // as model= names it
    int keys;
    link::DeviceKind normalKind;           // after a reboot from the bootloader
    link::DeviceKind bootloaderKind;       // after a bootloader start
    std::array<link::DeviceKind, 4> kinds; // every kind the model can appear as (None fills)
    std::string_view tag9;                 // bytes 2 to 8 of the 9-byte identification report
    std::string_view tag6;                 // bytes 2 to 5 of the 6-byte one (PRG/TMode)
    bool flashDrive;                       // the bootloader reports a flash drive version
};

const ModelInfo& InfoOf(Model model);

// One simulated device: a KIND of the --simulate option with its options.
//
// Options (after "KIND:", comma-separated):
//   keys=N          number of keys the device reports (40 1D); default by model
//   protocol=N      protocolLevel of the identification reports and default ping reply (18)
//   model=NAME      RK24, RK48, RKS24, RKS48, LT500 or 940, where it fits the kind
//   ping=N[/N...]   the bytes answered to a ping (40 08); the last one is the ping reply
//   vid=N, pid=N    USB IDs shown instead of the device table's (an unknown device)
// Faults:
//   silent=N        stops answering after N received bytes: later bytes are ignored, feature
//                   reports and stream reports carrying them fail and no answer comes
//   mute=C          no answer to stream command C (the byte after 0x40), e.g. mute=0x12
//   wrong=C         every answer byte to command C inverted
//   corrupt         read-back (40 11) returns one byte changed
//   short           read-back returns 31 of its 32 bytes
//   refuse          listed but cannot be opened: access refused (no udev rule)
//   unplug=N        pulled out right after the report that carries received byte N (a report is
//                   taken whole): gone from the bus, every handle dead
//   noreturn        does not come back after a bootloader start, reboot, erase or definition
//   leftfirst       the system tells of a leaving (a restart, or unplug=N) before it answers the
//                   report that caused it: that report's call fails, though the keypad took it
//   noid            the identification feature report cannot be read
// Numbers are decimal or 0x-prefixed hexadecimal.
struct DeviceConfig {
    link::DeviceKind kind = link::DeviceKind::Rk24;
    Model model = Model::Rk24;
    int keys = 24;
    int protocolLevel = 18;
    std::vector<std::uint8_t> pingReply; // empty: the protocol level
    std::optional<std::uint16_t> vendorId;
    std::optional<std::uint16_t> productId;
    std::optional<std::size_t> silentAfter;
    std::optional<std::size_t> unplugAfter;
    std::set<std::uint8_t> mute;
    std::set<std::uint8_t> wrong;
    bool corruptReadback = false;
    bool shortReadback = false;
    bool refuseAccess = false;
    bool noReturn = false;
    bool noIdentification = false;
    bool leftFirst = false;
};

// The KIND names, in device-table order.
struct KindName {
    std::string_view name;
    link::DeviceKind kind;
    Model model;
};
extern const std::array<KindName, 13> kKindNames;

std::string_view NameOf(link::DeviceKind kind); // empty for kinds without a name
// The device a bare KIND name stands for; nullopt for an unknown name.
std::optional<DeviceConfig> DefaultConfig(std::string_view kindName);

struct SimulationSetup {
    std::vector<DeviceConfig> devices;
    std::string error; // empty when the text was understood
    bool ok() const { return error.empty(); }
};

// Parses "KIND[:option,...][+KIND[:option,...]]...", the value of --simulate.
SimulationSetup ParseSimulationSetup(std::string_view text);

} // namespace keyloom::sim
