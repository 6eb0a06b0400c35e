/*
 * Hands documents to the desktop's handler and starts programs as detached processes through Qt,
 * leaving LaunchVerb without effect.
 */
#pragma once

#include "platform/services/DesktopServices.h"

namespace keyloom::platform {

class QtLauncher : public Launcher {
public:
    bool OpenDocument(const std::filesystem::path& file, LaunchVerb verb) override;
    bool StartProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments) override;
};

} // namespace keyloom::platform
