/*
 * Fills the three USB vendor IDs through the caller's reader, checking each on its own so that one
 * bad value leaves the others as read.
 */
#include "downloader/link/UsbSettings.h"

namespace keyloom::link {

namespace {
std::uint16_t ReadVendorId(const IntegerReader& read, std::string_view key, std::uint16_t def) {
    const std::int32_t value = read(kUsbSection, key, def);
    // The check is on the 32-bit value, before the cast: 65537 would otherwise become 1.
    return value >= 1 && value <= 0xFFFF ? static_cast<std::uint16_t>(value) : def;
}
} // namespace

UsbSettings ReadUsbSettings(const IntegerReader& read) {
    UsbSettings settings;
    // Calling an empty std::function throws, so without a reader the defaults stand.
    if (!read) return settings;
    settings.KeypadVendorId = ReadVendorId(read, kKeypadVendorIdKey, kDefaultKeypadVendorId);
    settings.LegacyVendorIdA = ReadVendorId(read, kLegacyVendorIdAKey, kDefaultLegacyVendorIdA);
    settings.LegacyVendorIdB = ReadVendorId(read, kLegacyVendorIdBKey, kDefaultLegacyVendorIdB);
    return settings;
}

} // namespace keyloom::link
