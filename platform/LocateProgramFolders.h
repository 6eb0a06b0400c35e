#pragma once

#include "platform/services/ProgramFolders.h"

#include <QString>

namespace keyloom::platform {

// The running program's folders: its own folder, and the resources beside it (build tree) or in
// ../share/keyloom (installed). executableFolder defaults to the application's folder.
ProgramFolders LocateProgramFolders(const QString& executableFolder = {});

} // namespace keyloom::platform
