#pragma once

#include "editor/tools/ShortcutMaker.h"

#include <string>
#include <vector>

namespace keyloom::editor::tools::testing {

struct RecordedMessage {
    bool error;
    std::string text;
};

class RecordingMessages : public ShortcutMessages {
public:
    void ShowError(std::string_view text) override { shown.push_back({true, std::string(text)}); }
    void ShowInformation(std::string_view text) override { shown.push_back({false, std::string(text)}); }
    std::vector<RecordedMessage> shown;
};

// Keeps the links it is asked to save and answers with a chosen result.
class RecordingWriter : public ShortcutWriter {
public:
    std::string_view LinkExtension() const override { return ".lnk"; }
    ShortcutResult Save(const ShellLink& link) override {
        saved.push_back(link);
        return result;
    }
    ShortcutResult result = ShortcutResult::Saved;
    std::vector<ShellLink> saved;
};

} // namespace keyloom::editor::tools::testing
