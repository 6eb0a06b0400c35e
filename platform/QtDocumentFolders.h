#pragma once

#include "platform/services/DesktopServices.h"

namespace keyloom::platform {

// The shared documents folder of this system: a fixed folder that every user may write.
std::filesystem::path SharedDocumentsFolder();

class QtDocumentFolders : public DocumentFolders {
public:
    std::filesystem::path UserDocuments() const override;
    std::filesystem::path SharedDocuments() const override { return SharedDocumentsFolder(); }
};

} // namespace keyloom::platform
