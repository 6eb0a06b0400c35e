/*
 * Takes the command-line words, without the program name, and turns them into one command's run
 * and an exit code. Run answers the global options first, then looks the first word up in the
 * joined command groups and hands the remaining words to the match. Usage errors without a command
 * return 2, while an unknown command goes through Fail and returns 1.
 */
#include "cli/Cli.h"
#include "cli/TerminalText.h"

#include <ostream>

#ifndef KEYLOOM_VERSION
#define KEYLOOM_VERSION "0.0.0"
#endif

namespace keyloom::cli {

namespace {

std::vector<Command> AllCommands() {
    std::vector<Command> all;
    for (const auto* group : {&DefinitionCommands(), &LayoutCommands(), &DeviceCommands()}) {
        all.insert(all.end(), group->begin(), group->end());
    }
    return all;
}

void PrintUsage(std::ostream& out) {
    out << "Usage: keyloom COMMAND [OPTIONS]\n"
           "Builds flash images and decodes macros of RK24/RK48 keypad definitions, and talks to the "
           "keypads.\n\n"
           "Commands:\n";
    for (const Command& c : AllCommands()) {
        std::string name = c.name;
        // Pads the name to a 12-character column; a longer name would be cut.
        name.resize(12, ' ');
        out << "  " << name << c.summary << "\n";
    }
    out << "\nRun 'keyloom COMMAND --help' for a command's options. 'keyloom --version' prints the "
           "version.\n";
}

} // namespace

// The reason can contain the user's own words, so it passes through TerminalText before it is
// printed.
int Fail(Streams& io, const std::string& reason) {
    io.err << "keyloom: " << TerminalText(reason) << "\n";
    return 1;
}

int Run(const std::vector<std::string>& args, Streams& io) {
    if (args.empty()) {
        PrintUsage(io.err);
        return 2;
    }
    const std::string& first = args.front();
    if (first == "--help" || first == "-h" || first == "help") {
        PrintUsage(io.out);
        return 0;
    }
    if (first == "--version") {
        io.out << "keyloom " << KEYLOOM_VERSION << "\n";
        return 0;
    }
    for (const Command& c : AllCommands()) {
        if (first != c.name) continue;
        std::vector<std::string> words(args.begin() + 1, args.end());
        for (const std::string& w : words) {
            // Help wins wherever it stands among the words, even as another option's value, and
            // the command does not run.
            if (w == "--help" || w == "-h") {
                io.out << "Usage: keyloom " << c.name << " " << c.usage << "\n";
                return 0;
            }
        }
        return c.run(words, io);
    }
    return Fail(io, "unknown command '" + first + "' (see 'keyloom --help')");
}

} // namespace keyloom::cli
