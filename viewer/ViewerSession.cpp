#include "viewer/ViewerSession.h"

#include "definition/SafeFile.h"
#include "platform/services/ProgramNames.h"

#include <system_error>

namespace keyloom::viewer {

namespace fs = std::filesystem;

ViewerSession::ViewerSession(ViewerView& view, platform::MessageBoxes& boxes, platform::FileDialogs& dialogs,
                             TrackedKeyboard::LockReader readLocks)
    : view_(view), boxes_(boxes), dialogs_(dialogs), keyboard_(std::move(readLocks)) {
    saveDialog_.title = "Save Scanscope Data As";
    saveDialog_.filter = "Text files (*.txt)|*.txt|Log files (*.log)|*.log|All files (*.*)|*.*";
    saveDialog_.defaultExtension = "txt";
    saveDialog_.name = "SaveDialog1";
}

void ViewerSession::Start(const fs::path& documentsFolder) {
    event_ = {};
    if (documentsFolder.empty()) return;
    const fs::path folder = documentsFolder / platform::kMakerFolder;
    std::error_code error;
    fs::create_directories(folder, error);
    // Without it the dialog simply starts elsewhere.
    if (fs::is_directory(folder, error)) saveDialog_.initialFolder = folder;
}

void ViewerSession::Shown() {
    view_.ShowStatus(FormatKeyEvent(event_, view_.Options().decimal, keyboard_).status);
}

bool ViewerSession::Key(const HostKeyInput& input, bool down, bool autoRepeat) {
    // A keyboard repeats a held key by its make code alone. Where the window system repeats it as
    // release and press pairs, the pairs are flagged; where it repeats the press alone, the press of
    // a key still down is the repeat.
    if (down && translator_.IsHeld(input)) autoRepeat = true;
    const HostKey key = translator_.Translate(input, down);
    keyboard_.Observe(key, down, autoRepeat);
    const ViewerOptions options = view_.Options();
    if (!options.allCodes) return false;
    if (FillKeyEvent(event_, key, down, autoRepeat, keyboard_.ReadKeyStates().altDown)) {
        const KeyEventText text = FormatKeyEvent(event_, options.decimal, keyboard_);
        view_.ShowStatus(text.status);
        if (text.line) view_.AppendLine(*text.line);
    }
    return true;
}

void ViewerSession::MouseButton(MouseAction action, unsigned button, unsigned buttons, bool secondPress) {
    // The second press of a double click arrives twice: as a press marked for it, then as the double
    // click itself. Only the double click makes a line.
    if (secondPress && action == MouseAction::Press) return;
    AppendMouseLine(action, button, buttons, 0);
}

void ViewerSession::Wheel(unsigned buttons, int delta) {
    AppendMouseLine(MouseAction::Wheel, 0, buttons, delta);
}

void ViewerSession::AppendMouseLine(MouseAction action, unsigned button, unsigned buttons, int delta) {
    const ViewerOptions options = view_.Options();
    if (!options.allCodes || !options.mouseClicks) return;
    if (FillMouseEvent(event_, action, button, buttons, delta)) view_.AppendLine(FormatMouseEvent(event_));
}

void ViewerSession::KeyboardLost() {
    keyboard_.ReleaseAll();
    translator_.Reset();
}

void ViewerSession::ShowAllCodes() {
    view_.ShowDisplayMode(true);
}

void ViewerSession::ShowTextOnly() {
    view_.ShowDisplayMode(false);
    view_.ShowStatus({});
}

void ViewerSession::ShowHexadecimal() {
    view_.AppendLine(kHexSeparator);
    view_.FocusList();
}

void ViewerSession::ShowDecimal() {
    view_.AppendLine(kDecSeparator);
    view_.FocusList();
}

void ViewerSession::Clear() {
    if (view_.Options().allCodes) {
        view_.ClearList();
    } else {
        view_.ClearText();
    }
}

void ViewerSession::Save() {
    const auto path = dialogs_.ChooseFileToSave(saveDialog_);
    if (!path) return;
    const std::string bytes = view_.Options().allCodes ? LinesAsCrLfText(view_.ListLines())
                                                       : TextAsCrLfText(view_.TextInSystemEncoding());
    // Written beside the target and renamed over it, so a failed save leaves any old file whole.
    std::string reason;
    if (!definition::WriteFileAtomically(*path, bytes, &reason))
        boxes_.ShowError("Cannot create file \"" + path->string() + "\". " + reason);
}

} // namespace keyloom::viewer
