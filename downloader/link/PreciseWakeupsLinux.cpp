#include "downloader/link/PreciseWakeups.h"

#include <sys/prctl.h>

namespace keyloom::link {

void AskForPreciseWakeups() {
    // The thread's timer slack, in nanoseconds; 0 would mean "the default" again.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}

} // namespace keyloom::link
