// The keypad command set and the detection, against simulated keypads through the real link.
#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <numeric>
#include <set>

#include "downloader/protocol/Detection.h"
#include "downloader/protocol/KeypadCommands.h"
#include "tests/sim/SimHarness.h"

namespace keyloom {
namespace {

using link::DeviceKind;
using link::StreamMode;
using namespace std::chrono_literals;
using protocol::ProcedureContext;
using testkit::SimHarness;
using Waits = std::vector<std::chrono::milliseconds>;

// A harness whose search has found the one device, as the window's detection leaves it.
struct Found : SimHarness {
    explicit Found(std::string_view setup) : SimHarness(setup) {
        // The search has to succeed before a stream can be opened to the device. Clearing the
        // pacer then drops the waits of the search, so a test compares only the waits of the
        // command it runs.
        EXPECT_NE(link.EnumerateDevices(false), DeviceKind::None);
        pacer.Clear();
    }
};

struct PingCase {
    const char* setup;
    bool answered;
    std::uint8_t reply;
};

// GoogleTest finds PrintTo through the argument's namespace and uses it to show the parameter in
// its messages, instead of dumping the bytes of the struct. The PrintTo functions further down do
// the same for their types.
void PrintTo(const PingCase& c, std::ostream* os) {
    *os << c.setup;
}

class Ping : public ::testing::TestWithParam<PingCase> {};

TEST_P(Ping, KeepsTheLastByteOfTheAnswer) {
    Found sim(GetParam().setup);
    ASSERT_TRUE(sim.link.OpenStream(StreamMode::T));
    // A value that no case expects, so the result shows that the ping wrote the field itself. In
    // the muted case it has to become 0, not stay at 0x55.
    sim.info.pingReply = 0x55;
    EXPECT_EQ(protocol::PingKeypad(sim.context), GetParam().answered);
    EXPECT_EQ(sim.info.pingReply, GetParam().reply);
    // A longer answer has to be read to its end. A byte left in the input would be taken for the
    // answer to the next command.
    EXPECT_EQ(sim.link.BytesAvailable(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, Ping,
                         ::testing::Values(PingCase{"prg", true, 18}, PingCase{"prg:protocol=17", true, 17},
                                           PingCase{"prg:ping=5/0x12", true, 0x12},
                                           PingCase{"prg:mute=8", false, 0}));

TEST(PingKeypad, LooksAHundredTimesBeforeGivingUp) {
    Found sim("prg:mute=8");
    ASSERT_TRUE(sim.link.OpenStream(StreamMode::T));
    EXPECT_FALSE(protocol::PingKeypad(sim.context));
    // The first two waits belong to sending the command, as in the other commands' tests. A
    // hundred looks have 99 pauses of 10 ms between them, so a silent keypad costs 10 + 100 + 990
    // = 1100 ms.
    Waits expected{10ms, 100ms};
    expected.insert(expected.end(), 99, 10ms);
    EXPECT_EQ(sim.pacer.waits(), expected);
}

// One simulated device with the texts and the key count that a query must take from it.
struct QueryCase {
    const char* setup;
    int protocolLevel; // as the detection read it
    const char* keypadText;
    int numberOfKeys;
};

void PrintTo(const QueryCase& c, std::ostream* os) {
    *os << c.setup << " protocol " << c.protocolLevel;
}

class Queries : public ::testing::TestWithParam<QueryCase> {};

TEST_P(Queries, AppendTheAnswersToTheKeypadBox) {
    const QueryCase& c = GetParam();
    Found sim(c.setup);
    // Set by hand because the search in Found does not stand in for the identification that reads
    // it. The level decides whether the bootloader's key count is used: the RK24 case at 17 ends
    // with 0 keys, while RK48 at 18 gives 48.
    sim.info.protocolLevel = c.protocolLevel;
    // The two queries speak to different modes, so the simulated keypad's kind picks the one that
    // fits. Both append to the same log and must have closed their stream on return.
    if (sim.keypad().Kind() == DeviceKind::PrgTMode) {
        protocol::QueryTModeInfo(sim.context);
    } else {
        protocol::QueryBootloaderInfo(sim.context);
    }
    EXPECT_EQ(sim.log.keypad, c.keypadText);
    EXPECT_EQ(sim.info.numberOfKeys, c.numberOfKeys);
    EXPECT_FALSE(sim.link.StreamOpen());
}

// A muted command costs only its own line: mute=6 drops the version, and mute=0x0C turns "Yes"
// into "No" for the bootloader. The queries after it still go out, so the build date is shown in
// both T mode cases. With mute=0x1D the three version lines stay and the key count is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Queries,
    ::testing::Values(
        QueryCase{"prg", 18,
                  "\r\n RKxx/LTxxx Version  : RK48 PRG v3.10\r\n Firmware Build Date : 05/14/24"
                  "\r\n Bootloader Installed: Yes",
                  0},
        QueryCase{"prg:mute=6,mute=0x0C", 18,
                  "\r\n Firmware Build Date : 05/14/24\r\n Bootloader Installed: No", 0},
        QueryCase{"bootloader", 18,
                  "\r\n Bootloader Version  : RK48 BOOT v1.40\r\n Keypad Version      : RK48 v3.10"
                  "\r\n Flash Drive Version : QUORIX v1.02",
                  48},
        QueryCase{"bootloader:model=RK24", 17,
                  "\r\n Bootloader Version  : RK24 BOOT v1.40\r\n Keypad Version      : RK24 v3.10"
                  "\r\n Flash Drive Version : QUORIX v1.02",
                  0},
        // No flash drive: its one-byte answer is dropped before the keys are asked.
        QueryCase{"bootloader:model=LT500", 18,
                  "\r\n Bootloader Version  : LT500 BOOT v1.40\r\n Keypad Version      : LT500 v3.10", 66},
        QueryCase{"bootloader:mute=0x1D", 18,
                  "\r\n Bootloader Version  : RK48 BOOT v1.40\r\n Keypad Version      : RK48 v3.10"
                  "\r\n Flash Drive Version : QUORIX v1.02",
                  0}));

TEST(QueryTModeInfo, ClearsWhatAnEarlierQueryFoundAndStopsWithoutStream) {
    Found sim("prg");
    // Switched off after the search has found the device, so it is the opening of the stream that
    // fails. The old values still have to go, which means the query clears them before it tries to
    // open. The installed flag ends as 0, not as 'N'.
    sim.bus.SetServiceAvailable(false);
    sim.info.version = "old";
    sim.info.bootloaderInstalled = 'Y';
    protocol::QueryTModeInfo(sim.context);
    EXPECT_EQ(sim.info.version, "");
    EXPECT_EQ(sim.info.bootloaderInstalled, 0);
    EXPECT_EQ(sim.log.keypad, "");
}

struct ActionCase {
    const char* name;
    const char* setup;
    // The commands share one signature, so a single test body can run them all from the table.
    bool (*action)(ProcedureContext&);
    DeviceKind after;
};

void PrintTo(const ActionCase& c, std::ostream* os) {
    *os << c.name << " on " << c.setup;
}

class OneCommand : public ::testing::TestWithParam<ActionCase> {};

// One reappearance shows that the keypad acted on the command, and the kind it comes back as shows
// which command it was. The waits of 10 ms and 100 ms are those of one command sent, without a
// retry. Neither the stream nor a handle may stay open, since the device leaves the bus.
TEST_P(OneCommand, SendsItsCommandAndClosesTheStream) {
    const ActionCase& c = GetParam();
    Found sim(c.setup);
    EXPECT_TRUE(c.action(sim.context));
    EXPECT_FALSE(sim.link.StreamOpen());
    EXPECT_FALSE(sim.link.HoldsHandle());
    EXPECT_EQ(sim.keypad().Reappearances(), 1);
    EXPECT_EQ(sim.keypad().Kind(), c.after);
    EXPECT_EQ(sim.keypad().ProtocolErrors(), 0);
    EXPECT_EQ(sim.pacer.waits(), (Waits{10ms, 100ms}));
}

// The same call can end in different kinds, depending on the model: launching the bootloader gives
// RksBootloader for RKS24 and Bootloader for the default model. Erase and reboot in T mode come
// back in T mode, while a bootloader reboot leads to the normal keypad.
INSTANTIATE_TEST_SUITE_P(
    Actions, OneCommand,
    ::testing::Values(
        ActionCase{"TModeLaunchBootloader", "prg", &protocol::TModeLaunchBootloader, DeviceKind::Bootloader},
        ActionCase{"TModeLaunchBootloader", "prg:model=RKS24", &protocol::TModeLaunchBootloader,
                   DeviceKind::RksBootloader},
        ActionCase{"TModeErase", "prg", &protocol::TModeErase, DeviceKind::PrgTMode},
        ActionCase{"TModeReboot", "prg", &protocol::TModeReboot, DeviceKind::PrgTMode},
        ActionCase{"BootloaderReboot", "bootloader", &protocol::BootloaderReboot, DeviceKind::Rk48},
        ActionCase{"BootloaderReboot", "bootloader:model=940", &protocol::BootloaderReboot,
                   DeviceKind::Minidex940}));

TEST(OneCommand, FailsOnlyWhenTheStreamCannotBeOpened) {
    // With noreturn the keypad does not come back after its reboot. The first call still returns
    // true, because the result tells that the command was sent, not that the device reappeared.
    // The next two calls find nothing to open.
    Found sim("prg:noreturn");
    EXPECT_TRUE(protocol::TModeReboot(sim.context));
    EXPECT_FALSE(protocol::TModeReboot(sim.context)); // the keypad is gone
    EXPECT_FALSE(protocol::BootloaderReboot(sim.context));
}

// Like ActionCase, but with the expected waits in the table, because these commands differ in the
// number of bytes they send.
struct FeatureCase {
    const char* name;
    bool (*action)(ProcedureContext&);
    DeviceKind after;
    Waits waits;
};

void PrintTo(const FeatureCase& c, std::ostream* os) {
    *os << c.name;
}

class NormalMode : public ::testing::TestWithParam<FeatureCase> {};

TEST_P(NormalMode, SendsItsBytesByFeatureReports) {
    SimHarness sim("rk48");
    // Passing true keeps the device's handle after the search. The normal mode commands send
    // through that handle and fail without it, so the test also has to give it back with
    // CloseEnumeration at the end.
    ASSERT_EQ(sim.link.EnumerateDevices(true), DeviceKind::Rk48);
    sim.pacer.Clear();
    EXPECT_TRUE(GetParam().action(sim.context));
    EXPECT_EQ(sim.keypad().Kind(), GetParam().after);
    EXPECT_EQ(sim.keypad().Reappearances(), 1);
    EXPECT_EQ(sim.pacer.waits(), GetParam().waits);
    sim.link.CloseEnumeration();
}

// A byte sent costs one pair of waits, 10 ms and 100 ms. Erase sends two bytes, E4 and 09, so it
// has two pairs and takes 220 ms; reboot has one pair and takes 110 ms.
INSTANTIATE_TEST_SUITE_P(
    Actions, NormalMode,
    ::testing::Values(
        FeatureCase{
            "NormalModeErase", &protocol::NormalModeErase, DeviceKind::Rk48, {10ms, 100ms, 10ms, 100ms}},
        FeatureCase{"NormalModeReboot", &protocol::NormalModeReboot, DeviceKind::Rk48, {10ms, 100ms}},
        FeatureCase{"NormalModeLaunchBootloader",
                    &protocol::NormalModeLaunchBootloader,
                    DeviceKind::Bootloader,
                    {10ms, 100ms, 10ms, 100ms}}));

TEST(NormalMode, StopsAtTheFirstByteThatIsNotSent) {
    // The keypad accepts one byte and then goes silent, which cuts the two-byte erase in half. The
    // single byte counted at the end also proves that the first call, made without a handle, sent
    // nothing. Half a command must not make the keypad restart.
    SimHarness sim("rk24:silent=1");
    EXPECT_FALSE(protocol::NormalModeErase(sim.context)); // no kept handle
    ASSERT_EQ(sim.link.EnumerateDevices(true), DeviceKind::Rk24);
    EXPECT_FALSE(protocol::NormalModeErase(sim.context)); // E4 went, 09 did not
    EXPECT_EQ(sim.keypad().BytesReceived(), 1u);
    EXPECT_EQ(sim.keypad().Reappearances(), 0);
}

std::vector<std::uint8_t> Block() {
    std::vector<std::uint8_t> data(protocol::kFirmwareBlockSize);
    // The bytes count up from 0x21 and wrap from 0xFF to 0, first at index 223. The pattern makes
    // a shifted or missing byte show in a comparison, which a constant fill would hide.
    std::iota(data.begin(), data.end(), 0x21);
    return data;
}

// A bootloader with its firmware erased and a 'U' stream open, as the upgrade leaves it.
struct Bootloader : Found {
    // The faults are appended to the device name, so they are empty or begin with a colon. The
    // joined string is a temporary that lives until the Found constructor has returned.
    explicit Bootloader(const std::string& faults, bool erase = true) : Found("bootloader" + faults) {
        EXPECT_TRUE(link.OpenStream(StreamMode::U));
        if (erase) {
            // The erase command is sent as raw bytes, and its answer 0x17 is taken at once. Left
            // in the input, it would be read as the answer to the first block's write.
            link.SendBytes(std::vector<std::uint8_t>{0x40, 0x17, 'E', 'a'});
            EXPECT_EQ(link.TakeByte(), 0x17);
        }
    }
    protocol::BlockResult Write(std::uint32_t address) {
        // The span has a fixed size, so the vector must hold exactly kFirmwareBlockSize bytes. It
        // is a named local because the span only points into it during the call.
        const std::vector<std::uint8_t> data = Block();
        return protocol::WriteFirmwareBlock(
            context, address, std::span<const std::uint8_t, protocol::kFirmwareBlockSize>(data));
    }
};

// A fault of the simulated bootloader, the result code it must lead to and the text the user sees
// meanwhile.
struct BlockCase {
    const char* faults;
    protocol::BlockResult code;
    const char* progress;
};

void PrintTo(const BlockCase& c, std::ostream* os) {
    *os << "bootloader" << c.faults;
}

class FirmwareBlock : public ::testing::TestWithParam<BlockCase> {};

// A block passes through write, readback, burn and verify, and the code names the step where it
// stopped. The progress text is compared too, because a retry wait is announced only where an
// answer to the write or the readback is missing, not where it is wrong.
TEST_P(FirmwareBlock, ReturnsTheCodeOfTheStepThatFailed) {
    Bootloader sim(GetParam().faults);
    EXPECT_EQ(sim.Write(0xFA00), GetParam().code);
    EXPECT_EQ(sim.log.progress, GetParam().progress);
}

// The muted or wrong command numbers follow the steps: 0x12 write, 0x11 readback, 0x14 burn, 0x15
// verify. A write tells silence from a wrong answer, while burn and verify give one code for both.
// With silent=300 the keypad stops inside the 512 bytes of a block, so the write gets no answer.
INSTANTIATE_TEST_SUITE_P(
    Faults, FirmwareBlock,
    ::testing::Values(
        BlockCase{"", protocol::BlockResult::Written, ""},
        BlockCase{":mute=0x12", protocol::BlockResult::NoWriteAnswer, "\r\n... Download retry wait"},
        BlockCase{":silent=300", protocol::BlockResult::NoWriteAnswer, "\r\n... Download retry wait"},
        BlockCase{":wrong=0x12", protocol::BlockResult::WrongWriteAnswer, ""},
        BlockCase{":short", protocol::BlockResult::ReadbackIncomplete, "\r\n... Verify retry wait"},
        BlockCase{":mute=0x11", protocol::BlockResult::ReadbackIncomplete, "\r\n... Verify retry wait"},
        BlockCase{":corrupt", protocol::BlockResult::ReadbackDiffers, ""},
        BlockCase{":mute=0x14", protocol::BlockResult::BurnFailed, ""},
        BlockCase{":wrong=0x14", protocol::BlockResult::BurnFailed, ""},
        BlockCase{":mute=0x15", protocol::BlockResult::VerifyFailed, ""},
        BlockCase{":wrong=0x15", protocol::BlockResult::VerifyFailed, ""}));

TEST(WriteFirmwareBlock, BurnsTheBlockAtItsAddress) {
    Bootloader sim("");
    // A block is 512 bytes, so 0xFA00 = 64000 is block 125 and 0x2000 = 8192 is block 16. The
    // higher one goes first, which shows that blocks need not arrive in rising order.
    EXPECT_EQ(sim.Write(0xFA00), protocol::BlockResult::Written); // block 125
    EXPECT_EQ(sim.Write(0x2000), protocol::BlockResult::Written); // block 16
    const std::vector<std::uint8_t> flash = sim.keypad().Flash();
    const std::vector<std::uint8_t> data = Block();
    EXPECT_TRUE(std::equal(data.begin(), data.end(), flash.begin() + 0xFA00));
    EXPECT_TRUE(std::equal(data.begin(), data.end(), flash.begin() + 0x2000));
    // The first byte after block 16, as 0x2000 + 0x200 = 0x2200. It still holds the erased value
    // 0xFF, so the burn did not run over the end of its block.
    EXPECT_EQ(flash[0x2200], 0xFF);
    EXPECT_EQ(sim.keypad().ProtocolErrors(), 0);
}

TEST(WriteFirmwareBlock, FailsVerifyOverFirmwareThatWasNotErased) {
    // Passing false skips the erase, so the old firmware is still in the flash. Write, readback
    // and burn go through, and only the last step reports the problem.
    Bootloader sim("", false);
    EXPECT_EQ(sim.Write(0x4000), protocol::BlockResult::VerifyFailed);
}

TEST(DrainInput, DropsEverythingAfterASecond) {
    Found sim("prg");
    ASSERT_TRUE(sim.link.OpenStream(StreamMode::T));
    // Command 6 asks for the version text, and its answer is left unread on purpose. The check
    // after it makes sure there is something to drain, or the test would pass on an empty input.
    ASSERT_TRUE(sim.link.SendText("@\x06"));
    ASSERT_GT(sim.link.BytesAvailable(), 0u);
    protocol::DrainInput(sim.context);
    EXPECT_EQ(sim.link.BytesAvailable(), 0u);
    // The last wait recorded is the full second, which gives bytes still on their way time to
    // arrive and be dropped with the rest.
    EXPECT_EQ(sim.pacer.waits().back(), 1000ms);
}

TEST(DialectOf, SortsTheKindsByHowTheyAreSpokenTo) {
    using protocol::Dialect;
    // The kinds are given as numbers so that the lists can be checked for gaps: from 1 to 13 only
    // 9 is in none of them. A kind added to the enum needs a place in one of these lists. Numbers
    // outside, such as -1 and 14, must give None, so no command is sent to them.
    for (const int kind : {1, 2, 5, 6, 8, 10, 11, 12}) {
        EXPECT_EQ(protocol::DialectOf(static_cast<DeviceKind>(kind)), Dialect::Feature) << kind;
    }
    EXPECT_EQ(protocol::DialectOf(DeviceKind::PrgTMode), Dialect::TStream);
    for (const int kind : {3, 4, 7, 13}) {
        EXPECT_EQ(protocol::DialectOf(static_cast<DeviceKind>(kind)), Dialect::UStream) << kind;
    }
    for (const int kind : {-1, 0, 14})
        EXPECT_EQ(protocol::DialectOf(static_cast<DeviceKind>(kind)), Dialect::None);
}

class ListEachKind : public ::testing::TestWithParam<sim::KindName> {};

// The first line is compared by its beginning only, since the identification may add the model to
// it, as in " (Model RK48).". The list must not be empty before lines[0] is read. Listing is a
// look at the bus, so it may leave neither a stream nor a handle behind.
TEST_P(ListEachKind, NamesTheDeviceAsTheKeypadBoxDoes) {
    SimHarness sim(GetParam().name);
    const protocol::DeviceListing listing = protocol::DescribeDevices(sim.link, sim.info);
    ASSERT_FALSE(listing.lines.empty());
    EXPECT_EQ(listing.kind, GetParam().kind);
    EXPECT_TRUE(listing.lines[0].starts_with(protocol::KeypadBoxText(GetParam().kind))) << listing.lines[0];
    EXPECT_FALSE(sim.link.StreamOpen());
    EXPECT_FALSE(sim.link.HoldsHandle());
}

// The cases come from the simulator's own table, so a kind added there is tested here without a
// change.
INSTANTIATE_TEST_SUITE_P(Kinds, ListEachKind, ::testing::ValuesIn(sim::kKindNames), testkit::KindTestName);

struct ListingCase {
    const char* setup;
    DeviceKind kind;
    std::vector<std::string> lines;
};

void PrintTo(const ListingCase& c, std::ostream* os) {
    *os << c.setup;
}

class Listing : public ::testing::TestWithParam<ListingCase> {};

// The lines are compared whole and in order, so a missing, extra or moved line fails the case.
TEST_P(Listing, ShowsWhatDetectionFound) {
    SimHarness sim(GetParam().setup);
    const protocol::DeviceListing listing = protocol::DescribeDevices(sim.link, sim.info);
    EXPECT_EQ(listing.kind, GetParam().kind);
    EXPECT_EQ(listing.lines, GetParam().lines);
}

const char* const kRefusedLine = "KEYPAD found at sim/0/0 but access was refused.";
const char* const kFixLine =
    "Install the rule from the source tree: sudo cp packaging/udev/70-keyloom.rules /etc/udev/rules.d/ && "
    "sudo "
    "udevadm control --reload-rules && sudo udevadm trigger, then replug the keypad.";

// Two devices of different kinds are a conflict, while two of the same kind are listed as one.
// With noid the bootloader cannot be identified, so its line has neither model nor versions. Lines
// about a refused device follow those of a device that was found, and stand alone if there is
// none.
INSTANTIATE_TEST_SUITE_P(
    Cases, Listing,
    ::testing::Values(
        ListingCase{"rk24+rk48",
                    DeviceKind::Conflict,
                    {"***Please connect only ONE programmable device at a time!***"}},
        ListingCase{"rk24+rk24", DeviceKind::Rk24, {"KEYPAD found: Korvell Quorix RK24."}},
        ListingCase{
            "rk24:pid=0x1234", DeviceKind::None, {"No Quorix found! Please connect your USB keypad."}},
        ListingCase{"bootloader",
                    DeviceKind::Bootloader,
                    {"BOOTLOADER found: Korvell RKxx/LTxxx (Model RK48).",
                     " Bootloader Version  : RK48 BOOT v1.40", " Keypad Version      : RK48 v3.10",
                     " Flash Drive Version : QUORIX v1.02"}},
        ListingCase{"bootloader:model=940",
                    DeviceKind::Minidex940Bootloader,
                    {"BOOTLOADER found: Korvell RKxx/LTxxx (Model 940).",
                     " Bootloader Version  : 940 BOOT v1.40", " Keypad Version      : 940 v3.10"}},
        ListingCase{
            "bootloader:model=RK24,noid", DeviceKind::Bootloader, {"BOOTLOADER found: Korvell RKxx/LTxxx"}},
        ListingCase{"prg:model=RK24",
                    DeviceKind::PrgTMode,
                    {"DEVICE found: Korvell RKxx/LTxxx (PRG/TMode) (Model RK24).",
                     " RKxx/LTxxx Version  : RK24 PRG v3.10", " Firmware Build Date : 05/14/24",
                     " Bootloader Installed: Yes"}},
        ListingCase{"913-bootloader",
                    DeviceKind::Bootloader913,
                    {"BOOTLOADER found: Korvell 913 v6.00.", " Bootloader Version  : 913 BOOT v1.40",
                     " Keypad Version      : 913 v3.10"}},
        ListingCase{"rk24:refuse", DeviceKind::None, {kRefusedLine, kFixLine}},
        ListingCase{"rk48:refuse+rk24",
                    DeviceKind::Rk24,
                    {"KEYPAD found: Korvell Quorix RK24.", kRefusedLine, kFixLine}},
        // After the identification, which adds to the first line.
        ListingCase{"rk48:refuse+prg:model=RK24",
                    DeviceKind::PrgTMode,
                    {"DEVICE found: Korvell RKxx/LTxxx (PRG/TMode) (Model RK24).",
                     " RKxx/LTxxx Version  : RK24 PRG v3.10", " Firmware Build Date : 05/14/24",
                     " Bootloader Installed: Yes", kRefusedLine, kFixLine}}));

// A system as the access rule sees it: the paths that exist, the folders' names, small files' texts
// and the commands there are.
class FakeSystem final : public link::SystemView {
public:
    // Plain files are listed here; folders are known from the map below and their names need not
    // be repeated, as Exists looks in both.
    std::set<std::string> paths;
    std::map<std::string, std::vector<std::string>> folders;
    std::map<std::string, std::string> texts;
    std::set<std::string> commands;

    bool Exists(const std::string& path) const override {
        return paths.contains(path) || folders.contains(path);
    }
    std::vector<std::string> Names(const std::string& folder) const override {
        const auto it = folders.find(folder);
        // A folder that is not in the map reads as empty, and Text gives an empty string for an
        // unknown file. A test therefore sets up only what matters to it.
        return it == folders.end() ? std::vector<std::string>{} : it->second;
    }
    std::string Text(const std::string& path) const override {
        const auto it = texts.find(path);
        return it == texts.end() ? std::string() : it->second;
    }
    bool HasCommand(const std::string& name) const override { return commands.contains(name); }
};

// A desktop with udev, and logind running when a process name is given for it.
FakeSystem Desktop(std::vector<std::string> rules, const char* logind) {
    FakeSystem system;
    // This path stands for a running udev. The tests that need a system without one erase it again
    // and leave the udevadm command in place.
    system.paths = {"/run/udev/control"};
    system.paths.insert(rules.begin(), rules.end());
    system.commands = {"udevadm"};
    // The folder is there but empty, as on a system where no logind has made a seat. The process
    // list below also has "self", which is not a process number and has to be passed over.
    system.folders["/run/systemd/seats"] = {};
    system.folders["/proc"] = {"1", "self", "412"};
    system.texts["/proc/1/comm"] = "systemd\n";
    if (logind != nullptr) {
        system.folders["/run/systemd/seats"] = {"seat0"};
        // The kernel ends the text of comm with a line break, so the name has to be compared
        // without it. The entry 412 has a text only when a name is given.
        system.texts["/proc/412/comm"] = std::string(logind) + "\n";
    }
    return system;
}

// The advice of a refusal follows what the system has: the rule the package installed (a replug is
// all it needs), none (a source tree), no logind actually running (the seat's rule grants nothing: the
// plugdev rule), the plugdev rule already (join the group), no udev at all (nothing of udev to run); a
// browser on a system without udev rules gives none of them.
TEST(AccessRefused, AdvisesWhatThisSystemNeeds) {
    const std::string packaged = "/usr/lib/udev/rules.d/70-keyloom.rules";
    const std::string plugdev = "/usr/share/keyloom/udev/70-keyloom-plugdev.rules";
    // The rule file and the udevadm command stay, only the sign of a running udev goes. The advice
    // must therefore not be drawn from the presence of the files or the tool.
    FakeSystem noUdev = Desktop({packaged}, "systemd-logind");
    noUdev.paths.erase("/run/udev/control");
    FakeSystem udevNotRunning = Desktop({}, nullptr);
    udevNotRunning.paths.erase("/run/udev/control");
    FakeSystem seatsLeftBehind = Desktop({packaged, plugdev}, nullptr);
    // A seat entry without a logind process: the entry alone must not count as a running logind,
    // so the plugdev advice is expected here as well.
    seatsLeftBehind.folders["/run/systemd/seats"] = {"seat0"};
    const struct {
        const char* name;
        FakeSystem system;
        // Words that must appear in the advice, and below them words that must not. The second
        // list catches advice that belongs to another system, such as sudo commands where a replug
        // is enough.
        std::vector<const char*> said;
        std::vector<const char*> unsaid;
    } cases[] = {
        {"package installed, logind runs",
         Desktop({packaged, plugdev}, "systemd-logind"),
         {"The rule /usr/lib/udev/rules.d/70-keyloom.rules is installed: unplug the keypad and plug it in "
          "again."},
         {"plugdev", "sudo"}},
        {"elogind", Desktop({packaged}, "elogind-daemon"), {"is installed: unplug the keypad"}, {"plugdev"}},
        {"source tree",
         Desktop({}, "systemd-logind"),
         {"sudo cp packaging/udev/70-keyloom.rules /etc/udev/rules.d/", "sudo udevadm trigger",
          "replug the keypad."},
         {"plugdev"}},
        {"seat folder without logind",
         Desktop({packaged, plugdev}, nullptr),
         {"no systemd-logind", "/usr/lib/udev/rules.d/70-keyloom.rules gives no access",
          "sudo cp /usr/share/keyloom/udev/70-keyloom-plugdev.rules /etc/udev/rules.d/",
          "sudo groupadd -f plugdev && sudo usermod -aG plugdev $USER", "log in again"},
         {"0666"}},
        {"seat files left behind, logind gone",
         seatsLeftBehind,
         {"no systemd-logind", "groupadd -f plugdev"},
         {}},
        {"plugdev rule installed",
         Desktop({"/etc/udev/rules.d/70-keyloom-plugdev.rules"}, nullptr),
         {"/etc/udev/rules.d/70-keyloom-plugdev.rules gives the keypads to the plugdev group",
          "sudo groupadd -f plugdev && sudo usermod -aG plugdev $USER", "log in again"},
         {"sudo cp"}},
        {"no udev",
         noUdev,
         {"runs no udev", "sudo chown $USER /dev/hidraw3", "groupadd -f plugdev"},
         {"udevadm", "rules.d", "is installed"}},
        {"udev's tools without udev running", udevNotRunning, {"runs no udev"}, {"udevadm"}},
    };
    const std::vector<link::RefusedDevice> refused{{DeviceKind::Rk48, "/dev/hidraw3"}};
    for (const auto& c : cases) {
        // FindAccessRule reads the system and AccessRefusedText turns its result into words, so a
        // case covers both. The first line is the same for them all; only the advice after it
        // follows the system.
        const std::string text = protocol::AccessRefusedText(refused, link::FindAccessRule(c.system));
        EXPECT_TRUE(text.starts_with("KEYPAD found at /dev/hidraw3 but access was refused.\r\n")) << text;
        for (const char* words : c.said)
            EXPECT_NE(text.find(words), std::string::npos) << c.name << ": " << words << "\n" << text;
        for (const char* words : c.unsaid)
            EXPECT_EQ(text.find(words), std::string::npos) << c.name << ": " << words << "\n" << text;
    }

    // Built by hand, without FindAccessRule, because a page in a browser has no system folders to
    // look at. Only the manager is set, and that must be enough to keep the udev advice out.
    link::AccessRule browser;
    browser.manager = link::DeviceManager::Browser;
    const std::string text = protocol::AccessRefusedText(refused, browser);
    EXPECT_NE(text.find("Another program or browser tab may be using the keypad"), std::string::npos);
    for (const char* words : {"sudo", "udev", "plugdev"})
        EXPECT_EQ(text.find(words), std::string::npos) << words << "\n" << text;

    // A browser's device number names nothing the user knows; beside a device found, too.
    const std::vector<link::RefusedDevice> inPage{{DeviceKind::Rk48, "webhid:1"}};
    for (const std::string& told : {protocol::AccessRefusedText(inPage, browser),
                                    protocol::RefusedBesideText(inPage, DeviceKind::Rk24)}) {
        EXPECT_EQ(told.find("webhid"), std::string::npos) << told;
        EXPECT_NE(told.find("refused"), std::string::npos) << told;
    }
    // The place is left out together with its "at", so the sentence stays whole: "found but
    // access", not "found at webhid:1 but access".
    EXPECT_TRUE(
        protocol::AccessRefusedText(inPage, browser).starts_with("KEYPAD found but access was refused."));
}

TEST(DetectDevice, ReadsTheBootloaderModelAndVersions) {
    SimHarness sim("rks-bootloader:model=RKS24,protocol=0x13,keys=20");
    // With false the device is also identified, so the level, key count and version set up above
    // all reach the info. The model found is added to the first line of the log.
    const protocol::Detection found = protocol::DetectDevice(sim.context, false);
    EXPECT_EQ(found.kind, DeviceKind::RksBootloader);
    EXPECT_EQ(sim.info.protocolLevel, 0x13);
    EXPECT_EQ(sim.info.numberOfKeys, 20);
    EXPECT_EQ(sim.info.keypadVersion, "RKS24 v3.10");
    EXPECT_TRUE(sim.log.keypad.starts_with("BOOTLOADER found: Korvell Quorix RKSxx (Model RKS24).\r\n"));
}

TEST(DetectDevice, WithKeepOpenOnlyNamesTheDeviceAndKeepsItsHandle) {
    SimHarness sim("bootloader");
    // A level left over from an earlier device. It has to become 0 although nothing is asked of
    // the new device, or a later command would go by the wrong level.
    sim.info.protocolLevel = 33;
    const protocol::Detection found = protocol::DetectDevice(sim.context, true, "QUORIX drive");
    EXPECT_EQ(found.kind, DeviceKind::Bootloader);
    EXPECT_EQ(sim.log.keypad, "BOOTLOADER found: Korvell RKxx/LTxxx");
    EXPECT_EQ(sim.info.protocolLevel, 0);
    // The handle now belongs to the caller, who has to release it with CloseEnumeration when done.
    EXPECT_TRUE(sim.link.HoldsHandle());
    sim.link.CloseEnumeration();

    SimHarness none("rk24:pid=1");
    // The text passed in takes the place of the usual message only when no device is found; the
    // bootloader above was logged without it.
    EXPECT_EQ(protocol::DetectDevice(none.context, false, "QUORIX drive").kind, DeviceKind::None);
    EXPECT_EQ(none.log.keypad, "QUORIX drive");
}

} // namespace
} // namespace keyloom
