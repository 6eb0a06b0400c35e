#include "downloader/link/PreciseWakeups.h"

#include <sys/prctl.h>

namespace keyloom::link {

void AskForPreciseWakeups() {
    // The setting is the thread's own and stays, so one request per thread is enough.
    thread_local bool asked = false;
    if (asked) return;
    asked = true;
    // The thread's timer slack, in nanoseconds; 0 would mean "the default" again.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}

} // namespace keyloom::link
