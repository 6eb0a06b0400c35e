#pragma once

#include <optional>
#include <string>
#include <vector>

namespace keyloom::cli {

// The words after the command name, split into options and positional arguments.
// An option takes a value when it is listed in valueOptions ("--key 3" or "--key=3").
class CommandLine {
public:
    CommandLine(const std::vector<std::string>& words, const std::vector<std::string>& valueOptions,
                const std::vector<std::string>& flagOptions);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    bool has(const std::string& option) const;
    std::optional<std::string> value(const std::string& option) const;
    const std::vector<std::string>& positional() const { return positional_; }

private:
    std::vector<std::pair<std::string, std::string>> options_;
    std::vector<std::string> positional_;
    std::string error_;
};

// Whole decimal number in [low, high], or nothing.
std::optional<int> ParseNumber(const std::string& text, int low, int high);

} // namespace keyloom::cli
