#include "downloader/link/PreciseWakeups.h"

namespace keyloom::link {

// A browser's worker wakes from Atomics.wait without batching; there is nothing to ask.
void AskForPreciseWakeups() {}

} // namespace keyloom::link
