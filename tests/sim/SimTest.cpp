// The simulated keypads on their own: the --simulate parser, the identities, what the keypads store
// and how they answer, talked to directly through their handles.
#include <gtest/gtest.h>

#include <ostream>

#include <numeric>

#include "downloader/protocol/KeypadCommands.h"
#include "sim/DryRunPacer.h"
#include "sim/SimulatedBus.h"
#include "sim/SimulationSetup.h"
#include "tests/sim/SimHarness.h"

namespace keyloom {
namespace {

using link::DeviceKind;
using link::StreamMode;
using Bytes = std::vector<std::uint8_t>;

struct GoodSpec {
    const char* text;
    // The count covers the whole setup, while the three fields below describe its first device and
    // leave any later ones unchecked.
    std::size_t devices;
    DeviceKind firstKind;
    sim::Model firstModel;
    int firstKeys;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// GoodSpec. Without it a failing case would print as raw bytes instead of its setup text.
void PrintTo(const GoodSpec& c, std::ostream* os) {
    *os << c.text;
}

class ParseGood : public ::testing::TestWithParam<GoodSpec> {};

TEST_P(ParseGood, GivesTheDevices) {
    const GoodSpec& c = GetParam();
    const sim::SimulationSetup setup = sim::ParseSimulationSetup(c.text);
    ASSERT_TRUE(setup.ok()) << setup.error;
    // The size is asserted, not just expected, because the lines below index devices[0]. A wrong
    // count has to end the test before that access.
    ASSERT_EQ(setup.devices.size(), c.devices);
    EXPECT_EQ(setup.devices[0].kind, c.firstKind);
    EXPECT_EQ(setup.devices[0].model, c.firstModel);
    EXPECT_EQ(setup.devices[0].keys, c.firstKeys);
}

// The cases also pin defaults and precedence. Kind names and model names match in either case, and
// a plain rk24 gets 24 keys. An explicit keys=30 survives a model=lt500 that comes after it, so
// option order must not decide the key count, and without keys= the model supplies it, as 66 does
// for lt500-mouse.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseGood,
    ::testing::Values(
        GoodSpec{"rk24", 1, DeviceKind::Rk24, sim::Model::Rk24, 24},
        GoodSpec{"rk24+rk48", 2, DeviceKind::Rk24, sim::Model::Rk24, 24},
        GoodSpec{"RK48", 1, DeviceKind::Rk48, sim::Model::Rk48, 48},
        GoodSpec{"prg:model=RK24,protocol=17", 1, DeviceKind::PrgTMode, sim::Model::Rk24, 24},
        GoodSpec{"prg:keys=30,model=lt500", 1, DeviceKind::PrgTMode, sim::Model::Lt500, 30},
        GoodSpec{"bootloader:model=940", 1, DeviceKind::Bootloader, sim::Model::M940, 40},
        GoodSpec{"rk24:model=RKS24", 1, DeviceKind::Rk24, sim::Model::Rks24, 24},
        GoodSpec{"lt500-mouse:silent=0x10,mute=0x12,wrong=21,corrupt,short,refuse,noreturn,noid", 1,
                 DeviceKind::Lt500Mouse, sim::Model::Lt500, 66},
        GoodSpec{"913-bootloader+minidex940", 2, DeviceKind::Bootloader913, sim::Model::K913, 24}));

// Numbers may be decimal or 0x hexadecimal, even within one option: ping=5/0x12 gives the two
// reply bytes 5 and 18. A repeated mute adds to the set rather than replacing it, so both 0x12 and
// 20 remain.
TEST(ParseSimulationSetup, TakesFaultsAndNumbers) {
    const sim::SimulationSetup setup =
        sim::ParseSimulationSetup("prg:ping=5/0x12,silent=100,mute=0x12,mute=20,vid=0x1234");
    ASSERT_TRUE(setup.ok()) << setup.error;
    const sim::DeviceConfig& d = setup.devices[0];
    EXPECT_EQ(d.pingReply, (Bytes{5, 0x12}));
    EXPECT_EQ(d.silentAfter, 100u);
    EXPECT_EQ(d.mute, (std::set<std::uint8_t>{0x12, 20}));
    EXPECT_EQ(d.vendorId, 0x1234);
}

// Checks the name table in both directions: each name must parse to its own kind, and NameOf must
// give back that same name. Two names for one kind would fail here, because NameOf can return just
// one of them.
TEST(ParseSimulationSetup, KnowsEveryKindName) {
    for (const sim::KindName& entry : sim::kKindNames) {
        const sim::SimulationSetup setup = sim::ParseSimulationSetup(entry.name);
        ASSERT_TRUE(setup.ok()) << entry.name;
        EXPECT_EQ(setup.devices[0].kind, entry.kind);
        EXPECT_EQ(sim::NameOf(entry.kind), entry.name);
    }
}

struct BadSpec {
    const char* text;
    // A piece of text that must occur somewhere in the error. The rest of the message can be
    // reworded without breaking the case.
    const char* mentions;
};

void PrintTo(const BadSpec& c, std::ostream* os) {
    *os << "\"" << c.text << "\"";
}

class ParseBad : public ::testing::TestWithParam<BadSpec> {};

// A failed parse must leave no devices behind, even when an earlier part was valid: "rk24+" has a
// good first half and still has to return an empty list.
TEST_P(ParseBad, SaysWhatIsWrong) {
    const sim::SimulationSetup setup = sim::ParseSimulationSetup(GetParam().text);
    EXPECT_FALSE(setup.ok());
    EXPECT_TRUE(setup.devices.empty());
    EXPECT_NE(setup.error.find(GetParam().mentions), std::string::npos) << setup.error;
}

// The numeric cases sit outside the field widths: ping=300 does not fit a byte, and vid=0x10000 is
// one more than 16 bits can hold. keys=2x shows that digits followed by other characters are
// rejected, not read as 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseBad,
    ::testing::Values(BadSpec{"", "missing"}, BadSpec{"rk99", "unknown device kind \"rk99\""},
                      BadSpec{"rk24+", "missing"}, BadSpec{"rk24:keys=0", "keys=0"},
                      BadSpec{"rk24:keys", "needs a value"}, BadSpec{"rk24:keys=2x", "keys=2x"},
                      BadSpec{"rk24:model=RK48", "does not fit rk24"},
                      BadSpec{"rk24:model=RK99", "RK24, RK48"},
                      BadSpec{"rk24:bogus", "unknown option \"bogus\""},
                      BadSpec{"rk24:corrupt=1", "takes no value"}, BadSpec{"rk24:,", "empty"},
                      BadSpec{"prg:ping=300", "ping=300"}, BadSpec{"prg:ping=1/", "ping=1/"},
                      BadSpec{"rk24:vid=0x10000", "vid=0x10000"}));

// The stream written as reports of `split` payload bytes (at most the mode's limit).
bool WriteStream(link::HidDevice& device, StreamMode mode, const Bytes& bytes, std::size_t split) {
    // A split of zero would never advance the loop. Seven bytes at a split of 3 go out as reports
    // of 3, 3 and 1, and empty input sends nothing and returns true.
    const std::size_t limit = std::min(split, link::PayloadLimit(mode));
    for (std::size_t at = 0; at < bytes.size(); at += limit) {
        // Each report keeps the full size of its mode, whatever it carries. Byte 0 stays zero,
        // byte 1 holds the payload count and the payload starts at byte 2, so the receiver needs
        // the count to tell payload from zero padding.
        Bytes report(link::ReportSize(mode), 0);
        const std::size_t n = std::min(limit, bytes.size() - at);
        report[1] = static_cast<std::uint8_t>(n);
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), n, report.begin() + 2);
        // A refusal ends the stream at once, but the reports before it have already been
        // delivered. False therefore does not mean that the device saw nothing.
        if (!device.WriteReport(report)) return false;
    }
    return true;
}

// The payload of every answer waiting.
Bytes ReadAll(link::HidDevice& device, StreamMode mode) {
    Bytes answer;
    Bytes report(link::ReportSize(mode));
    // The zero timeout means that this drains what is already queued and does not wait for more.
    // The buffer is reused between reads, so the count in byte 1 decides how much to copy; bytes
    // beyond it are not part of the answer.
    while (device.ReadReport(report, std::chrono::microseconds(0)) > 0) {
        answer.insert(answer.end(), report.begin() + 2, report.begin() + 2 + report[1]);
    }
    return answer;
}

// Each stream byte travels alone in its own six-byte feature report. A restart triggered by the
// last byte therefore still returns true, and it is the next call on that handle that fails.
bool SendFeatures(link::HidDevice& device, const Bytes& bytes) {
    for (const std::uint8_t b : bytes) {
        if (!device.SetFeature(Bytes{0, 1, b, 0, 0, 0})) return false;
    }
    return true;
}

// Talks to the simulated keypads directly through their handles.
class Device : public ::testing::Test {
protected:
    // Must run before keypad() or OpenNow(), since the bus pointer is null until then. Calling it
    // again replaces the whole bus, so handles from the earlier one should be gone first. A setup
    // that does not parse throws from Devices.
    void Start(std::string_view setup) { bus = std::make_unique<sim::SimulatedBus>(testkit::Devices(setup)); }
    sim::SimulatedKeypad& keypad() { return bus->Device(0); }
    // Asks for the keypad's path at each call, because a restart changes it. After every restart a
    // test has to call this again to reach the device. The status check is an EXPECT because
    // ASSERT macros cannot be used in a function that returns a value.
    std::unique_ptr<link::HidDevice> OpenNow(link::HidAccess access = link::HidAccess::ReadWrite) {
        link::OpenResult opened = bus->Open(keypad().Path(), access);
        EXPECT_EQ(opened.status, link::OpenStatus::Opened);
        return std::move(opened.device);
    }

    std::unique_ptr<sim::SimulatedBus> bus;
};

// Globals of a 91x keypad (13 bytes), a key whose level 1 holds E2, 40 and E5, a key with empty
// levels, the end.
const std::vector<Bytes> kRecords{
    {0xE4, 0x01, 0x0A, 0xE0, 0x70, 0x80, 0x80, 0x80, 0x80, 0x02, 0x0B, 0x02, 0x03},
    {0xE4, 0x02, 0x00, 0x01, 0x00, 0x00, 0x03, 0xE2, 0x40, 0xE5, 0x00},
    {0xE4, 0x02, 0x01, 0x01, 0x00, 0x01, 0x00, 0x00},
    {0xE5},
};

// With a prefix, the byte goes before every record and not just the first. The four records above
// make 33 bytes when joined plainly and 37 with a prefix.
Bytes Joined(const std::vector<Bytes>& records, std::optional<std::uint8_t> prefix = std::nullopt) {
    Bytes joined;
    for (const Bytes& record : records) {
        if (prefix) joined.push_back(*prefix);
        joined.insert(joined.end(), record.begin(), record.end());
    }
    return joined;
}

// Must stay below kRecords: globals in one source file are initialised in the order of their
// definitions, so moving it up would join a vector that is not yet built.
const Bytes kDefinition = Joined(kRecords);

// The first key's data contains an E5 of its own, so the keypad must treat E5 as the end only
// where a record starts. Stopping at the inner one would store a shortened definition and restart
// too early.
TEST_F(Device, StoresAFeatureDefinitionAtE5AndRestarts) {
    Start("91x-v5");
    const std::string before = keypad().Path();
    auto handle = OpenNow(link::HidAccess::Attributes);
    ASSERT_TRUE(SendFeatures(*handle, kDefinition));
    EXPECT_EQ(keypad().StoredDefinition(), kDefinition);
    EXPECT_EQ(keypad().ProtocolErrors(), 0);
    EXPECT_NE(keypad().Path(), before);
    EXPECT_FALSE(SendFeatures(*handle, {0xE5})); // the old handle is gone with the old identity
    // A bare E5 restarts without touching the definition; E4 09 erases it.
    auto again = OpenNow(link::HidAccess::Attributes);
    ASSERT_TRUE(SendFeatures(*again, {0xE5}));
    EXPECT_EQ(keypad().StoredDefinition(), kDefinition);
    // The bare E5 has restarted the keypad again, so the previous handle is dead and a new one is
    // needed for the erase.
    again = OpenNow(link::HidAccess::Attributes);
    ASSERT_TRUE(SendFeatures(*again, {0xE4, 0x09}));
    EXPECT_TRUE(keypad().StoredDefinition().empty());
    EXPECT_EQ(keypad().Dump(), Bytes{});
}

struct BootCase {
    const char* setup;
    DeviceKind bootloader;
    DeviceKind afterReboot;
};

void PrintTo(const BootCase& c, std::ostream* os) {
    *os << c.setup;
}

// Device is already a test fixture, so the parameter comes from WithParamInterface. TestWithParam
// would bring in a second Test base.
class BootloaderStart : public Device, public ::testing::WithParamInterface<BootCase> {};

TEST_P(BootloaderStart, ReappearsAsTheBootloaderAndComesBack) {
    Start(GetParam().setup);
    auto handle = OpenNow(link::HidAccess::Attributes);
    const DeviceKind home = keypad().Kind();
    if (home == DeviceKind::PrgTMode) {
        // PRG/TMode takes its bootloader command over the T stream, which needs a read-write
        // handle; the attribute handle above cannot write reports. The other kinds take E4 08 as
        // feature reports.
        auto stream = OpenNow();
        ASSERT_TRUE(WriteStream(*stream, StreamMode::T, {0x40, 0x0B, 'R', 'b'}, 7));
    } else {
        ASSERT_TRUE(SendFeatures(*handle, {0xE4, 0x08}));
    }
    EXPECT_EQ(keypad().Kind(), GetParam().bootloader);
    // The keypad now has a new path and speaks the U stream, so the handles opened before the
    // switch are of no use here.
    auto stream = OpenNow();
    ASSERT_TRUE(WriteStream(*stream, StreamMode::U, {0x40, 0x04}, 63));
    EXPECT_EQ(keypad().Kind(), GetParam().afterReboot);
    // One reappearance is the switch into the bootloader, the other the return after 40 04.
    EXPECT_EQ(keypad().Reappearances(), 2);
}

// The bootloader depends on the model as well as the kind: both rk24 rows start as Rk24, but the
// RKS24 model comes up as RksBootloader. The way back must restore the exact kind, so rk48-mouse
// may not return as plain Rk48.
INSTANTIATE_TEST_SUITE_P(
    Cases, BootloaderStart,
    ::testing::Values(BootCase{"rk24", DeviceKind::Bootloader, DeviceKind::Rk24},
                      BootCase{"rk48-mouse", DeviceKind::Bootloader, DeviceKind::Rk48Mouse},
                      BootCase{"rk24:model=RKS24", DeviceKind::RksBootloader, DeviceKind::Rk24},
                      BootCase{"lt500", DeviceKind::Bootloader, DeviceKind::Lt500},
                      BootCase{"91x-v5", DeviceKind::Bootloader913, DeviceKind::Keypad91xV5},
                      BootCase{"prg", DeviceKind::Bootloader, DeviceKind::PrgTMode}));

TEST_F(Device, NoreturnStaysAwayAfterARestart) {
    Start("rk24:noreturn");
    auto handle = OpenNow(link::HidAccess::Attributes);
    ASSERT_TRUE(SendFeatures(*handle, {0xE4, 0x08}));
    EXPECT_FALSE(keypad().Present());
    EXPECT_EQ(bus->Enumerate().size(), 1u); // the foreign device only
    EXPECT_EQ(bus->Open("sim/0/1", link::HidAccess::ReadWrite).status, link::OpenStatus::NotFound);
}

TEST_F(Device, ReadsPrgRecordsWhateverTheReportsCut) {
    // Every record after its own E2, as PRG/TMode sends it.
    const Bytes stream = Joined(kRecords, 0xE2);
    // Record boundaries do not line up with reports. At a split of 3 the first report holds E2 E4
    // 01 and the next 0A E0 70, so the keypad has to carry its parsing state from one report to
    // the next.
    for (const std::size_t split : {1u, 3u, 7u}) {
        // A fresh bus for each split keeps a definition stored by an earlier round from satisfying
        // the check.
        Start("prg");
        auto handle = OpenNow();
        ASSERT_TRUE(WriteStream(*handle, StreamMode::T, stream, split));
        // The E2 before each record is framing and is not stored, while the E2 inside the first
        // key's data must be kept. Dropping every E2 would fail here.
        EXPECT_EQ(keypad().StoredDefinition(), kDefinition) << "split " << split;
        EXPECT_EQ(keypad().ProtocolErrors(), 0);
        EXPECT_EQ(keypad().Kind(), DeviceKind::PrgTMode);
    }
}

TEST_F(Device, AnswersTheTStreamCommands) {
    Start("prg:ping=5/0x12,keys=30");
    auto handle = OpenNow();
    ASSERT_TRUE(WriteStream(*handle, StreamMode::T, {0x40, 0x08, 0x40, 0x1D, 0x40, 0x0C, 0x40, 0x03}, 7));
    const Bytes answer = ReadAll(*handle, StreamMode::T);
    // Answers come back in command order with nothing between them: 5 and 0x12 from the ping
    // option, 30 from keys, then 'Y' and the date text.
    EXPECT_EQ(answer, (Bytes{5, 0x12, 30, 'Y', '0', '5', '/', '1', '4', '/', '2', '4'}));
    // Bootloader commands do not belong to this stream.
    ASSERT_TRUE(WriteStream(*handle, StreamMode::T, {0x40, 0x17, 'E', 'a'}, 7));
    EXPECT_TRUE(ReadAll(*handle, StreamMode::T).empty());
    EXPECT_GT(keypad().ProtocolErrors(), 0);
    // Reports of the other stream's size are refused.
    EXPECT_FALSE(WriteStream(*handle, StreamMode::U, {0x40, 0x06}, 63));
}

// Writes one 512-byte block at a block number and returns every answer byte.
Bytes WriteBlock(link::HidDevice& device, std::uint8_t block, const Bytes& data, bool readBack) {
    Bytes stream;
    for (std::uint8_t k = 0; k < 16; ++k) {
        // Sixteen rows of 32 bytes make the block. Each row goes out as 40 12, its row number and
        // its length 0x20, so row 15 covers bytes 480 to 511. The data must hold at least 512
        // bytes, or the iterators run past its end.
        stream.insert(stream.end(), {0x40, 0x12, k, 0x20});
        stream.insert(stream.end(), data.begin() + k * 32, data.begin() + (k + 1) * 32);
    }
    // Asks for row 15 before the block is burnt, so its 32 bytes arrive between the 0x12 and 0x14
    // answers.
    if (readBack) stream.insert(stream.end(), {0x40, 0x11, 15});
    // 40 14 burns the block and 40 15 verifies it, both by block number. The verify has to come
    // second, as it compares what the burn left in flash.
    stream.insert(stream.end(), {0x40, 0x14, block, 0x40, 0x15, block});
    EXPECT_TRUE(WriteStream(device, StreamMode::U, stream, 63));
    Bytes report(65);
    Bytes answer;
    while (device.ReadReport(report, std::chrono::microseconds(0)) > 0) {
        answer.insert(answer.end(), report.begin() + 2, report.begin() + 2 + report[1]);
    }
    return answer;
}

TEST_F(Device, ProgramsTheFlashThroughTheBootloader) {
    Start("bootloader");
    auto handle = OpenNow();
    Bytes data(512);
    // The values wrap after 255, so the block holds 0 to 255 twice.
    std::iota(data.begin(), data.end(), 0);
    // Flash bits only fall: without the erase the verify fails.
    EXPECT_EQ(WriteBlock(*handle, 125, data, false), (Bytes{0x12, 0x14}));
    ASSERT_TRUE(WriteStream(*handle, StreamMode::U, {0x40, 0x17, 'E', 'a'}, 63));
    EXPECT_EQ(ReadAll(*handle, StreamMode::U), Bytes{0x17});
    // Row 15 holds E0 to FF. The expected stream is 0x12, those 32 bytes, then 0x14 and 0x15.
    Bytes expected(data.begin() + 480, data.end());
    expected.insert(expected.begin(), 0x12);
    expected.insert(expected.end(), {0x14, 0x15});
    EXPECT_EQ(WriteBlock(*handle, 125, data, true), expected);
    const Bytes flash = keypad().Flash();
    // Block 125 starts at 125 * 512 = 64000, which is 0xFA00.
    EXPECT_TRUE(std::equal(data.begin(), data.end(), flash.begin() + 0xFA00));
    EXPECT_EQ(flash[0x2000], 0xFF);
    EXPECT_EQ(flash[0x1FFF], 0xB0); // the bootloader stays
    EXPECT_EQ(keypad().Dump(), flash);
    // The bootloader's own blocks are not burnt.
    EXPECT_EQ(WriteBlock(*handle, 3, data, false), (Bytes{0x12}));
}

TEST_F(Device, AnswersTheBootloaderQueries) {
    Start("bootloader:model=LT500,keys=70");
    auto handle = OpenNow();
    ASSERT_TRUE(WriteStream(*handle, StreamMode::U, {0x40, 0x06, 0x40, 0x19, 0x40, 0x1B, 0x40, 0x1D}, 63));
    const Bytes answer = ReadAll(*handle, StreamMode::U);
    // The four answers arrive as one run, so the offsets below depend on these exact lengths: 0
    // and 16 for the two 16-byte answers, then 32 and 33 for the single bytes.
    ASSERT_EQ(answer.size(), 16u + 16u + 1u + 1u);
    EXPECT_EQ(std::string(answer.begin(), answer.begin() + 15), std::string("LT500 BOOT v1.4"));
    EXPECT_EQ(answer[32], 0); // no flash drive: one byte
    EXPECT_EQ(answer[33], 70);
}

TEST_F(Device, FaultsChangeTheAnswers) {
    Start("bootloader:wrong=0x17,mute=0x1D,silent=8");
    auto handle = OpenNow();
    ASSERT_TRUE(WriteStream(*handle, StreamMode::U, {0x40, 0x17, 'E', 'a', 0x40, 0x1D}, 63));
    // The wrong option turns the reply 0x17 into its bitwise complement, 0xE8, and mute leaves 40
    // 1D without an answer. These six bytes already count towards silent=8.
    EXPECT_EQ(ReadAll(*handle, StreamMode::U), Bytes{0xE8});
    // Bytes 7 and 8 still count; the device hears nothing after them and refuses the report that
    // carries more.
    EXPECT_FALSE(WriteStream(*handle, StreamMode::U, {0x40, 0x19, 0x40, 0x19}, 63));
    EXPECT_EQ(ReadAll(*handle, StreamMode::U).size(), 16u);
    EXPECT_EQ(keypad().BytesReceived(), 8u);
}

TEST_F(Device, IdentificationReportsOnlyWhereTheKindHasThem) {
    Start("rk24+913-bootloader+rk24:noid");
    // Opened through the bus directly, because OpenNow() reaches device 0 only.
    auto keypadHandle = bus->Open(bus->Device(0).Path(), link::HidAccess::Attributes).device;
    Bytes nine(9, 0);
    // The buffer length selects the report being asked for. An rk24 refuses the nine-byte one,
    // while the 913 bootloader fills it.
    EXPECT_FALSE(keypadHandle->GetFeature(nine));
    auto bootHandle = bus->Open(bus->Device(1).Path(), link::HidAccess::Attributes).device;
    ASSERT_TRUE(bootHandle->GetFeature(nine));
    EXPECT_EQ(nine[7], '1');
    EXPECT_EQ(nine[8], '3');
    auto silentHandle = bus->Open(bus->Device(2).Path(), link::HidAccess::Attributes).device;
    Bytes six(6, 0);
    EXPECT_FALSE(silentHandle->GetFeature(six));
    // A handle for attribute queries cannot carry a stream.
    EXPECT_FALSE(bootHandle->WriteReport(Bytes(65, 0)));
}

// The link's threads read and write a simulated keypad at the same time as the test asks it.
TEST(SimHarness, LetsTheKeypadAnswerAtEachPause) {
    testkit::SimHarness sim("prg");
    ASSERT_EQ(sim.link.EnumerateDevices(false), DeviceKind::PrgTMode);
    ASSERT_TRUE(sim.link.OpenStream(StreamMode::T));
    // '@' is 0x40, so this is the 40 06 query with its 16-byte answer. Nothing here calls
    // Settle(); the answer has to arrive through the pacer's pauses.
    ASSERT_TRUE(sim.link.SendText("@\x06"));
    EXPECT_EQ(sim.link.BytesAvailable(), 16u);
    sim.link.CloseStream();
}

// A dry run sleeps for real, only shorter: the keypad must still get every block right.
TEST(DryRunPacer, ProgramsBlocksWithShortenedPauses) {
    sim::SimulatedBus bus(testkit::Devices("bootloader"));
    sim::DryRunPacer pacer(bus);
    link::KeypadLink link(bus, pacer);
    // The link needs the pacer when it is built, so the pacer can learn of the link only
    // afterwards. This must happen before the first exchange that pauses.
    pacer.Watch(link);
    protocol::ProgressLog log;
    protocol::DeviceInfo info;
    protocol::ProcedureContext context{link, log, info};
    ASSERT_EQ(link.EnumerateDevices(false), DeviceKind::Bootloader);
    ASSERT_TRUE(link.OpenStream(StreamMode::U));
    ASSERT_TRUE(link.SendBytes(Bytes{0x40, 0x17, 'E', 'a'}));
    pacer.Wait(std::chrono::milliseconds(1000));
    // Takes the erase reply out of the queue. Left there, it would come ahead of the replies to
    // the first block.
    EXPECT_EQ(link.TakeByte(), 0x17);
    Bytes data(protocol::kFirmwareBlockSize);
    std::iota(data.begin(), data.end(), 3);
    // Covers eight blocks, from 0x2000 to 0x2E00, all with the same data.
    for (std::uint32_t address = 0x2000; address < 0x3000; address += 0x200) {
        // The fixed-size span requires the vector to hold exactly kFirmwareBlockSize bytes; any
        // other size is undefined behaviour.
        EXPECT_EQ(protocol::WriteFirmwareBlock(
                      context, address, std::span<const std::uint8_t, protocol::kFirmwareBlockSize>(data)),
                  protocol::BlockResult::Written);
    }
    link.CloseStream();
    const Bytes flash = bus.Device(0).Flash();
    // Compares the last block written, at 0x2000 + 7 * 0x200. The earlier seven rest on their
    // Written results.
    EXPECT_TRUE(std::equal(data.begin(), data.end(), flash.begin() + 0x2E00));
}

} // namespace
} // namespace keyloom
