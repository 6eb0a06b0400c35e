// Scanscope in the page: the core's ViewerSession, fed with the page's key and mouse events on the
// page's main thread (nothing here waits). KeyboardEvent.code names the physical key; the page gives
// it as the Linux input code the native Scanscope sees, and the core's tables do the rest.
#include "web/bridge/PageBridge.h"

#include "viewer/ViewerSession.h"

#include <emscripten/emscripten.h>

#include <string>

namespace keyloom::web {

namespace {

constexpr const char* kSavedList = "/Scanscope.txt";

class ScanscopePage final : public viewer::ViewerView,
                            public platform::MessageBoxes,
                            public platform::FileDialogs {
public:
    ScanscopePage() : session_(*this, *this, *this) { session_.Start({}); }

    viewer::ViewerSession& session() { return session_; }
    viewer::ViewerOptions options;
    std::string text; // the Text Only box, given by the page before a save

    // The view.
    viewer::ViewerOptions Options() const override { return options; }
    void AppendLine(std::string_view line) override {
        lines_.Append(line);
        ToPage("line", std::string(line));
    }
    void ShowStatus(const std::array<std::string_view, viewer::kStatusPanels>& texts) override {
        std::string joined;
        for (std::string_view panel : texts)
            joined += std::string(panel) + "\t";
        ToPage("status", joined);
    }
    void ShowDisplayMode(bool allCodes) override { ToPage("displayMode", {}, allCodes ? 1 : 0); }
    void FocusList() override { ToPage("focusList"); }
    void ClearList() override {
        lines_.Clear();
        ToPage("clearList");
    }
    void ClearText() override { ToPage("clearText"); }
    const viewer::ViewerLines& ListLines() const override { return lines_; }
    std::string TextInSystemEncoding() const override { return text; }

    // The boxes and the save dialog: the page saves the written file as a download.
    void Show(const std::string& message, const std::string& title, platform::BoxIcon) override {
        ToPage("message", message + "\n" + title);
    }
    platform::Answer Ask(const std::string&, const std::string&, platform::ConfirmButtons) override {
        return platform::Answer::Cancel;
    }
    std::optional<std::filesystem::path> ChooseFileToOpen(const platform::FileDialogState&) override {
        return {};
    }
    std::optional<std::filesystem::path> ChooseFileToSave(const platform::FileDialogState&) override {
        return std::filesystem::path(kSavedList);
    }

private:
    viewer::ViewerLines lines_;
    viewer::ViewerSession session_;
};

ScanscopePage* page = nullptr;

enum Choice { kAllCodes = 0, kTextOnly = 1, kHexadecimal = 2, kDecimal = 3, kClear = 4 };

} // namespace

} // namespace keyloom::web

using keyloom::web::page;
using keyloom::web::ScanscopePage;

// Called by the page's script on the main thread.
extern "C" {
EMSCRIPTEN_KEEPALIVE void scanscope_start() {
    page = new ScanscopePage();
    page->session().Shown();
}

// inputCode: the Linux input code of the key (0 when unknown); toolkitKey: the character of a letter
// or keypad digit key, as the host layout gives it. True when the page should keep the key.
EMSCRIPTEN_KEEPALIVE int scanscope_key(int inputCode, int toolkitKey, int down, int autoRepeat) {
    constexpr int kX11Offset = 8; // the native Scanscope sees X11 key codes
    keyloom::viewer::HostKeyInput input;
    input.nativeScanCode = inputCode > 0 ? static_cast<std::uint32_t>(inputCode + kX11Offset) : 0;
    input.toolkitKey = toolkitKey;
    return page->session().Key(input, down != 0, autoRepeat != 0) ? 1 : 0;
}

// action: 0 press, 1 release, 2 double click; buttons as KeyboardEvent's and Qt's (1 left, 2 right,
// 4 middle, 8 back, 16 forward).
EMSCRIPTEN_KEEPALIVE void scanscope_mouse(int action, int button, int buttons) {
    page->session().MouseButton(static_cast<keyloom::viewer::MouseAction>(action),
                                static_cast<unsigned>(button), static_cast<unsigned>(buttons), false);
}

EMSCRIPTEN_KEEPALIVE void scanscope_wheel(int buttons, int delta) {
    page->session().Wheel(static_cast<unsigned>(buttons), delta);
}

EMSCRIPTEN_KEEPALIVE void scanscope_keyboard_lost() {
    page->session().KeyboardLost();
}

EMSCRIPTEN_KEEPALIVE void scanscope_options(int mouseClicks) {
    page->options.mouseClicks = mouseClicks != 0;
}

EMSCRIPTEN_KEEPALIVE void scanscope_choose(int choice) {
    using namespace keyloom::web;
    keyloom::viewer::ViewerSession& session = page->session();
    switch (choice) {
    case kAllCodes:
        page->options.allCodes = true;
        return session.ShowAllCodes();
    case kTextOnly:
        page->options.allCodes = false;
        return session.ShowTextOnly();
    case kHexadecimal:
        page->options.decimal = false;
        return session.ShowHexadecimal();
    case kDecimal:
        page->options.decimal = true;
        return session.ShowDecimal();
    case kClear:
        return session.Clear();
    default:
        return;
    }
}

// Writes the list (or the Text Only text) as the native Save does; returns the file's path.
EMSCRIPTEN_KEEPALIVE const char* scanscope_save(const char* text) {
    page->text = text;
    page->session().Save();
    return keyloom::web::kSavedList;
}
}
