#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace keyloom::cli {

// Where a command reads and writes; passed in so tests can run commands on string streams.
struct Streams {
    std::ostream& out;
    std::ostream& err;
    std::istream& in;
    bool errIsTerminal = false; // a progress bar goes to err only then
    bool inIsTerminal = false;  // questions are asked only then
};

struct Command {
    const char* name;
    const char* summary;
    const char* usage; // the --help text after the summary
    int (*run)(const std::vector<std::string>& words, Streams& io);
};

// The commands of each group, registered in Cli.cpp.
const std::vector<Command>& DefinitionCommands();
const std::vector<Command>& DeviceCommands();
const std::vector<Command>& LayoutCommands();

// Runs "keyloom <args...>" (args without the program name). Returns the exit status.
int Run(const std::vector<std::string>& args, Streams& io);

// A one-line reason on err, shown as TerminalText; exit status 1.
int Fail(Streams& io, const std::string& reason);

} // namespace keyloom::cli
