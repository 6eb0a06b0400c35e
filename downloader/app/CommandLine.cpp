/*
 * Sorts the arguments, from left to right, into dry-run options and the rest, whose order is kept,
 * then has DeviceOptionsProblem judge the collected options.
 */
#include "downloader/app/CommandLine.h"

#include <string_view>

namespace keyloom::downloader {

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    constexpr std::string_view kSimulate = "--simulate";
    CommandLine result;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded) {
            result.arguments.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--fast") {
            result.device.fast = true;
        } else if (argument == kSimulate) {
            if (i + 1 == arguments.size()) {
                result.error = "--simulate needs a KIND, e.g. --simulate rk48";
                return result;
            }
            // Takes the next argument whatever it is, even "--" or "--fast", and steps over it.
            result.device.simulate = arguments[++i];
        } else if (argument.starts_with(std::string(kSimulate) + "=")) {
            result.device.simulate = argument.substr(kSimulate.size() + 1);
        } else {
            // An unknown option such as "--slow" is not refused here but passed on as an argument.
            result.arguments.push_back(argument);
        }
    }
    result.error = DeviceOptionsProblem(result.device);
    return result;
}

} // namespace keyloom::downloader
