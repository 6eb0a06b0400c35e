/*
 * Tells where documents and the desktop lie; the shared folder comes straight from
 * SharedDocumentsFolder, while the other two are defined per platform.
 */
#pragma once

#include "platform/services/DesktopServices.h"
#include "platform/services/ProgramFolders.h"

namespace keyloom::platform {

class QtDocumentFolders : public DocumentFolders {
public:
    std::filesystem::path UserDocuments() const override;
    std::filesystem::path SharedDocuments() const override { return SharedDocumentsFolder(); }
    std::filesystem::path Desktop() const override;
};

} // namespace keyloom::platform
