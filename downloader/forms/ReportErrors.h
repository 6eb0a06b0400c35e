#pragma once

#include "platform/services/DesktopServices.h"
#include "platform/services/ProgramNames.h"

#include <exception>

namespace keyloom::downloader::forms {

// Runs an action of a window; an error that ends it (a settings file that cannot be written) is shown
// in a box instead of leaving the event loop. False when it ended so.
template <typename Action> bool RunReportingErrors(platform::MessageBoxes& boxes, Action&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        boxes.Show(error.what(), std::string(platform::kKeyferryName), platform::BoxIcon::Warning);
        return false;
    }
}

} // namespace keyloom::downloader::forms
