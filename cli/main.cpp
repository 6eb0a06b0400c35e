/*
 * Passes the arguments after the program's name, the standard streams and their terminal state to
 * Run, whose result becomes the exit status.
 */
#include "cli/Cli.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    keyloom::cli::Streams io{std::cout, std::cerr, std::cin, isatty(STDERR_FILENO) == 1,
                             isatty(STDIN_FILENO) == 1};
    return keyloom::cli::Run(args, io);
}
