// The device search, feature reports and the link's building blocks, without stream threads.
#include <gtest/gtest.h>

#include <ostream>

#include <fstream>
#include <map>
#include <numeric>
#include <regex>
#include <sstream>

#include "downloader/link/ByteRing.h"
#include "downloader/link/DeviceKind.h"
#include "downloader/link/HidapiTransport.h"
#include "downloader/link/UsbSettings.h"
#include "tests/sim/SimHarness.h"

namespace keyloom {
namespace {

using link::DeviceKind;
using testkit::SimHarness;

// Consecutive byte values from first on, so that lost or reordered bytes show. The values wrap
// after 255: in a sequence of 1000 from 0, the byte at index 256 is 0 again.
std::vector<std::uint8_t> Sequence(std::size_t n, std::uint8_t first = 0) {
    std::vector<std::uint8_t> bytes(n);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

// Bytes already in the ring, the size of the batch pushed after them, and whether that batch must
// be taken.
struct RingCase {
    std::size_t waiting;
    std::size_t batch;
    bool accepted;
};

// GoogleTest finds this by the argument's type and prints a case as "1020+10" in place of its raw
// bytes.
void PrintTo(const RingCase& c, std::ostream* os) {
    *os << c.waiting << "+" << c.batch;
}

class ByteRingLimits : public ::testing::TestWithParam<RingCase> {};

// The ring holds at most 1023 bytes, and a batch goes in whole or not at all: 1020 + 3 = 1023 is
// taken, 1020 + 10 is refused without storing the three bytes that would still fit.
TEST_P(ByteRingLimits, AcceptsAWholeBatchOnlyBelow1024) {
    const RingCase& c = GetParam();
    link::ByteRing ring;
    // The cases that start with nothing waiting push an empty batch here, which has to succeed
    // too.
    ASSERT_TRUE(ring.Push(Sequence(c.waiting)));
    EXPECT_EQ(ring.Push(Sequence(c.batch, 0x80)), c.accepted);
    EXPECT_EQ(ring.Count(), c.waiting + (c.accepted ? c.batch : 0));
    // What was waiting is untouched by a refused batch.
    std::vector<std::uint8_t> out(c.waiting);
    // The buffer has exactly the size of what was waiting, so Take returns the oldest bytes and
    // leaves an accepted batch in the ring.
    ring.Take(out);
    EXPECT_EQ(out, Sequence(c.waiting));
}

// Both sides of the limit are covered, for an empty ring (1023 and 1024) and for a full one (1023
// + 1). An empty batch counts as accepted.
INSTANTIATE_TEST_SUITE_P(Cases, ByteRingLimits,
                         ::testing::Values(RingCase{0, 1023, true}, RingCase{0, 1024, false},
                                           RingCase{1020, 10, false}, RingCase{1020, 3, true},
                                           RingCase{1023, 1, false}, RingCase{5, 0, true}));

// Pushing and taking 1000 bytes first moves the ring's positions on, so the next 200 bytes run
// past 1024 in total and have to come out in order all the same.
TEST(ByteRing, KeepsOrderAcrossTheWrap) {
    link::ByteRing ring;
    std::vector<std::uint8_t> out(1000);
    ASSERT_TRUE(ring.Push(Sequence(1000)));
    ASSERT_EQ(ring.Take(out), 1000u);
    ASSERT_TRUE(ring.Push(Sequence(200, 7)));
    // Asks for more than there is: Take returns 200 for a buffer of 300. The unfilled end is cut
    // off before the comparison.
    out.assign(300, 0);
    EXPECT_EQ(ring.Take(out), 200u);
    out.resize(200);
    EXPECT_EQ(out, Sequence(200, 7));
}

// The three vendor IDs are made up and all different, so a row tied to the wrong vendor can't pass
// by accident. Each row is looked up through the ID configured for its vendor, which shows that
// the table follows the settings and not fixed IDs.
TEST(DeviceTable, MatchesVendorAndProductOfEachRow) {
    link::UsbSettings usb;
    usb.KeypadVendorId = 0x1111;
    usb.LegacyVendorIdA = 0x2222;
    usb.LegacyVendorIdB = 0x3333;
    for (const link::DeviceTableEntry& entry : link::kDeviceTable) {
        EXPECT_EQ(link::LookupDeviceKind(usb, link::VendorIdOf(usb, entry.vendor), entry.productId),
                  entry.kind);
    }
    EXPECT_EQ(link::LookupDeviceKind(usb, 0x1111, 0x0A0A), DeviceKind::None); // legacy product, new vendor
    EXPECT_EQ(link::LookupDeviceKind(usb, 0x1111, 0x180A), DeviceKind::None); // a gap in the table
    EXPECT_EQ(link::LookupDeviceKind(usb, 0x2222, 0x1807), DeviceKind::None);
}

TEST(UsbSettings, ReadsTheThreeVendorIdsAndKeepsDefaultsForBadValues) {
    // One valid value, one just above the 16 bits of a USB vendor ID (0x10000), and the third key
    // left out. The last two must both end at the default.
    const std::map<std::string, std::int32_t> ini{{"KeypadVendorId", 0x1234}, {"LegacyVendorIdA", 0x10000}};
    const link::UsbSettings usb =
        link::ReadUsbSettings([&](std::string_view section, std::string_view key, std::int32_t def) {
            EXPECT_EQ(section, "USB");
            const auto found = ini.find(std::string(key));
            // Hands back the caller's default for a missing key, so the default of each setting
            // has to come from ReadUsbSettings.
            return found == ini.end() ? def : found->second;
        });
    EXPECT_EQ(usb.KeypadVendorId, 0x1234);
    EXPECT_EQ(usb.LegacyVendorIdA, link::kDefaultLegacyVendorIdA);
    EXPECT_EQ(usb.LegacyVendorIdB, link::kDefaultLegacyVendorIdB);
}

// Both udev rules must grant every device of the table under the default vendor IDs: to the seat's
// user, or (without systemd-logind) to the plugdev group; no device ever to everyone.
TEST(UdevRules, CoverEveryDeviceOfTheTableAndNoOneElse) {
    // The text that grants access at the end of each rule, and whether the file may set a mode at
    // all. The uaccess file must contain no MODE= anywhere.
    const struct {
        const char* file;
        const char* grant;
        bool setsMode;
    } rules[] = {{"70-keyloom.rules", "TAG+=\"uaccess\"", false},
                 {"70-keyloom-plugdev.rules", "GROUP=\"plugdev\", MODE=\"0660\"", true}};
    for (const auto& rule : rules) {
        std::ifstream file(std::string(KEYLOOM_SOURCE_DIR "/packaging/udev/") + rule.file);
        ASSERT_TRUE(file.good()) << rule.file;
        std::stringstream text;
        text << file.rdbuf();
        const std::string lines = text.str();
        EXPECT_EQ(lines.find("0666"), std::string::npos) << rule.file;
        EXPECT_EQ(lines.find("MODE=") != std::string::npos, rule.setsMode) << rule.file;
        const link::UsbSettings defaults;
        for (const link::DeviceTableEntry& entry : link::kDeviceTable) {
            // Builds the complete rule as it must stand in the file, with both IDs as four
            // lower-case hex digits. The comparison is literal, so a change of spacing or letter
            // case in the rules file fails too. snprintf would cut a text of 200 characters or
            // more, and only its beginning would then be searched for.
            char line[200];
            std::snprintf(line, sizeof line,
                          "SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"%04x\", ATTRS{idProduct}==\"%04x\", %s",
                          link::VendorIdOf(defaults, entry.vendor), entry.productId, rule.grant);
            EXPECT_NE(lines.find(line), std::string::npos) << rule.file << ": " << line;
        }
    }
}

class SearchEachKind : public ::testing::TestWithParam<sim::KindName> {};

// Both searches find the same kind; they differ in what they leave behind. Without keepOpen the
// path is remembered but no handle is held, with it the handle stays until CloseEnumeration.
TEST_P(SearchEachKind, FindsTheKindWithAndWithoutKeepOpen) {
    SimHarness sim(GetParam().name);
    EXPECT_EQ(sim.link.EnumerateDevices(false), GetParam().kind);
    EXPECT_EQ(sim.link.DevicePath(), sim.keypad().Path());
    EXPECT_FALSE(sim.link.HoldsHandle());
    EXPECT_EQ(sim.link.EnumerateDevices(true), GetParam().kind);
    EXPECT_TRUE(sim.link.HoldsHandle());
    sim.link.CloseEnumeration();
    EXPECT_FALSE(sim.link.HoldsHandle());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SearchEachKind, ::testing::ValuesIn(sim::kKindNames), testkit::KindTestName);

// A simulated set of devices, joined by +, and what a search over it must return. In the expected
// path the first number is the device's place in the setup, counted from 0.
struct CountCase {
    const char* setup;
    bool keepOpen;
    DeviceKind expected;
    const char* pathOf; // the device whose path the search remembers
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.setup << (c.keepOpen ? " kept" : "");
}

class SearchCounting : public ::testing::TestWithParam<CountCase> {};

TEST_P(SearchCounting, CountsKindsNotDevices) {
    const CountCase& c = GetParam();
    SimHarness sim(c.setup);
    EXPECT_EQ(sim.link.EnumerateDevices(c.keepOpen), c.expected);
    EXPECT_EQ(sim.link.DevicePath(), c.pathOf);
}

// Two devices of one kind are no conflict, and the path is that of the last one found. Two kinds
// give Conflict, but with keepOpen the search ends at the first match: rk24+rk48 then gives Rk24
// and sim/0/0. Devices with an unknown vendor or product don't count, even beside a known one.
INSTANTIATE_TEST_SUITE_P(Cases, SearchCounting,
                         ::testing::Values(CountCase{"rk24+rk48", false, DeviceKind::Conflict, "sim/1/0"},
                                           CountCase{"rk24+rk24", false, DeviceKind::Rk24, "sim/1/0"},
                                           CountCase{"prg+rk24+prg", false, DeviceKind::Conflict, "sim/2/0"},
                                           CountCase{"rk24+rk48", true, DeviceKind::Rk24, "sim/0/0"},
                                           CountCase{"rk48:pid=0x1234", false, DeviceKind::None, ""},
                                           CountCase{"rk48:vid=0x3A4A", false, DeviceKind::None, ""},
                                           CountCase{"rk48:pid=0x1234+lt500", false, DeviceKind::Lt500,
                                                     "sim/1/0"}));

// A refused keypad is listed apart and does not take part in the count. That is why a refused rk48
// next to an rk24 gives Rk24 and not Conflict.
TEST(Search, ReportsAKeypadItMayNotOpenAsRefused) {
    SimHarness sim("rk24:refuse");
    EXPECT_EQ(sim.link.EnumerateDevices(false), DeviceKind::None);
    ASSERT_EQ(sim.link.RefusedDevices().size(), 1u);
    EXPECT_EQ(sim.link.RefusedDevices()[0].kind, DeviceKind::Rk24);
    EXPECT_EQ(sim.link.RefusedDevices()[0].path, "sim/0/0");

    SimHarness two("rk48:refuse+rk24");
    EXPECT_EQ(two.link.EnumerateDevices(false), DeviceKind::Rk24);
    EXPECT_EQ(two.link.RefusedDevices().size(), 1u);
}

// A missing HID service is reported as Conflict, not as None, so a caller can't read Conflict as
// proof that two keypads are attached.
TEST(Search, WithoutHidServiceGivesConflictAndNoStream) {
    SimHarness sim("rk24");
    sim.bus.SetServiceAvailable(false);
    EXPECT_EQ(sim.link.EnumerateDevices(false), DeviceKind::Conflict);
    EXPECT_EQ(sim.link.EnumerateDevices(true), DeviceKind::Conflict);
    EXPECT_FALSE(sim.link.OpenStream(link::StreamMode::T));
}

TEST(FeatureReports, SendOneByteEachOnTheKeptHandle) {
    SimHarness sim("rk24");
    EXPECT_FALSE(sim.link.SendFeatureByte(0xE4)); // no handle kept
    ASSERT_EQ(sim.link.EnumerateDevices(true), DeviceKind::Rk24);
    const std::vector<std::uint8_t> definition{0xE4, 0x01, 0x02, 0xAA, 0xBB, 0xE5};
    // Drops the waits of the search, so that the comparison below sees the sends alone: six bytes,
    // six pauses of 10 ms.
    sim.pacer.Clear();
    for (const std::uint8_t b : definition)
        EXPECT_TRUE(sim.link.SendFeatureByte(b));
    EXPECT_EQ(sim.keypad().StoredDefinition(), definition);
    EXPECT_EQ(sim.pacer.waits(),
              std::vector<std::chrono::milliseconds>(definition.size(), std::chrono::milliseconds(10)));
    // E5 restarted the keypad: the kept handle belongs to its former identity.
    EXPECT_FALSE(sim.link.SendFeatureByte(0xE5));
    sim.link.CloseEnumeration();
}

// The two kinds answer reports of different length: the bootloader the one of nine bytes, the PRG
// device the one of six. Byte 0 of each is 0, and the identification starts at byte 1, with the
// simulated protocol 0x21 for the bootloader.
TEST(FeatureReports, ReadTheIdentificationOfBootloadersAndPrgDevices) {
    SimHarness sim("bootloader:model=RK24,protocol=0x21");
    ASSERT_EQ(sim.link.EnumerateDevices(true), DeviceKind::Bootloader);
    std::array<std::uint8_t, 9> report{};
    ASSERT_TRUE(sim.link.ReadFeature9(report));
    EXPECT_EQ(report, (std::array<std::uint8_t, 9>{0, 0x21, 'R', 'K', '2', '4', 'v', 0, 0}));
    std::array<std::uint8_t, 6> shorter{};
    // Asking for the wrong length fails even though the handle is open.
    EXPECT_FALSE(sim.link.ReadFeature6(shorter));
    sim.link.CloseEnumeration();
    EXPECT_FALSE(sim.link.ReadFeature9(report));

    SimHarness prg("prg:model=LT500");
    ASSERT_EQ(prg.link.EnumerateDevices(true), DeviceKind::PrgTMode);
    ASSERT_TRUE(prg.link.ReadFeature6(shorter));
    EXPECT_EQ(shorter, (std::array<std::uint8_t, 6>{0, 18, 'T', '5', '0', '0'}));
}

TEST(CloseEnumeration, ReleasesTheHandleWithTwoShortPauses) {
    SimHarness sim("rk48");
    ASSERT_EQ(sim.link.EnumerateDevices(true), DeviceKind::Rk48);
    // The search has pauses of its own; cleared here, the recorder shows just the two of
    // CloseEnumeration.
    sim.pacer.Clear();
    sim.link.CloseEnumeration();
    EXPECT_EQ(sim.pacer.waits(), (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(10),
                                                                         std::chrono::milliseconds(10)}));
}

// This computer's own HID service: whatever is attached, the search ends with a kind and a path
// that does not exist is not found.
TEST(HidapiTransport, SearchesThisComputer) {
    link::HidapiTransport transport;
    ASSERT_TRUE(transport.Load());
    link::RecordingPacer pacer;
    link::KeypadLink link(transport, pacer);
    // What is attached depends on the computer, so only the range of the result can be checked.
    const DeviceKind kind = link.EnumerateDevices(false);
    EXPECT_GE(link::ToInt(kind), -1);
    EXPECT_LE(link::ToInt(kind), 14);
    const link::OpenResult missing =
        transport.Open("/dev/keyloom-no-such-hidraw", link::HidAccess::ReadWrite);
    EXPECT_EQ(missing.device, nullptr);
    EXPECT_EQ(missing.status, link::OpenStatus::NotFound);
}

} // namespace
} // namespace keyloom
