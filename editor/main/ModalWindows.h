#pragma once

namespace keyloom::editor {

// The editor's other windows, each shown modally.
class ModalWindows {
public:
    virtual ~ModalWindows() = default;
    virtual void ShowProperties() = 0;
    virtual void ShowAbout() = 0;
    virtual void ShowShortcut() = 0;
};

} // namespace keyloom::editor
