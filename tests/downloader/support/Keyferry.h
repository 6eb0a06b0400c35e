#pragma once

#include "downloader/app/Downloader.h"
#include "downloader/app/DriveFinder.h"
#include "tests/downloader/support/RecordingView.h"
#include "tests/sim/SimHarness.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::fixtures {

// A QUORIX drive at a folder, or none when the folder is empty.
class FakeDrives : public downloader::DriveFinder {
public:
    std::optional<downloader::QuorixDrive> FindQuorixDrive() override {
        if (root.empty()) return std::nullopt;
        return downloader::QuorixDrive{root, "Q:\\"};
    }
    bool Flush(const std::filesystem::path&) override { return true; }
    std::filesystem::path root;
};

// Keyferry's logic with simulated keypads behind the real link; the pauses are recorded, not slept.
struct Keyferry {
    explicit Keyferry(std::string_view setup, downloader::DownloaderSettings settings = {})
        : sim(setup), downloader(sim.link, view, drives, std::move(settings)) {
        downloader.FinishStartup();
    }

    sim::SimulatedKeypad& keypad(std::size_t index = 0) { return sim.keypad(index); }

    keyloom::testkit::SimHarness sim;
    RecordingView view;
    FakeDrives drives;
    downloader::Downloader downloader;
};

// A .ckd text of n key sections whose levels hold codesPerLevel codes each (key i, level l: codes
// counting up from 0x15 + i), Number_Of_Keys = numberOfKeys.
std::string CkdText(int numberOfKeys, int sections, int codesPerLevel);

// The stream a keypad should store for the first n keys of a CkdText file, written out from the
// stream's rules rather than by the image builder under test: the globals with the downloader's
// defaults (byte 2 = 0x0C, or the 91x keypads' 13 bytes with 0x0A), then per key its head, and per
// level the length (codes + 1), the codes and a zero; macro mode 2 sets only the has-codes flag.
std::vector<std::uint8_t> ExpectedStream(int sections, int codesPerLevel, int n, bool globals13 = false);

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

} // namespace keyloom::fixtures
