#pragma once

#include "platform/services/DesktopServices.h"

#include <filesystem>

namespace keyloom::platform {

// The one rule for the user's home, for every program: HOME when it is an absolute path, else the home
// the password database gives when that is one; else none, so that no setting, example or file ever
// comes from (or goes to) the folder a program happens to run in.
std::filesystem::path HomeFolder();
// The rule over given values: HOME as set (nullptr when unset) and the password database's home.
std::filesystem::path HomeFolderFrom(const char* home, const char* databaseHome);

// The user's folders under that home as the desktop names them (the XDG user directories), without a
// window toolkit, and the shared folder where the installer makes it. Without a home the user's are
// empty.
class HomeDocumentFolders final : public DocumentFolders {
public:
    std::filesystem::path UserDocuments() const override;
    std::filesystem::path SharedDocuments() const override;
    std::filesystem::path Desktop() const override;
};

} // namespace keyloom::platform
