#pragma once

#include <string>

namespace keyloom::protocol {

// Where the procedures show what they do: the window's Progress and Keypad boxes, or a terminal.
// Every text brings its own line break ("\r\n") at its front.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;

    virtual void AppendProgress(const std::string& text) = 0;
    virtual void SetKeypadText(const std::string& text) = 0;
    virtual void AppendKeypadText(const std::string& text) = 0;
    // A line read from a file (its line end included) for the Progress box, which shows it as it is; a
    // terminal breaks the line only at its end, as a break inside would pass for a line of its own.
    virtual void AppendFileLine(const std::string& line) { AppendProgress(line); }
    // Lets the window handle its pending events, at the points where a procedure waits for the user
    // to see something.
    virtual void ProcessEvents() {}
};

// Keeps the texts, for tests and the command-line tool.
class ProgressLog final : public ProgressSink {
public:
    void AppendProgress(const std::string& text) override { progress += text; }
    void SetKeypadText(const std::string& text) override { keypad = text; }
    void AppendKeypadText(const std::string& text) override { keypad += text; }
    void ProcessEvents() override { ++eventsProcessed; }

    std::string progress;
    std::string keypad;
    int eventsProcessed = 0;
};

} // namespace keyloom::protocol
