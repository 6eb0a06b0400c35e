#pragma once

#include <string>
#include <string_view>

namespace keyloom::platform {

// The words of the texts that differ between desktops. Each platform has its own table.
struct PlatformWords {
    std::string_view executableSuffix; // what our programs' file names end with
    std::string_view hotKeyPlaces;     // the Shortcut wizard's sentence on where hot keys work
};

const PlatformWords& Words();

// One of our programs by the name of its file ("Keyferry.exe" on Windows, "Keyferry" on Linux).
std::string ProgramFileName(std::string_view baseName);

} // namespace keyloom::platform
