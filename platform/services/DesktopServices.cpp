/*
 * Gives the desktop's default answers for ProgramEnvironment from the local file system.
 */
#include "platform/services/DesktopServices.h"

#include "platform/services/ProgramFolders.h"

#include <system_error>

namespace keyloom::platform {

namespace fs = std::filesystem;

bool ProgramEnvironment::HasProgram(const fs::path& program) const {
    // With an error code the check does not throw: a path that cannot be examined counts as
    // absent, and so does a folder.
    std::error_code error;
    return fs::is_regular_file(program, error);
}

bool ProgramEnvironment::HasDocument(const fs::path& document) const {
    std::error_code error;
    return fs::is_regular_file(document, error);
}

void ProgramEnvironment::ProvideExamples(const fs::path& folder, const fs::path& source,
                                         std::span<const std::string_view> names) const {
    CreateFolderWithExamples(folder, source, names);
}

const ProgramEnvironment& ProgramEnvironment::Desktop() {
    // Built at the first call and kept until the program ends, so references to it stay valid.
    static const ProgramEnvironment desktop;
    return desktop;
}

} // namespace keyloom::platform
