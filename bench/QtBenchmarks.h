#pragma once

// Runs the benchmarks of a program with windows, offscreen. The application lives in this call: a
// static one would be destroyed after Qt's own statics (its input devices) and crash the program
// after its figures, hiding any real crash.
int RunQtBenchmarks(int argc, char** argv);
