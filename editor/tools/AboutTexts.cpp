/*
 * Supplies the compile date and the documents folder as a text of two lines.
 */
#include "editor/tools/AboutTexts.h"

namespace keyloom::editor::tools {

std::string_view BuildDate() {
    return __DATE__;
}

std::string DocumentsAreaText(std::string_view documentsFolder) {
    return "Documents Area:\r\n" + std::string(documentsFolder);
}

} // namespace keyloom::editor::tools
