#include "bench/codes/MixedLevel.h"
#include "codes/MacroPreview.h"
#include "codes/TypedText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace keyloom;

// The preview of a full Level 1 that uses every form, on the German layout (the other common layouts
// are played too, for the warnings).
void BM_PreviewFullLevel1(benchmark::State& state) {
    const auto level = bench::MixedLevel();
    const layouts::HostLayout& de = *layouts::FindLayout("de");
    for (auto _ : state)
        benchmark::DoNotOptimize(codes::PreviewMacro({level}, de));
}
BENCHMARK(BM_PreviewFullLevel1)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);

// The same for a level of typed German text: dead keys, AltGr, Shift runs, 220 bytes.
void BM_PreviewTypedLevel1(benchmark::State& state) {
    const layouts::HostLayout& de = *layouts::FindLayout("de");
    const auto typed = codes::CodesForText(U"Grüße, Yvonne! €5 @home: ôté à ça ~ {ja} ", 0, de).codes;
    std::vector<std::uint8_t> level;
    for (std::size_t i = 0; level.size() + typed[i % typed.size()].size() <= 220; ++i)
        level.insert(level.end(), typed[i % typed.size()].begin(), typed[i % typed.size()].end());
    for (auto _ : state)
        benchmark::DoNotOptimize(codes::PreviewMacro({level}, de));
    state.counters["bytes"] = static_cast<double>(level.size());
}
BENCHMARK(BM_PreviewTypedLevel1)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);

// Every key of a 48-key definition, both levels of 111 bytes of typed text, as a Play-all or a check
// of the whole definition would go through them.
void BM_PreviewEveryKeyOf48(benchmark::State& state) {
    const layouts::HostLayout& de = *layouts::FindLayout("de");
    std::vector<std::vector<std::uint8_t>> levels;
    for (int key = 0; key < 48 * 2; ++key) {
        std::vector<std::uint8_t> level;
        const std::u32string text =
            U"Taste " + std::u32string(1, U'A' + key % 26) + U": Grüße, Yvonne! €5 @home ";
        for (int round = 0; round < 4; ++round)
            for (const auto& code : codes::CodesForText(text, 0, de).codes)
                if (level.size() + code.size() <= 111) level.insert(level.end(), code.begin(), code.end());
        levels.push_back(level);
    }
    for (auto _ : state)
        for (const auto& level : levels)
            benchmark::DoNotOptimize(codes::PreviewMacro({level}, de));
    state.counters["levels"] = static_cast<double>(levels.size());
}
BENCHMARK(BM_PreviewEveryKeyOf48)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

} // namespace
