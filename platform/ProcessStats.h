#pragma once

namespace keyloom::platform {

// For the programs' start-up measurement. Both give -1 where the system does not tell.
// Resident memory of this process in bytes.
long long ResidentMemoryBytes();
// Milliseconds since this process was started, at the system clock tick's resolution (10 ms).
long long MillisecondsSinceProcessStart();

} // namespace keyloom::platform
