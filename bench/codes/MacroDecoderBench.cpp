#include "bench/codes/MixedLevel.h"
#include "codes/MacroDecoder.h"

#include <benchmark/benchmark.h>

namespace {

using keyloom::bench::MixedLevel;
using keyloom::codes::MacroDecoder;

// The grid refresh decodes into the same decoder every time.
void BM_DecodeFullLevel1(benchmark::State& state) {
    const auto level = MixedLevel();
    MacroDecoder decoder;
    if (decoder.Decode(level) != 220) state.SkipWithError("the level did not decode whole");
    for (auto _ : state) {
        benchmark::DoNotOptimize(decoder.Decode(level));
        benchmark::ClobberMemory();
    }
    state.counters["cells"] = decoder.CellCount();
}
BENCHMARK(BM_DecodeFullLevel1)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);

// A fresh decoder each time: the cost of the first refresh.
void BM_DecodeFullLevel1FreshDecoder(benchmark::State& state) {
    const auto level = MixedLevel();
    for (auto _ : state) {
        MacroDecoder decoder;
        benchmark::DoNotOptimize(decoder.Decode(level));
    }
}
BENCHMARK(BM_DecodeFullLevel1FreshDecoder)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly(true);

} // namespace
