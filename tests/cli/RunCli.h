#pragma once

#include "cli/Cli.h"

#include <sstream>
#include <string>
#include <vector>

namespace keyloom::clitest {

struct CliResult {
    int status;
    std::string out;
    std::string err;
};

// Runs "keyloom args..." on string streams; input answers the tool's questions.
inline CliResult RunCli(std::vector<std::string> args, const std::string& input = "",
                        bool inIsTerminal = false) {
    std::ostringstream out, err;
    std::istringstream in(input);
    cli::Streams io{out, err, in, false, inIsTerminal};
    const int status = cli::Run(args, io);
    return {status, out.str(), err.str()};
}

} // namespace keyloom::clitest
