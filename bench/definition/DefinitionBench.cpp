// A 48-key definition with every key full: even keys hold 111 codes on each level, odd keys 220 codes
// on Level 1 alone.
#include "definition/CkdFile.h"
#include "definition/FlashImage.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace keyloom::definition;

namespace {

// Fills count bytes by cycling through the 14-byte pattern from offset seed, so different seeds
// give keys different bytes. With seed 3 the first byte is kPattern[3], 0x1C. The end is cut
// wherever count falls: 111 bytes are seven whole rounds and 13 bytes more.
std::vector<std::uint8_t> MixedCodes(std::size_t count, int seed) {
    // Presses and releases of letters, modifiers and extended keys, as a typed macro has them.
    static constexpr std::array<std::uint8_t, 14> kPattern = {0x12, 0x1C, 0xF0, 0x1C, 0xF0, 0x12, 0xE0,
                                                              0x11, 0x32, 0xF0, 0x32, 0xE0, 0xF0, 0x11};
    std::vector<std::uint8_t> codes(count);
    for (std::size_t i = 0; i < count; ++i)
        codes[i] = kPattern[(i + static_cast<std::size_t>(seed)) % kPattern.size()];
    return codes;
}

struct FullDefinitionFile {
    std::filesystem::path folder;
    std::filesystem::path ckd;
    std::filesystem::path bin;
    KeypadDefinition definition;

    FullDefinitionFile() {
        // mkdtemp replaces the trailing X's in place, so it needs a writable string, and pattern
        // holds the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "keyloom-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        ckd = folder / "full.ckd";
        bin = BinPathFor(ckd);
        definition.Clear();
        definition.SetModel(48);
        for (int i = 0; i < kMaxKeys; ++i) {
            KeyRecord& key = definition.keys[i];
            // The parity of i picks the split: key 0 gets a shared-size level 1 and, below, a
            // level 2; key 1 gets one long level 1 and no level 2.
            key.SetCodes(1, MixedCodes(i % 2 ? kLevel1MaxBytes : kSharedLevelMaxBytes, i));
            if (i % 2 == 0) key.SetCodes(2, MixedCodes(kSharedLevelMaxBytes, i + 3));
            key.Level_1_Name = "Macro " + std::to_string(i + 1);
        }
        WriteDefinition(definition, ckd);
    }
    ~FullDefinitionFile() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// Built on the first call and shared by the benchmarks after that; the folder goes when the
// program exits.
FullDefinitionFile& File() {
    static FullDefinitionFile file;
    return file;
}

void BM_ReadFullDefinition(benchmark::State& state) {
    // Calling File() ahead of the loop keeps the building of the definition out of the timing.
    const auto& path = File().ckd;
    KeypadDefinition definition;
    for (auto _ : state) {
        // Part of the timed work: each read starts from a cleared definition, not from the
        // previous round's keys.
        definition.Clear();
        benchmark::DoNotOptimize(ReadDefinition(definition, path));
    }
}
BENCHMARK(BM_ReadFullDefinition)->Unit(benchmark::kMicrosecond);

void BM_BuildAndWriteFlashImage(benchmark::State& state) {
    FullDefinitionFile& file = File();
    DownloadImage image;
    std::vector<LevelProblem> problems;
    for (auto _ : state) {
        if (WriteFlashImage(image, file.ckd, file.bin, 48, &problems) != kFlashImageWritten ||
            !problems.empty()) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("flash image not written whole");
            break;
        }
    }
}
BENCHMARK(BM_BuildAndWriteFlashImage)->Unit(benchmark::kMicrosecond);

// The same without the file: how much of the above is the disk's.
void BM_BuildFlashImage(benchmark::State& state) {
    FullDefinitionFile& file = File();
    DownloadImage image;
    for (auto _ : state) {
        BuildImage(image, file.ckd, 48);
        benchmark::DoNotOptimize(image.Stream(48));
    }
}
BENCHMARK(BM_BuildFlashImage)->Unit(benchmark::kMicrosecond);

// Rewrites the shared file with the definition it already holds, so the other benchmarks find the
// same content in whatever order they run.
void BM_WriteFullDefinition(benchmark::State& state) {
    FullDefinitionFile& file = File();
    for (auto _ : state)
        WriteDefinition(file.definition, file.ckd);
}
BENCHMARK(BM_WriteFullDefinition)->Unit(benchmark::kMicrosecond);

} // namespace
