#pragma once

#include "downloader/app/DeviceSide.h"

#include <string>
#include <vector>

namespace keyloom::downloader {

// Keyferry's command line once the options for dry runs are taken off: what is left is the data file
// (the one-argument rule applies to it).
struct CommandLine {
    std::vector<std::string> arguments;
    DeviceOptions device;
    std::string error; // empty when the line was understood

    bool ok() const { return error.empty(); }
};

// "--simulate KIND" (or "--simulate=KIND") and "--fast" anywhere; "--" ends the options.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

} // namespace keyloom::downloader
