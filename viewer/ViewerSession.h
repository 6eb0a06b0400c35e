#pragma once

#include "platform/services/DesktopServices.h"
#include "viewer/EventFormatter.h"
#include "viewer/HostKeyTranslation.h"
#include "viewer/TrackedKeyboard.h"
#include "viewer/ViewerEvent.h"
#include "viewer/ViewerLines.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace keyloom::viewer {

inline constexpr std::string_view kHexSeparator = "---------------- Hex -------------------------";
inline constexpr std::string_view kDecSeparator = "---------------- Dec -------------------------";

// The choices of the window's radio buttons, read when an event arrives.
struct ViewerOptions {
    bool allCodes = true;    // else Text Only
    bool decimal = false;    // the Key column; else hexadecimal
    bool mouseClicks = true; // mouse events make lines
};

// Scanscope's window as the session drives it.
class ViewerView {
public:
    virtual ~ViewerView() = default;
    virtual ViewerOptions Options() const = 0;
    // Appends a line to the list and selects it.
    virtual void AppendLine(std::string_view line) = 0;
    virtual void ShowStatus(const std::array<std::string_view, kStatusPanels>& texts) = 0;
    // The list, its column header and the status bar in All Codes; the text box in Text Only. The
    // key column choice is enabled in All Codes only, and the shown control takes the focus.
    virtual void ShowDisplayMode(bool allCodes) = 0;
    virtual void FocusList() = 0;
    virtual void ClearList() = 0;
    virtual void ClearText() = 0;
    virtual const ViewerLines& ListLines() const = 0;
    // What the Text Only box holds, in the system's 8-bit code page.
    virtual std::string TextInSystemEncoding() const = 0;
};

// Scanscope's rules over its window: which events make lines, the key column's separators, and
// saving. The window forwards its events and clicks here.
class ViewerSession {
public:
    ViewerSession(ViewerView& view, platform::MessageBoxes& boxes, platform::FileDialogs& dialogs,
                  TrackedKeyboard::LockReader readLocks = {});

    // The save dialog starts in the Korvell folder of documentsFolder, made when missing.
    void Start(const std::filesystem::path& documentsFolder);
    // The status of the (still empty) event when the window is shown.
    void Shown();

    // A key press or release of the program. True when it is kept from the controls (All Codes).
    bool Key(const HostKeyInput& input, bool down, bool autoRepeat);
    // A mouse button event; secondPress: the press that the window system sends again as a double
    // click.
    void MouseButton(MouseAction action, unsigned button, unsigned buttons, bool secondPress);
    void Wheel(unsigned buttons, int delta);
    // The program lost the keyboard: the release of held keys will not arrive.
    void KeyboardLost();

    void ShowAllCodes();
    void ShowTextOnly();
    void ShowHexadecimal();
    void ShowDecimal();
    void Clear();
    void Save();

    const platform::FileDialogState& saveDialog() const { return saveDialog_; }

private:
    void AppendMouseLine(MouseAction action, unsigned button, unsigned buttons, int delta);

    ViewerView& view_;
    platform::MessageBoxes& boxes_;
    platform::FileDialogs& dialogs_;
    HostKeyTranslator translator_;
    TrackedKeyboard keyboard_;
    ViewerEvent event_;
    platform::FileDialogState saveDialog_;
};

} // namespace keyloom::viewer
