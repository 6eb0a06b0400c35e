#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "downloader/link/UsbSettings.h"

namespace keyloom::link {

// The result of a device search. The values are those the programs show and compare.
enum class DeviceKind : int {
    Conflict = -1, // devices of two or more kinds attached, or no HID service
    None = 0,
    Keypad91xV4 = 1,   // 91x keypad, firmware 4.1 to 5.0
    Keypad91xV5 = 2,   // 91x keypad, firmware 5.1 to 6.0
    Bootloader913 = 3, // bootloader of the 91x keypad (firmware 6)
    Bootloader = 4,    // RKxx/LTxxx bootloader
    Rk24 = 5,
    Rk48 = 6,
    RksBootloader = 7,
    Lt500 = 8,
    PrgTMode = 9, // RKxx/LTxxx with the rear switch in PRG
    Rk24Mouse = 10,
    Rk48Mouse = 11,
    Lt500Mouse = 12,
    // Never found by a search: the window gives it to a kind-4 or kind-7 bootloader that reports
    // the Minidex 940 model.
    Minidex940Bootloader = 13,
    Minidex940 = 14,
};

constexpr int ToInt(DeviceKind kind) {
    return static_cast<int>(kind);
}

enum class VendorSetting { Keypad, LegacyA, LegacyB };

struct DeviceTableEntry {
    DeviceKind kind;
    VendorSetting vendor;
    std::uint16_t productId;
};

inline constexpr std::array<DeviceTableEntry, 13> kDeviceTable{{
    {DeviceKind::Keypad91xV4, VendorSetting::LegacyA, 0x0A0A},
    {DeviceKind::Keypad91xV5, VendorSetting::LegacyB, 0x0607},
    {DeviceKind::Bootloader913, VendorSetting::Keypad, 0x1804},
    {DeviceKind::Bootloader, VendorSetting::Keypad, 0x1806},
    {DeviceKind::Rk24, VendorSetting::Keypad, 0x1807},
    {DeviceKind::Rk48, VendorSetting::Keypad, 0x1808},
    {DeviceKind::RksBootloader, VendorSetting::Keypad, 0x1809},
    {DeviceKind::Lt500, VendorSetting::Keypad, 0x180B},
    {DeviceKind::PrgTMode, VendorSetting::Keypad, 0x180C},
    {DeviceKind::Rk24Mouse, VendorSetting::Keypad, 0x180D},
    {DeviceKind::Rk48Mouse, VendorSetting::Keypad, 0x180E},
    {DeviceKind::Lt500Mouse, VendorSetting::Keypad, 0x180F},
    {DeviceKind::Minidex940, VendorSetting::Keypad, 0x1813},
}};

std::uint16_t VendorIdOf(const UsbSettings& settings, VendorSetting vendor);

// The table's kind for these IDs; None when the pair is not in the table.
DeviceKind LookupDeviceKind(const UsbSettings& settings, std::uint16_t vendorId, std::uint16_t productId);

// How a device of a kind is spoken to.
enum class Dialect {
    None,
    Feature, // normal keyboard mode: one byte per feature report, nothing read back
    TStream, // PRG/TMode: 9-byte reports
    UStream, // bootloaders: 65-byte reports
};
Dialect DialectOf(DeviceKind kind);

// The table row of a kind that a search can find.
std::optional<DeviceTableEntry> FindDeviceEntry(DeviceKind kind);

} // namespace keyloom::link
