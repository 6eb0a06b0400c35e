/*
 * Builds a program's file name with the suffix from Words().
 */
#include "platform/words/PlatformWords.h"

namespace keyloom::platform {

std::string ProgramFileName(std::string_view baseName) {
    return std::string(baseName) + std::string(Words().executableSuffix);
}

} // namespace keyloom::platform
