// The bytes and pauses each procedure puts on the wire, written out by hand from the protocol rules
// rather than built by the code under test, so that a procedure and the simulated keypad cannot share
// one misreading unnoticed.
#include "definition/FlashImage.h"
#include "definition/IniStore.h"
#include "downloader/protocol/DefinitionDownload.h"
#include "downloader/protocol/KeypadCommands.h"
#include "downloader/protocol/PrgDownload.h"
#include "tests/downloader/support/Keyferry.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

namespace keyloom {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Wire = std::vector<std::string>;

// Two keys: key 1 (index 0) a Level Toggle key with a lone A on Level 1 and auto-repeat; key 2 a
// macro with a break code on Level 1 and "Separate Up Codes" on Level 2.
constexpr const char* kTwoKeys = "[GLOBAL_PARAMETERS]\n"
                                 "Key_Roll_Over=1\nUSB_Device_Type=11\nCharacter_Pacing=4\n"
                                 "LED_Function=1\nLED2_Function=2\nLED3_Function=4\n"
                                 "[KEY0]\nKeyType=2\n"
                                 "L1_MacroMode=0\nL1_AutoRepeat=1\nLevel_1_Codes=1c\n"
                                 "L2_MacroMode=0\nL2_AutoRepeat=0\nLevel_2_Codes=\n"
                                 "[KEY1]\n"
                                 "L1_MacroMode=2\nLevel_1_Codes=12f01c\n"
                                 "L2_MacroMode=1\nLevel_2_Codes=32\n";

// Its records: globals with the toggle slot taken by key index 0, then each key's head, length and
// codes (F0 stored as E3, a zero behind the codes) of both levels.
const Bytes kGlobals{0xE4, 0x01, 0x0C, 0xE0, 0x70, 0x00, 0x80, 0x80,
                     0x80, 0x01, 0x0B, 0x04, 0x01, 0x02, 0x04};
const Bytes kKey0{0xE4, 0x02, 0x00, 0x00, 0x0B, 0x00, 0x02, 0x1C, 0x00, 0x00};
const Bytes kKey1{0xE4, 0x02, 0x01, 0x09, 0x01, 0x01, 0x04, 0x12, 0xE3, 0x1C, 0x00, 0x02, 0x32, 0x00};

definition::DownloadImage TwoKeyImage() {
    definition::DownloadImage image(66);
    definition::BuildImage(image, definition::IniStore("two.ckd", kTwoKeys), 2,
                           definition::kDownloaderBuildOptions);
    return image;
}

std::string Pause(int ms) {
    return "pause " + std::to_string(ms);
}

// One byte in its own 6-byte feature report, then the 10 ms every such report is followed by.
void AddFeatureBytes(Wire& wire, const Bytes& bytes) {
    for (std::uint8_t b : bytes) {
        wire.push_back(testkit::WireLog::Hex("feature", Bytes{0x00, 0x01, b, 0x00, 0x00, 0x00}));
        wire.push_back(Pause(10));
    }
}

// One queued send as one output report of the stream's size (report ID 0, payload count, payload,
// zeros), then the 10 ms of the queueing.
void AddOut(Wire& wire, std::size_t reportSize, const Bytes& payload) {
    Bytes report(reportSize, 0x00);
    report[1] = static_cast<std::uint8_t>(payload.size());
    std::copy(payload.begin(), payload.end(), report.begin() + 2);
    wire.push_back(testkit::WireLog::Hex("out", report));
    wire.push_back(Pause(10));
}

void AddT(Wire& wire, const Bytes& payload) {
    AddOut(wire, 9, payload);
}

// 40 08, then 100 ms before the first look finds the answer.
void AddPing(Wire& wire) {
    AddT(wire, {0x40, 0x08});
    wire.push_back(Pause(100));
}

void ExpectWire(const Wire& actual, const Wire& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(actual[i], expected[i]) << "event " << i;
}

struct WireFixture : ::testing::Test {
    // The session of a window whose detection has found the keypad, with the wire log emptied.
    protocol::Session Found(fixtures::Keyferry& k, bool keepOpen) {
        k.downloader.DetectDevice(keepOpen);
        k.sim.tap.log.Clear();
        return protocol::Session{k.sim.link, k.view, k.downloader, k.sim.info};
    }
};

// The keypads of today take 15 globals bytes, the 91x keypads 13 with their own length byte.
Bytes Globals13() {
    Bytes globals(kGlobals.begin(), kGlobals.begin() + 13);
    globals[2] = 0x0A;
    return globals;
}

struct FeatureCase {
    const char* setup;
    link::DeviceKind kind;
    Bytes globals;
};

void PrintTo(const FeatureCase& c, std::ostream* os) {
    *os << c.setup;
}

class StandardWire : public WireFixture, public ::testing::WithParamInterface<FeatureCase> {};

TEST_P(StandardWire, SendsEveryByteInItsOwnFeatureReport) {
    const FeatureCase& c = GetParam();
    fixtures::Keyferry k(c.setup);
    protocol::Session session = Found(k, true);
    definition::DownloadImage image = TwoKeyImage();
    ASSERT_TRUE(protocol::SendDefinitionByFeature(session, image, c.kind, 2));

    Wire expected;
    AddFeatureBytes(expected, c.globals);
    expected.push_back(Pause(100));
    AddFeatureBytes(expected, kKey0);
    expected.push_back(Pause(100)); // after an even key index
    AddFeatureBytes(expected, kKey1);
    expected.push_back(Pause(10)); // after an odd one
    AddFeatureBytes(expected, {0xE5});
    ExpectWire(k.sim.Wire(), expected);
}

INSTANTIATE_TEST_SUITE_P(Keypads, StandardWire,
                         ::testing::Values(FeatureCase{"rk48", link::DeviceKind::Rk48, kGlobals},
                                           FeatureCase{"91x-v5", link::DeviceKind::Keypad91xV5,
                                                       Globals13()}));

TEST_F(WireFixture, PrgTModeSendsEachByteAfterAnE2AndPingsBeforeEveryKeyAndTheEnd) {
    fixtures::Keyferry k("prg"); // ping reply 18: the keypad is asked for its number of keys
    protocol::Session session = Found(k, false);
    definition::DownloadImage image = TwoKeyImage();
    ASSERT_TRUE(protocol::SendDefinitionByTMode(session, image, link::DeviceKind::PrgTMode, 2));

    Wire expected;
    AddPing(expected);
    AddT(expected, {0x40, 0x1D});
    expected.push_back(Pause(100));
    AddT(expected, {0xE2});
    for (std::uint8_t b : kGlobals) {
        AddT(expected, {b});
        expected.push_back(Pause(10)); // the globals' own extra pause
    }
    expected.push_back(Pause(10));
    for (const Bytes& key : {kKey0, kKey1}) {
        AddPing(expected);
        AddT(expected, {0xE2});
        for (std::uint8_t b : key)
            AddT(expected, {b});
        expected.push_back(Pause(10));
    }
    AddPing(expected); // the keypad still answers after the last key
    // The end in one report: the keypad that leaves on it has all of it or none.
    AddT(expected, {0xE2, 0xE5});
    expected.push_back(Pause(100));
    ExpectWire(k.sim.Wire(), expected);
}

TEST_F(WireFixture, FirmwareBlockIsWrittenReadBackBurnedAndVerified) {
    fixtures::Keyferry k("bootloader");
    protocol::Session session = Found(k, false);
    ASSERT_TRUE(k.sim.link.OpenStream(link::StreamMode::U));
    // Flash bits only go from 1 to 0: the firmware area is erased first, off the record.
    const Bytes erase{0x40, 0x17, 'E', 'a'};
    ASSERT_TRUE(k.sim.link.SendBytes(erase));
    k.sim.pacer.Wait(std::chrono::milliseconds(1000));
    ASSERT_EQ(k.sim.link.TakeByte(), 0x17);
    k.sim.tap.log.Clear();
    std::array<std::uint8_t, protocol::kFirmwareBlockSize> block{};
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<std::uint8_t>(i * 7 + 1);
    ASSERT_EQ(protocol::WriteFirmwareBlock(session.context, 0x2200, block), protocol::BlockResult::Written);
    k.sim.link.CloseStream();

    const auto chunk = [&](int c) { return Bytes(block.begin() + 32 * c, block.begin() + 32 * (c + 1)); };
    Wire expected;
    for (std::uint8_t c = 0; c < 16; ++c) {
        AddOut(expected, 65, {0x40, 0x12, c, 0x20});
        AddOut(expected, 65, chunk(c));
    }
    expected.push_back(Pause(100));
    for (std::uint8_t c = 0; c < 16; ++c) {
        AddOut(expected, 65, {0x40, 0x11, c});
        expected.push_back(Pause(10));
    }
    AddOut(expected, 65, {0x40, 0x14, 17}); // block number 0x2200 / 512
    expected.push_back(Pause(100));
    AddOut(expected, 65, {0x40, 0x15, 17});
    expected.push_back(Pause(10));
    ExpectWire(k.sim.Wire(), expected);
}

} // namespace
} // namespace keyloom
