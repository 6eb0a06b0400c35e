// Every fault of the simulated keypads against every procedure of the window's buttons: whatever the
// fault, a procedure that reports success has left on the keypad all that it sent.
#include "downloader/app/UpgFile.h"
#include "tests/downloader/support/Keyferry.h"
#include "tests/downloader/support/UpgWriter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fs = std::filesystem;
using keyloom::downloader::Downloader;
using keyloom::downloader::FileSource;
using keyloom::downloader::FirmwareImage;
using keyloom::downloader::Outcome;
using keyloom::fixtures::Keyferry;
namespace fixtures = keyloom::fixtures;

namespace {

struct Files {
    fs::path ckd;
    fs::path upg;
    FirmwareImage firmware;
};

using Click = Outcome (Downloader::*)();

struct Procedure {
    const char* name;
    const char* setup; // the keypad without faults
    const char* file;  // "ckd", "upg" or "" (no file loaded)
    Click click;
    // The keypad holds what the procedure sent.
    bool (*kept)(Keyferry&, const Files&);
    // Done once the keypad took the last report, which sends it away (a bootloader start goes on to
    // look at the bootloader).
    bool doneWhenSent = true;
};

bool Restarted(Keyferry& k, const Files&) {
    return k.keypad().Reappearances() > 0;
}

constexpr int kSections = 3;
constexpr int kCodesPerLevel = 2;

// The keypad stored the file's stream whole for some number of keys: its end byte, which follows the
// last key sent, arrived after everything before it.
bool StoredWholeStream(Keyferry& k, const Files&) {
    const auto stored = k.keypad().StoredDefinition();
    for (int n = 1; n <= 24; ++n) {
        if (stored == fixtures::ExpectedStream(kSections, kCodesPerLevel, n)) return true;
    }
    return false;
}

bool HoldsFirmware(Keyferry& k, const Files& files) {
    const auto flash = k.keypad().Flash();
    const FirmwareImage& image = files.firmware;
    return k.keypad().FirmwareWritten() &&
           std::equal(image.bytes.begin() + 0x2000, image.bytes.begin() + image.size, flash.begin() + 0x2000);
}

const Procedure kProcedures[] = {
    {"standard download", "rk24", "ckd", &Downloader::Download, StoredWholeStream},
    {"PRG/TMode download", "prg:keys=2", "ckd", &Downloader::Download, StoredWholeStream},
    {"erase by feature report", "rk24", "", &Downloader::Erase, Restarted},
    {"erase in PRG/TMode", "prg", "", &Downloader::Erase, Restarted},
    {"reboot by feature report", "rk48", "", &Downloader::Reboot, Restarted},
    {"reboot in PRG/TMode", "prg", "", &Downloader::Reboot, Restarted},
    {"reboot of a bootloader", "bootloader", "", &Downloader::Reboot, Restarted},
    {"bootloader by feature report", "rk48", "", &Downloader::LaunchBootloader, Restarted, false},
    {"bootloader in PRG/TMode", "prg", "", &Downloader::LaunchBootloader, Restarted, false},
    {"firmware upgrade", "bootloader", "upg", &Downloader::Download, HoldsFirmware},
};

// The faults other than silent=N, which is tried at every byte.
constexpr const char* kFaults[] = {"mute=0x08", "wrong=0x08", "mute=0x1D", "wrong=0x1D",
                                   "mute=0x12", "mute=0x14",  "mute=0x15", "corrupt",
                                   "short",     "refuse",     "noreturn",  "noid"};

class FaultTable : public ::testing::Test {
protected:
    void SetUp() override {
        files.ckd = folder / "pad.ckd";
        fixtures::WriteTextFile(files.ckd, fixtures::CkdText(24, kSections, kCodesPerLevel));
        files.firmware = fixtures::MakeFirmware(FirmwareImage::kSmallSize, 0x21, 3);
        // Erased blocks are skipped: a few blocks to burn (the first, the last, those of the version and
        // its marker) keep every run short.
        FirmwareImage& image = files.firmware;
        const int version = keyloom::downloader::VersionAddress(image.size);
        for (int block = 0x2000 / 512 + 1; block < image.size / 512 - 1; ++block) {
            if (block != version / 512 && block != (version + 2) / 512)
                std::fill_n(image.bytes.begin() + block * 512, 512, 0xFF);
        }
        files.upg = folder / "fw.upg";
        fixtures::WriteTextFile(files.upg, fixtures::UpgText(files.firmware));
    }

    // Runs the procedure against the keypad set up so; true when it reported success.
    bool Run(const Procedure& p, const std::string& setup, std::size_t* received = nullptr) {
        Keyferry k(setup);
        const std::string file = p.file;
        if (!file.empty())
            k.downloader.OpenDataFile(file == "ckd" ? files.ckd : files.upg, FileSource::CommandLine);
        k.downloader.DetectDevice(false);
        const bool succeeded = (k.downloader.*p.click)() == Outcome::Succeeded;
        if (received) *received = k.keypad().BytesReceived();
        if (succeeded) {
            EXPECT_TRUE(p.kept(k, files)) << p.name << " with " << setup << "\n" << k.view.progress;
        }
        return succeeded;
    }

    fixtures::TempFolder folder;
    Files files;
};

TEST_F(FaultTable, NoProcedureReportsSuccessForWhatTheKeypadDidNotKeep) {
    for (const Procedure& p : kProcedures) {
        SCOPED_TRACE(p.name);
        std::size_t total = 0;
        ASSERT_TRUE(Run(p, p.setup, &total)) << "without faults";
        const std::string join = std::string(p.setup).find(':') == std::string::npos ? ":" : ",";
        int failures = 0;
        // Every byte, except before the last 50 of a long exchange (the firmware's): there every 100th.
        const std::size_t stride = total > 400 ? 100 : 1;
        for (std::size_t n = 0; n <= total; n += n + 50 < total ? stride : 1) {
            failures += Run(p, p.setup + join + "silent=" + std::to_string(n)) ? 0 : 1;
        }
        EXPECT_GT(failures, 0) << "a keypad silent from the start fails";
        for (const char* fault : kFaults)
            Run(p, p.setup + join + fault);
    }
}

// Pulled out after any report, the system telling of the leaving after that report's answer or before
// it: a procedure that reports success has left all it sent. And a keypad that leaves right after the
// report that sends it away has done what was asked, in either order, whether it comes back or not.
TEST_F(FaultTable, AKeypadThatLeavesOnTheLastReportHasDoneWhatWasAsked) {
    for (const Procedure& p : kProcedures) {
        SCOPED_TRACE(p.name);
        std::size_t total = 0;
        ASSERT_TRUE(Run(p, p.setup, &total)) << "without faults";
        const std::string join = std::string(p.setup).find(':') == std::string::npos ? ":" : ",";
        const std::size_t stride = total > 400 ? 100 : 1;
        for (const char* order : {"", ",leftfirst"}) {
            for (std::size_t n = 1; n < total; n += n + 50 < total ? stride : 1)
                Run(p, p.setup + join + "unplug=" + std::to_string(n) + order);
            const bool last = Run(p, p.setup + join + "unplug=" + std::to_string(total) + order);
            if (p.doneWhenSent) {
                EXPECT_TRUE(last) << "unplugged after the last report" << order;
            }
        }
        if (!p.doneWhenSent) continue;
        for (const char* leaving : {"leftfirst", "noreturn,leftfirst"})
            EXPECT_TRUE(Run(p, p.setup + join + leaving)) << leaving;
    }
}

} // namespace
