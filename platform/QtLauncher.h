#pragma once

#include "editor/main/EditorPlatform.h"

namespace keyloom::platform {

class QtLauncher : public editor::Launcher {
public:
    bool OpenDocument(const std::filesystem::path& file, editor::LaunchVerb verb) override;
    bool StartProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments) override;
};

} // namespace keyloom::platform
