#pragma once

namespace keyloom::link {

// Asks the system to wake the calling thread from its sleeps as close to their end as it can. Linux
// otherwise lets a timed sleep run up to 50 µs late to batch wake-ups, and a download sleeps
// thousands of times. Later calls on the same thread cost nothing.
void AskForPreciseWakeups();

} // namespace keyloom::link
