/*
 * Answers both process measurements with -1, the value for "not known".
 */
#include "platform/ProcessStats.h"

namespace keyloom::platform {

long long ResidentMemoryBytes() {
    return -1;
}
long long MillisecondsSinceProcessStart() {
    return -1;
}

} // namespace keyloom::platform
