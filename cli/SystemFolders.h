#pragma once

#include "platform/services/DesktopServices.h"
#include "platform/services/ProgramFolders.h"

namespace keyloom::cli {

// The running program's folders as the windows find theirs: the resources beside the executable (build
// tree) or in ../share/keyloom (installed).
platform::ProgramFolders RunningProgramFolders();

// The documents folders without a desktop toolkit: the user's from the XDG user directories (as the
// windows see it), the shared one where the installer makes it. Without a home (HOME unset or relative,
// and none in the password database) the user's is empty.
class SystemDocumentFolders final : public platform::DocumentFolders {
public:
    std::filesystem::path UserDocuments() const override;
    std::filesystem::path SharedDocuments() const override;
    std::filesystem::path Desktop() const override;
};

} // namespace keyloom::cli
