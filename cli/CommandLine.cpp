/*
 * Splits a command's words into options and positional arguments, and parses numbers within
 * bounds. The constructor does the whole parse in one pass, and the accessors only read what it
 * stored. The first bad option records a reason and ends the parse, so a caller checks ok() before
 * it uses the rest.
 */
#include "cli/CommandLine.h"

#include <algorithm>
#include <charconv>

namespace keyloom::cli {

namespace {
bool Listed(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
} // namespace

CommandLine::CommandLine(const std::vector<std::string>& words, const std::vector<std::string>& valueOptions,
                         const std::vector<std::string>& flagOptions) {
    bool onlyPositional = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A lone "-" counts as positional, and so does every word after "--", even one like "-x".
        if (onlyPositional || word.size() < 2 || word[0] != '-') {
            positional_.push_back(word);
            continue;
        }
        if (word == "--") {
            onlyPositional = true;
            continue;
        }
        std::string name = word;
        std::optional<std::string> inlineValue;
        // Only the first '=' splits: "--key=a=b" gives the value "a=b", and "--key=" gives an
        // empty value that still counts as given.
        if (auto eq = word.find('='); eq != std::string::npos) {
            name = word.substr(0, eq);
            inlineValue = word.substr(eq + 1);
        }
        if (Listed(valueOptions, name)) {
            if (inlineValue) {
                options_.emplace_back(name, *inlineValue);
            } else if (i + 1 < words.size()) {
                // The next word is taken whatever it looks like: "--key --level" makes "--level"
                // the value of --key.
                options_.emplace_back(name, words[++i]);
            } else {
                error_ = "option " + name + " needs a value";
                return;
            }
        } else if (Listed(flagOptions, name) && !inlineValue) {
            options_.emplace_back(name, "");
        } else {
            error_ = "unknown option " + word;
            return;
        }
    }
}

bool CommandLine::has(const std::string& option) const {
    return std::any_of(options_.begin(), options_.end(), [&](const auto& o) { return o.first == option; });
}

std::optional<std::string> CommandLine::value(const std::string& option) const {
    // The last one given wins, as shells users expect.
    for (auto it = options_.rbegin(); it != options_.rend(); ++it) {
        if (it->first == option) return it->second;
    }
    return std::nullopt;
}

std::optional<int> ParseNumber(const std::string& text, int low, int high) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12x" fails on ptr, while a number
    // too large for int fails on ec.
    if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) return std::nullopt;
    return value;
}

} // namespace keyloom::cli
