/*
 * Translates between USB IDs, device kinds and dialects. A table row names a vendor setting
 * instead of an ID, and VendorIdOf resolves it at each lookup, so the settings passed in decide
 * which devices match.
 */
#include "downloader/link/DeviceKind.h"

namespace keyloom::link {

std::uint16_t VendorIdOf(const UsbSettings& settings, VendorSetting vendor) {
    switch (vendor) {
    case VendorSetting::LegacyA:
        return settings.LegacyVendorIdA;
    case VendorSetting::LegacyB:
        return settings.LegacyVendorIdB;
    case VendorSetting::Keypad:
        break;
    }
    return settings.KeypadVendorId;
}

// Both IDs must match the same row: product 0x180C gives PrgTMode under KeypadVendorId and None
// under another vendor ID.
DeviceKind LookupDeviceKind(const UsbSettings& settings, std::uint16_t vendorId, std::uint16_t productId) {
    for (const DeviceTableEntry& entry : kDeviceTable) {
        if (entry.productId == productId && VendorIdOf(settings, entry.vendor) == vendorId) return entry.kind;
    }
    return DeviceKind::None;
}

// Conflict, None and Minidex940Bootloader have no row and give nullopt.
std::optional<DeviceTableEntry> FindDeviceEntry(DeviceKind kind) {
    for (const DeviceTableEntry& entry : kDeviceTable) {
        if (entry.kind == kind) return entry;
    }
    return std::nullopt;
}

Dialect DialectOf(DeviceKind kind) {
    switch (kind) {
    case DeviceKind::Keypad91xV4:
    case DeviceKind::Keypad91xV5:
    case DeviceKind::Rk24:
    case DeviceKind::Rk48:
    case DeviceKind::Lt500:
    case DeviceKind::Rk24Mouse:
    case DeviceKind::Rk48Mouse:
    case DeviceKind::Lt500Mouse:
        return Dialect::Feature;
    case DeviceKind::PrgTMode:
        return Dialect::TStream;
    case DeviceKind::Bootloader913:
    case DeviceKind::Bootloader:
    case DeviceKind::RksBootloader:
    // Has no table row, but needs its case here to be spoken to like the other bootloaders.
    case DeviceKind::Minidex940Bootloader:
        return Dialect::UStream;
    default:
        return Dialect::None;
    }
}

} // namespace keyloom::link
