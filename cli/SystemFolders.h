#pragma once

#include "platform/services/ProgramFolders.h"

namespace keyloom::cli {

// The running program's folders as the windows find theirs: the resources beside the executable (build
// tree) or in ../share/keyloom (installed).
platform::ProgramFolders RunningProgramFolders();

} // namespace keyloom::cli
