#pragma once

#include "cli/Cli.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace keyloom::clitest {

struct CliResult {
    int status;
    std::string out;
    std::string err;
};

// The keypad-emulator and keyloom programs when the tests run over the real USB path (set by ctest).
inline const char* Emulator() {
    return std::getenv("KEYLOOM_EMULATOR");
}

// Runs a program with input on its standard input; its output and exit status.
CliResult RunProgram(const std::vector<std::string>& argv, const std::string& input);

// "keyloom ... --simulate KIND [--fast] [--dump-device OUT]" as
// "keypad-emulator [--dump-device OUT] [harness options] KIND -- keyloom ...": the same keypads, found
// through hidapi, with every pause at full length.
std::vector<std::string> ThroughEmulator(const std::vector<std::string>& args,
                                         const std::vector<std::string>& harnessOptions = {});

// Runs "keyloom args..." on string streams; input answers the tool's questions. Under the emulator a
// command with --simulate runs as a program through it instead (unless it needs a terminal).
inline CliResult RunCli(std::vector<std::string> args, const std::string& input = "",
                        bool inIsTerminal = false) {
    if (Emulator() && !inIsTerminal) {
        const std::vector<std::string> emulated = ThroughEmulator(args);
        if (!emulated.empty()) return RunProgram(emulated, input);
    }
    std::ostringstream out, err;
    std::istringstream in(input);
    cli::Streams io{out, err, in, false, inIsTerminal};
    const int status = cli::Run(args, io);
    return {status, out.str(), err.str()};
}

} // namespace keyloom::clitest
