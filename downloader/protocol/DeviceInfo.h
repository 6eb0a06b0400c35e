#pragma once

#include <cstdint>
#include <string>

namespace keyloom::protocol {

// What the program knows about the attached device beyond its kind.
struct DeviceInfo {
    // PRG/TMode answers, cleared by each 'T' query.
    std::string version;   // up to 16 characters
    std::string buildDate; // up to 8 characters
    std::uint8_t bootloaderInstalled = 0;
    // Cleared at each detection: byte 1 of the identification report, and the keypad's own number of
    // keys as its bootloader reports it.
    int protocolLevel = 0;
    int numberOfKeys = 0;
    // Set by each ping.
    std::uint8_t pingReply = 0;
    // The bootloader's texts of the last 'U' query.
    std::string bootloaderVersion;
    std::string keypadVersion;
    std::string flashDriveVersion;
};

} // namespace keyloom::protocol
