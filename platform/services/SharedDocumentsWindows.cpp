#include "platform/services/ProgramFolders.h"

#include <cstdlib>

namespace keyloom::platform {

// The Public Documents folder of Windows.
std::filesystem::path SharedDocumentsFolder() {
    // The wide form, so that a folder name outside the code page survives.
    const wchar_t* publicFolder = ::_wgetenv(L"PUBLIC");
    const std::filesystem::path base =
        publicFolder != nullptr && *publicFolder != L'\0' ? publicFolder : L"C:\\Users\\Public";
    return base / L"Documents";
}

} // namespace keyloom::platform
