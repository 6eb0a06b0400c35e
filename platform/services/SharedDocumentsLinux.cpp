#include "platform/services/ProgramFolders.h"

namespace keyloom::platform {

// Set up by the installer (or the administrator) with write access for every user.
std::filesystem::path SharedDocumentsFolder() {
    return "/var/lib/keyloom/shared";
}

} // namespace keyloom::platform
