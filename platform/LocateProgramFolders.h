#pragma once

#include "ProgramFolders.h"

#include <QString>

namespace keyloom::platform {

// The running program's folders: its own folder, and the resources beside it (build tree) or in
// ../share/keyloom (installed). executableFolder defaults to the application's folder.
editor::ProgramFolders LocateProgramFolders(const QString& executableFolder = {});

// Resident memory of this process in bytes; 0 where the system does not tell.
long long ResidentMemoryBytes();

} // namespace keyloom::platform
