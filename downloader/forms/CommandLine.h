#pragma once

#include <optional>
#include <string>
#include <vector>

namespace keyloom::downloader::forms {

// Keyferry's command line once the options for dry runs are taken off: what is left is the data file
// (the one-argument rule applies to it).
struct CommandLine {
    std::vector<std::string> arguments;
    std::optional<std::string> simulate; // the value of --simulate KIND
    bool fast = false;                   // --fast: every pause 20 times shorter
    std::string error;                   // empty when the line was understood

    bool ok() const { return error.empty(); }
};

// "--simulate KIND" (or "--simulate=KIND") and "--fast" anywhere; "--" ends the options.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

} // namespace keyloom::downloader::forms
