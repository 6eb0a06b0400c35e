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

DeviceKind LookupDeviceKind(const UsbSettings& settings, std::uint16_t vendorId, std::uint16_t productId) {
    for (const DeviceTableEntry& entry : kDeviceTable) {
        if (entry.productId == productId && VendorIdOf(settings, entry.vendor) == vendorId) return entry.kind;
    }
    return DeviceKind::None;
}

std::optional<DeviceTableEntry> FindDeviceEntry(DeviceKind kind) {
    for (const DeviceTableEntry& entry : kDeviceTable) {
        if (entry.kind == kind) return entry;
    }
    return std::nullopt;
}

} // namespace keyloom::link
