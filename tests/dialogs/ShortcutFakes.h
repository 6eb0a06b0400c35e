#pragma once

#include "editor/tools/ShortcutMaker.h"
#include "platform/services/DesktopServices.h"

#include <stdexcept>

#include <string>
#include <vector>

namespace keyloom::editor::tools::testkit {

struct RecordedMessage {
    bool error;
    std::string text;
};

// The wizard's boxes have an OK button only; it asks nothing.
class RecordingMessages : public platform::MessageBoxes {
public:
    void Show(const std::string& text, const std::string&, platform::BoxIcon icon) override {
        shown.push_back({icon == platform::BoxIcon::Error, text});
    }
    platform::Answer Ask(const std::string& text, const std::string&, platform::ConfirmButtons) override {
        throw std::logic_error("unexpected question: " + text);
    }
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

} // namespace keyloom::editor::tools::testkit
