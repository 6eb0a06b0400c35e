#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace keyloom::link {

// Vendor IDs the keypads present. They are settings (section USB of Keyferry.ini) because the
// values differ between production runs; the defaults are the ones the udev rules are written for.
inline constexpr std::uint16_t kDefaultKeypadVendorId = 0x3A4C;
inline constexpr std::uint16_t kDefaultLegacyVendorIdA = 0x3A4A;
inline constexpr std::uint16_t kDefaultLegacyVendorIdB = 0x3A4B;

inline constexpr std::string_view kUsbSection = "USB";
inline constexpr std::string_view kKeypadVendorIdKey = "KeypadVendorId";
inline constexpr std::string_view kLegacyVendorIdAKey = "LegacyVendorIdA";
inline constexpr std::string_view kLegacyVendorIdBKey = "LegacyVendorIdB";

struct UsbSettings {
    std::uint16_t KeypadVendorId = kDefaultKeypadVendorId;
    std::uint16_t LegacyVendorIdA = kDefaultLegacyVendorIdA;
    std::uint16_t LegacyVendorIdB = kDefaultLegacyVendorIdB;
};

// How the caller reads one integer setting: (section, key, default) -> value.
using IntegerReader = std::function<std::int32_t(std::string_view, std::string_view, std::int32_t)>;

// Reads the three vendor IDs; a value outside 1..0xFFFF keeps its default.
UsbSettings ReadUsbSettings(const IntegerReader& read);

} // namespace keyloom::link
