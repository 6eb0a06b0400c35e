// At real speed against a simulated keypad: how much longer than the pauses it makes does a
// procedure take? The pauses are what the keypads need; the rest is ours. Counters:
//   ratio      wall time / requested pause time
//   code_ratio (wall time - time spent asleep) / requested pause time + 1: our code alone, without
//              the system's lateness in waking a sleeper (which grows with the machine's load)
//   late_mean_us, late_max_us, late_over_1ms
//              how far single pauses overran: many small overruns point at the pacer, a few long
//              ones at a machine that kept the processor from us
#include "downloader/app/Downloader.h"
#include "downloader/link/KeypadLink.h"
#include "downloader/link/Pacer.h"
#include "sim/SimulatedBus.h"
#include "sim/SimulationSetup.h"
#include "tests/downloader/support/UpgWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace keyloom;

namespace {

// Sleeps every pause for real and adds up what was asked.
class CountingPacer final : public link::Pacer {
public:
    void Wait(std::chrono::milliseconds pause) override {
        requested += pause;
        const auto start = std::chrono::steady_clock::now();
        sleeping_.Wait(pause);
        const auto slept = std::chrono::steady_clock::now() - start;
        asleep += slept;
        const auto late = slept - pause;
        lateMax = std::max(lateMax, late);
        if (late > std::chrono::milliseconds(1)) ++lateOver1ms;
        ++pauses;
    }
    std::chrono::microseconds StreamSpan(std::chrono::milliseconds pause) const override {
        return sleeping_.StreamSpan(pause);
    }
    void ResetCounts() {
        requested = {};
        asleep = lateMax = {};
        lateOver1ms = pauses = 0;
    }
    std::chrono::milliseconds requested{0};
    std::chrono::steady_clock::duration asleep{0};
    std::chrono::steady_clock::duration lateMax{0};
    int lateOver1ms = 0;
    int pauses = 0;

private:
    link::SleepingPacer sleeping_;
};

// Counts the retries of the procedures, which add their own pauses.
class QuietView final : public downloader::DownloaderView {
public:
    void AppendProgress(const std::string& text) override {
        if (text.find("etry") != std::string::npos) retries.push_back(text);
    }
    void SetKeypadText(const std::string&) override {}
    void AppendKeypadText(const std::string&) override {}
    void SetProgressMaximum(int) override {}
    void SetProgressPosition(int) override {}
    void StepProgress() override {}
    void FillProgress() override {}
    void Repaint() override {}
    void SetBusyCursor(bool) override {}
    void ShowMessage(const std::string&, const std::string&, platform::BoxIcon) override {}
    bool AskYesNo(const std::string&, const std::string&) override { return true; }
    void ShowDownloadFailedDialog() override {}
    void SetFileName(const std::string&) override {}
    void SetFileType(const std::string&) override {}
    std::optional<std::string> ChooseFileToOpen(const platform::FileDialogState&) override { return {}; }
    void ShowTModeDialog() override {}
    void ShowFlashDriveDialog() override {}
    void ShowDownloadMode(int) override {}

    std::vector<std::string> retries;
};

class NoDrives final : public downloader::DriveFinder {
public:
    std::optional<downloader::QuorixDrive> FindQuorixDrive() override { return std::nullopt; }
    bool Flush(const fs::path&) override { return true; }
};

fs::path BenchFile(const char* name, const std::string& text) {
    const fs::path path =
        fs::temp_directory_path() / ("keyloom-bench-" + std::to_string(::getpid()) + "-" + name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// 48 keys with ten codes on each level.
std::string DefinitionText() {
    std::string text = "[GLOBAL_PARAMETERS]\nNumber_Of_Keys=48\n";
    for (int key = 0; key < 48; ++key) {
        text += "[KEY" + std::to_string(key) + "]\n";
        for (int level = 1; level <= 2; ++level) {
            text += "Level_" + std::to_string(level) + "_Codes=";
            for (int c = 0; c < 10; ++c) {
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02x", 0x15 + (key + c + level) % 0x60);
                text += hex;
            }
            text += "\n";
        }
    }
    return text;
}

// Every block of a 64000-byte image holds data, so every block is written.
std::string FirmwareText() {
    downloader::FirmwareImage image = fixtures::MakeFirmware(downloader::FirmwareImage::kSmallSize, 0x17);
    for (int a = downloader::FirmwareImage::kFirstAddress; a < image.size; ++a) {
        if (image.bytes[a] == 0xFF && (a & 0x1FF) == 0x100) image.bytes[a] = 0x5A;
    }
    return fixtures::UpgText(image);
}

void RunDownload(benchmark::State& state, const char* device, const fs::path& file) {
    double ratio = 0;
    double codeRatio = 0;
    for (auto _ : state) {
        sim::SimulatedBus bus(sim::ParseSimulationSetup(device).devices);
        CountingPacer pacer;
        link::KeypadLink link(bus, pacer);
        QuietView view;
        NoDrives drives;
        downloader::Downloader keyferry(link, view, drives);
        keyferry.FinishStartup();
        keyferry.OpenDataFile(file, downloader::FileSource::CommandLine);
        keyferry.DetectDevice(false);
        pacer.ResetCounts();

        const auto start = std::chrono::steady_clock::now();
        const downloader::Outcome outcome = keyferry.Download();
        const auto elapsed = std::chrono::steady_clock::now() - start;
        if (outcome != downloader::Outcome::Succeeded) state.SkipWithError("the download failed");
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
        const std::chrono::duration<double> requested = pacer.requested;
        ratio = std::chrono::duration<double>(elapsed) / requested;
        codeRatio = 1 + std::chrono::duration<double>(elapsed - pacer.asleep) / requested;
        state.counters["pauses_s"] = std::chrono::duration<double>(pacer.requested).count();
        state.counters["retries"] = static_cast<double>(view.retries.size());
        const std::chrono::duration<double, std::micro> late = pacer.asleep - requested;
        state.counters["late_mean_us"] = late.count() / pacer.pauses;
        state.counters["late_max_us"] = std::chrono::duration<double, std::micro>(pacer.lateMax).count();
        state.counters["late_over_1ms"] = pacer.lateOver1ms;
        for (const std::string& line : view.retries)
            std::fprintf(stderr, "%s\n", line.c_str() + 2);
    }
    state.counters["ratio"] = ratio;
    state.counters["code_ratio"] = codeRatio;
}

void BM_StandardDownload48Keys(benchmark::State& state) {
    static const fs::path file = BenchFile("pad.ckd", DefinitionText());
    RunDownload(state, "rk48", file);
}
BENCHMARK(BM_StandardDownload48Keys)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kSecond);

void BM_FirmwareUpgrade64000(benchmark::State& state) {
    static const fs::path file = BenchFile("fw.upg", FirmwareText());
    RunDownload(state, "bootloader", file);
}
BENCHMARK(BM_FirmwareUpgrade64000)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);

} // namespace
