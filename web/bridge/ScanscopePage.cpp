// Scanscope in the page: the core's ViewerSession, fed with the page's key and mouse events on the
// page's main thread (nothing here waits). The page passes the browser's events as they come; what
// they mean for the viewer is decided here and in the core.
#include "web/bridge/BrowserInput.h"
#include "web/bridge/PageBridge.h"

#include "platform/services/ProgramNames.h"
#include "viewer/ViewerSession.h"
#include "viewer/ViewerWindow.h"
#include "web/schema/Scanscope.h"

#include <filesystem>
#include <optional>
#include <string>

namespace keyloom::web {

namespace {

namespace fs = std::filesystem;
namespace page = schema::scanscope;

// Where a save is written before the page hands it to the browser.
const fs::path kSaveFolder = "/saved";
// A save dialog in a page starts with a name: a download needs one.
constexpr const char* kSaveName = "Scanscope.txt";

// The save dialog's "Description|*.ext|..." pairs as the page's file types.
std::vector<page::Filter> FiltersOf(const std::string& filter) {
    std::vector<page::Filter> filters;
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        page::Filter entry{parts[i], {}};
        std::size_t at = 0;
        while (at <= parts[i + 1].size()) {
            const std::size_t semicolon = std::min(parts[i + 1].find(';', at), parts[i + 1].size());
            const std::string pattern = parts[i + 1].substr(at, semicolon - at);
            // "*.txt" gives ".txt"; "*.*" stands for every name.
            if (pattern.starts_with("*.") && pattern != "*.*") entry.extensions.push_back(pattern.substr(1));
            at = semicolon + 1;
        }
        filters.push_back(std::move(entry));
    }
    return filters;
}

class ScanscopePage final : public viewer::ViewerView,
                            public platform::MessageBoxes,
                            public platform::FileDialogs {
public:
    ScanscopePage() : session_(*this, *this, *this, [this] { return locks_; }) { session_.Start({}); }

    viewer::ViewerSession& session() { return session_; }
    viewer::ViewerOptions options;
    std::string text; // the Text Only box, given by the page before a save
    // The lock states the browser told with the last event; nothing until it told any.
    std::optional<viewer::LockStates> locks_;
    LeaveGesture leave;
    // A choice made from the keyboard leaves the focus where it is: arrows move between the choices.
    bool keepFocus = false;
    std::optional<fs::path> saveTo;

    page::WindowEvent Window() const {
        page::WindowEvent window;
        window.title = std::string(platform::kScanscopeTitle);
        window.clear = viewer::kClearButton.caption;
        window.save = viewer::kSaveButton.caption;
        window.help = viewer::kHelpButton.caption;
        window.columns = {viewer::kColumns.begin(), viewer::kColumns.end()};
        for (const viewer::ViewerPanel& panel : viewer::kPanels) {
            page::Panel shown{panel.name, panel.label, {}};
            for (const viewer::ViewerOption& option : panel.options)
                shown.options.push_back({option.name, option.caption, option.choice, option.checkedAtStart});
            window.panels.push_back(std::move(shown));
        }
        window.statusNames = {viewer::kStatusPanelNames.begin(), viewer::kStatusPanelNames.end()};
        window.listName = "Key codes";
        window.leaveHint = std::string(LeaveGesture::kHint);
        window.saveTitle = session_.saveDialog().title;
        window.saveName = kSaveName;
        window.saveFilters = FiltersOf(session_.saveDialog().filter);
        window.helpTitle = viewer::HelpTitle();
        window.helpProgram = std::string(viewer::kHelpProgram);
        window.helpVersion = std::string(viewer::kHelpVersion);
        window.helpText = viewer::HelpText();
        return window;
    }

    // The view.
    viewer::ViewerOptions Options() const override { return options; }
    void AppendLine(std::string_view line) override {
        lines_.Append(line);
        ToPage(page::LineEvent{std::string(line)});
    }
    void ShowStatus(const std::array<std::string_view, viewer::kStatusPanels>& texts) override {
        ToPage(page::StatusEvent{{texts.begin(), texts.end()}});
    }
    void ShowDisplayMode(bool allCodes) override { ToPage(page::DisplayModeEvent{allCodes, !keepFocus}); }
    void FocusList() override {
        if (!keepFocus) ToPage(page::FocusListEvent{});
    }
    void ClearList() override {
        lines_.Clear();
        ToPage(page::ClearListEvent{});
    }
    void ClearText() override { ToPage(page::ClearTextEvent{}); }
    const viewer::ViewerLines& ListLines() const override { return lines_; }
    std::string TextInSystemEncoding() const override { return text; }

    // The boxes and the save dialog: the page asked for the name before, and hands the written file to
    // the browser after.
    void Show(const std::string& message, const std::string& title, platform::BoxIcon icon) override {
        ToPage(page::MessageEvent{message, title, icon});
    }
    platform::Answer Ask(const std::string&, const std::string&, platform::ConfirmButtons) override {
        return platform::Answer::Cancel;
    }
    std::optional<fs::path> ChooseFileToOpen(const platform::FileDialogState&) override { return {}; }
    std::optional<fs::path> ChooseFileToSave(const platform::FileDialogState&) override {
        return std::exchange(saveTo, std::nullopt);
    }

private:
    viewer::ViewerLines lines_;
    viewer::ViewerSession session_;
};

ScanscopePage* scanscope = nullptr;

void Remember(const page::Locks& locks) {
    if (locks.known) scanscope->locks_ = viewer::LockStates{locks.capsLock, locks.numLock, locks.scrollLock};
}

// One command of the page; what it returns, as JSON.
struct Commands {
    ScanscopePage& view;
    viewer::ViewerSession& session;
    std::string& result;

    template <typename Value> void Return(const Value& value) {
        json::Writer writer;
        Write(writer, value);
        result = writer.text();
    }

    void operator()(const page::StartCommand&) {
        ToPage(view.Window());
        session.Shown();
    }
    void operator()(const page::KeyCommand& key) {
        Remember(key.locks);
        const bool kept = session.Key(HostKeyOf(key.code, key.key), key.down, key.repeat);
        Return(page::KeyResult{kept, kept && view.leave.Observe(key.code, key.down, key.repeat, key.time)});
    }
    void operator()(const page::MouseCommand& mouse) {
        Remember(mouse.locks);
        const unsigned button = ToolkitButtonOf(mouse.button);
        // The browser makes the second press of a double click a press with two clicks; the host
        // sends the double click in its place.
        const viewer::MouseAction action = mouse.action == page::MouseAction::Release
                                               ? viewer::MouseAction::Release
                                           : mouse.clicks == 2 ? viewer::MouseAction::DoubleClick
                                                               : viewer::MouseAction::Press;
        session.MouseButton(action, button, static_cast<unsigned>(mouse.buttons), false);
        // The back and forward buttons are the list's: the browser must not go back or forward.
        Return(button == viewer::kHostBackButton || button == viewer::kHostForwardButton);
    }
    void operator()(const page::WheelCommand& wheel) {
        const int delta = WheelDeltaOf(wheel.deltaY, wheel.deltaMode, wheel.wheelDeltaY);
        if (delta != 0) session.Wheel(static_cast<unsigned>(wheel.buttons), delta);
    }
    void operator()(const page::KeyboardLostCommand&) { session.KeyboardLost(); }
    void operator()(const page::ChooseCommand& choose) {
        view.keepFocus = choose.byKeyboard;
        switch (choose.choice) {
        case viewer::ViewerChoice::AllCodes:
            view.options.allCodes = true;
            session.ShowAllCodes();
            break;
        case viewer::ViewerChoice::TextOnly:
            view.options.allCodes = false;
            session.ShowTextOnly();
            break;
        case viewer::ViewerChoice::Hexadecimal:
            view.options.decimal = false;
            session.ShowHexadecimal();
            break;
        case viewer::ViewerChoice::Decimal:
            view.options.decimal = true;
            session.ShowDecimal();
            break;
        case viewer::ViewerChoice::MouseClicksOff:
        case viewer::ViewerChoice::MouseClicksOn:
            view.options.mouseClicks = choose.choice == viewer::ViewerChoice::MouseClicksOn;
            break;
        }
        view.keepFocus = false;
    }
    void operator()(const page::ClearCommand&) { session.Clear(); }
    void operator()(const page::SaveCommand& save) {
        fs::path name = fs::path(save.name).filename();
        if (name.empty()) name = kSaveName;
        // As the dialog does: a name without an extension gets the default one.
        if (!name.has_extension()) name += "." + session.saveDialog().defaultExtension;
        std::error_code error;
        fs::create_directories(kSaveFolder, error);
        const fs::path path = kSaveFolder / name;
        fs::remove(path, error);
        view.text = save.text;
        view.saveTo = path;
        session.Save();
        if (fs::exists(path, error)) ToPage(page::SavedEvent{path.string(), name.string()});
    }
};

bool RunCommand(std::string_view name, const json::Value& payload, std::string& result) {
    const std::optional<page::Command> command = page::ReadCommand(name, payload);
    if (!command) return false;
    if (!scanscope) scanscope = new ScanscopePage();
    std::visit(Commands{*scanscope, scanscope->session(), result}, *command);
    return true;
}

// What escapes a command is shown as the desktop shows an error of a handler.
void ShowEscape(const std::string& text) {
    ToPage(page::MessageEvent{text, std::string(platform::kScanscopeName), platform::BoxIcon::Error});
}

const bool registered = RegisterPage({page::kPage, false, RunCommand, ShowEscape, {}});

} // namespace

} // namespace keyloom::web
