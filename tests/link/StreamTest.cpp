// The report stream: framing of both directions, the rings' limits and the threads' lifetime.
#include <gtest/gtest.h>

#include <ostream>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <numeric>
#include <thread>

#include "downloader/link/KeypadLink.h"
#include "downloader/link/Pacer.h"

namespace keyloom {
namespace link {
// Stands in the namespace of DeviceKind because GoogleTest looks for PrintTo there. Failures then
// show the kind's number.
inline void PrintTo(DeviceKind kind, std::ostream* os) {
    *os << "kind " << ToInt(kind);
}
} // namespace link

namespace {

using link::DeviceKind;
using link::StreamMode;
using Bytes = std::vector<std::uint8_t>;

// Values wrap after 255, so a long sequence repeats itself every 256 bytes.
Bytes Sequence(std::size_t n, std::uint8_t first = 0) {
    Bytes bytes(n);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

// Polls every 200 microseconds and gives up after 10 seconds, so a hanging link fails the test
// instead of blocking the run. The condition runs on the test's thread without a lock and has to
// do its own locking. The steady clock keeps the limit independent of changes to the system time.
template <typename Condition> bool WaitUntil(Condition condition) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// What the fake device saw and will answer; outlives the device so tests can look after a close.
struct DeviceState {
    // Guards the written and delivered reports and the hold flags, which the test and the link's
    // threads use at the same time. The atomic counters can be read without it.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Bytes> written;
    std::deque<Bytes> input;
    // Set when a report is handed to the reader and cleared when the reader asks for the next one.
    // An empty input queue alone would only show that the report was fetched, not that the link is
    // done with it.
    bool unconfirmed = false;
    bool holdWrites = false;
    bool holdReads = false;
    bool refuseFeatures = false;
    std::string error; // the system's words for a refused call
    Bytes answer;      // delivered after every write, as a keypad answers a request
    // Calls now inside the device, reads and writes together; the device's destructor looks at it.
    // The counter below covers writes alone, for tests that have to know the writer has arrived.
    std::atomic<int> inFlight{0};
    std::atomic<int> writesInFlight{0};
    // Never reset, so one early close in any round stays visible to later checks.
    std::atomic<bool> closedWhileBusy{false};
    std::atomic<int> opened{0};

    // Returns a copy made under the lock, so the caller can go through it while the writer adds
    // more.
    std::vector<Bytes> Written() {
        std::lock_guard lock(mutex);
        return written;
    }
    void Deliver(Bytes report) {
        {
            std::lock_guard lock(mutex);
            input.push_back(std::move(report));
        }
        // Notified after the lock is released, so a woken thread does not have to wait for the
        // mutex at once.
        changed.notify_all();
    }
    // Every delivered report has been read, and the reader came back for more.
    bool Drained() {
        std::lock_guard lock(mutex);
        return input.empty() && !unconfirmed;
    }
    // Waits, without a deadline, until the condition holds; it is checked at every change.
    template <typename Condition> void Await(Condition condition) {
        // The condition is called with the mutex held. It may read the fields directly, but must
        // not call Written or Drained, which would lock the same mutex again.
        std::unique_lock lock(mutex);
        changed.wait(lock, condition);
    }
    void HoldWrites(bool hold) { Set(holdWrites, hold); }
    void HoldReads(bool hold) { Set(holdReads, hold); }
    // Every change of a hold flag has to go through here: a thread held in a call sleeps on the
    // condition variable and would not notice a plain assignment.
    void Set(bool& flag, bool value) {
        {
            std::lock_guard lock(mutex);
            flag = value;
        }
        changed.notify_all();
    }
};

class FakeDevice final : public link::HidDevice {
public:
    explicit FakeDevice(std::shared_ptr<DeviceState> state) : state_(std::move(state)) {}
    // Records a handle that is closed while a thread is still in a read or write. It only sets a
    // flag in the shared state, which the test checks after the close.
    ~FakeDevice() override {
        if (state_->inFlight != 0) state_->closedWhileBusy = true;
    }

    bool SetFeature(std::span<const std::uint8_t>) override { return !state_->refuseFeatures; }
    std::string LastError() const override { return state_->error; }
    bool GetFeature(std::span<std::uint8_t>) override { return true; }

    bool WriteReport(std::span<const std::uint8_t> report) override {
        // Counted before the lock is taken, so a call still waiting for the mutex counts as busy
        // too.
        ++state_->inFlight;
        std::unique_lock lock(state_->mutex);
        ++state_->writesInFlight;
        // Wakes a test that awaits writesInFlight, before this thread may go to sleep on the hold
        // below.
        state_->changed.notify_all();
        // The wait gives the mutex free, so the test can look at the state and lift the hold while
        // the write hangs.
        state_->changed.wait(lock, [&] { return !state_->holdWrites; });
        state_->written.emplace_back(report.begin(), report.end());
        // The answer is queued only after the report is recorded and the hold is over, so a late
        // writer also gets a late answer.
        if (!state_->answer.empty()) state_->input.push_back(state_->answer);
        --state_->writesInFlight;
        --state_->inFlight;
        state_->changed.notify_all();
        return true;
    }

    int ReadReport(std::span<std::uint8_t> report, std::chrono::microseconds timeout) override {
        ++state_->inFlight;
        std::unique_lock lock(state_->mutex);
        // A held read ignores its timeout and returns only after the hold is lifted. This plays a
        // reader thread that gets no processor time.
        state_->changed.wait(lock, [&] { return !state_->holdReads; });
        // The reader is back, so it is done with the report it got last; Drained may now become
        // true.
        state_->unconfirmed = false;
        int got = 0;
        // Returns as soon as a report is there. When the timeout passes without one, got stays 0.
        if (state_->changed.wait_for(lock, timeout, [&] { return !state_->input.empty(); })) {
            const Bytes next = std::move(state_->input.front());
            state_->input.pop_front();
            // Copies no more than the caller's buffer holds; the rest of a longer report is
            // dropped, as it has already left the queue.
            std::copy_n(next.begin(), std::min(next.size(), report.size()), report.begin());
            got = static_cast<int>(std::min(next.size(), report.size()));
            state_->unconfirmed = true;
        }
        --state_->inFlight;
        return got;
    }

private:
    std::shared_ptr<DeviceState> state_;
};

// One RK24 whose handles all share one DeviceState.
class FakeTransport final : public link::HidTransport {
public:
    bool Load() override { return true; }
    std::vector<link::HidInterface> Enumerate() override {
        if (!present) return {};
        return {{"fake/0", link::kDefaultKeypadVendorId, 0x1807}};
    }
    link::OpenResult Open(const std::string& path, link::HidAccess) override {
        // A missing device and a wrong path both give NotFound. Only a device that is present can
        // fail with the system's text, which is what separates the two statuses in the tests.
        if (!present || path != "fake/0") return {nullptr, link::OpenStatus::NotFound, {}};
        if (!openError.empty()) return {nullptr, link::OpenStatus::Failed, openError};
        ++state->opened;
        return {std::make_unique<FakeDevice>(state), link::OpenStatus::Opened, {}};
    }

    // Shared with each device opened, so the records are still there after the link has destroyed
    // its device.
    std::shared_ptr<DeviceState> state = std::make_shared<DeviceState>();
    bool present = true;
    std::string openError;
};

class Stream : public ::testing::Test {
protected:
    // OpenStream takes the device that the search found and refuses while the search's handle is
    // kept, hence the search without keepOpen. A failed ASSERT leaves just this helper; the test
    // itself goes on.
    void Open(StreamMode mode) {
        ASSERT_EQ(link.EnumerateDevices(false), DeviceKind::Rk24);
        ASSERT_TRUE(link.OpenStream(mode));
    }
    // Waits until the link has nothing left to send, then returns all reports written so far, not
    // only the latest.
    std::vector<Bytes> Flush() {
        EXPECT_TRUE(WaitUntil([&] { return !link.OutputPending(); }));
        return transport.state->Written();
    }
    // Returns once the reader has fetched the report and asked for another, so the bytes are in
    // the ring, or dropped, before the test looks.
    void Receive(Bytes report) {
        transport.state->Deliver(std::move(report));
        EXPECT_TRUE(WaitUntil([&] { return transport.state->Drained(); }));
    }
    Bytes TakeAll() {
        Bytes taken;
        while (link.BytesAvailable() > 0)
            taken.push_back(link.TakeByte());
        return taken;
    }

    FakeTransport transport;
    link::RecordingPacer pacer;
    // Declared last, so it is destroyed first: its destructor closes an open stream, which still
    // needs the transport and the pacer.
    link::KeypadLink link{transport, pacer};
};

// The number of bytes sent and the payload length expected in each report, in order.
struct FramingCase {
    StreamMode mode;
    std::size_t bytes;
    std::vector<std::size_t> payloads;
};

void PrintTo(const FramingCase& c, std::ostream* os) {
    *os << static_cast<char>(c.mode) << c.bytes;
}

class WriterFraming : public Stream, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(WriterFraming, SplitsABatchIntoFullReports) {
    const FramingCase& c = GetParam();
    Open(c.mode);
    // Starts at 1 so that no payload byte is 0 in these cases, the longest being 130 bytes. A zero
    // in a report is then padding.
    const Bytes sent = Sequence(c.bytes, 1);
    ASSERT_TRUE(link.SendBytes(sent));
    const std::vector<Bytes> reports = Flush();
    ASSERT_EQ(reports.size(), c.payloads.size());
    Bytes payload;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const Bytes& report = reports[i];
        ASSERT_EQ(report.size(), link::ReportSize(c.mode));
        EXPECT_EQ(report[0], 0);
        // Has to hold before the next line uses the length byte as an offset into the report.
        ASSERT_EQ(report[1], c.payloads[i]);
        payload.insert(payload.end(), report.begin() + 2, report.begin() + 2 + report[1]);
        EXPECT_TRUE(
            std::all_of(report.begin() + 2 + report[1], report.end(), [](std::uint8_t b) { return b == 0; }));
    }
    EXPECT_EQ(payload, sent);
}

// A report carries up to 7 bytes in mode T and 63 in mode U: 10 is split into 7 and 3, 130 into
// 63, 63 and 4. A batch that fills its report exactly, 7 or 63, must not be followed by an empty
// one.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriterFraming,
    ::testing::Values(FramingCase{StreamMode::T, 10, {7, 3}}, FramingCase{StreamMode::T, 7, {7}},
                      FramingCase{StreamMode::T, 1, {1}}, FramingCase{StreamMode::U, 100, {63, 37}},
                      FramingCase{StreamMode::U, 63, {63}}, FramingCase{StreamMode::U, 130, {63, 63, 4}}));

struct ReadCase {
    StreamMode mode;
    std::uint8_t count; // byte 1 of the received report
    std::size_t taken;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << static_cast<char>(c.mode) << int(c.count);
}

class ReaderFraming : public Stream, public ::testing::WithParamInterface<ReadCase> {};

// The count in byte 1 comes from the device and can be larger than the report. With 200 in it, the
// reader must take 7 bytes in mode T and 63 in mode U, and nothing beyond the end of the report.
TEST_P(ReaderFraming, TakesAtMostOneReportsPayload) {
    const ReadCase& c = GetParam();
    Open(c.mode);
    Bytes report = Sequence(link::ReportSize(c.mode), 0x30);
    report[0] = 0;
    report[1] = c.count;
    Receive(report);
    const Bytes expected(report.begin() + 2, report.begin() + 2 + static_cast<std::ptrdiff_t>(c.taken));
    EXPECT_EQ(TakeAll(), expected);
    // An empty ring also gives 0, so a caller can tell it from a received zero only by asking
    // BytesAvailable first.
    EXPECT_EQ(link.TakeByte(), 0); // nothing waits
}

INSTANTIATE_TEST_SUITE_P(Cases, ReaderFraming,
                         ::testing::Values(ReadCase{StreamMode::T, 200, 7}, ReadCase{StreamMode::T, 3, 3},
                                           ReadCase{StreamMode::T, 0, 0}, ReadCase{StreamMode::U, 200, 63},
                                           ReadCase{StreamMode::U, 63, 63}, ReadCase{StreamMode::U, 16, 16}));

TEST_F(Stream, RefusesABatchThatDoesNotFitAndKeepsWhatWaits) {
    Open(StreamMode::T);
    DeviceState& device = *transport.state;
    // The hold must be in place before the first send, otherwise the writer would go on emptying
    // the ring and the limit would never be reached.
    device.HoldWrites(true);
    ASSERT_TRUE(link.SendBytes(Sequence(7, 200))); // the writer takes these and hangs in the write
    // No deadlines: each wait ends on the event it waits for, however slow the machine.
    device.Await([&] { return device.writesInFlight > 0; });
    // The seven bytes have left the ring by now, so these 1020 are all that waits. Ten more would
    // make 1030 and four more 1024; both are refused, and three still fit.
    const Bytes first = Sequence(1020);
    EXPECT_TRUE(link.SendBytes(first));
    EXPECT_FALSE(link.SendBytes(Sequence(10, 100)));
    EXPECT_FALSE(link.SendText(std::string(4, 'x')));
    EXPECT_TRUE(link.SendBytes(Sequence(3, 50))); // exactly 1023 waiting
    device.HoldWrites(false);

    Bytes payload;
    // Reads the written reports directly because Await already holds the mutex. The payload is
    // built anew at each change, until all 7 + 1023 bytes are there.
    device.Await([&] {
        payload.clear();
        for (const Bytes& report : device.written)
            payload.insert(payload.end(), report.begin() + 2, report.begin() + 2 + report[1]);
        return payload.size() >= 7 + 1023;
    });
    Bytes expected = Sequence(7, 200);
    expected.insert(expected.end(), first.begin(), first.end());
    const Bytes last = Sequence(3, 50);
    expected.insert(expected.end(), last.begin(), last.end());
    EXPECT_EQ(payload, expected);
}

TEST_F(Stream, DropsAReceivedReportThatDoesNotFitTheRing) {
    Open(StreamMode::U);
    Bytes expected;
    // A full report of mode U: a zero, the length, up to 63 bytes of payload and zeros to the end.
    auto report = [](std::uint8_t n, std::uint8_t first) {
        Bytes r(65, 0);
        r[1] = n;
        std::iota(r.begin() + 2, r.begin() + 2 + n, first);
        return r;
    };
    // Fills the ring to 16 times 63 = 1008 bytes. Each Receive waits for the reader, so the order
    // and the fill level are known at every step.
    for (std::uint8_t i = 0; i < 16; ++i) {
        Receive(report(63, i));
        const Bytes r = report(63, i);
        expected.insert(expected.end(), r.begin() + 2, r.begin() + 65);
    }
    Receive(report(63, 99)); // 1008 + 63 would reach 1024
    Receive(report(15, 42)); // 1023
    const Bytes r = report(15, 42);
    expected.insert(expected.end(), r.begin() + 2, r.begin() + 17);
    EXPECT_EQ(link.BytesAvailable(), 1023u);
    // The report that did not fit is missing as a whole, while the shorter one after it was taken:
    // one drop does not stop the reader.
    EXPECT_EQ(TakeAll(), expected);
}

TEST_F(Stream, SendTextStopsAtItsTerminator) {
    Open(StreamMode::T);
    // The length of 10 is given so that the view reaches past the zero byte; without it the text
    // would end there anyway. Only the two bytes before the zero may go out.
    ASSERT_TRUE(link.SendText(std::string_view("@\x06\0ignored", 10)));
    const std::vector<Bytes> reports = Flush();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Bytes(reports[0].begin(), reports[0].begin() + 4), (Bytes{0, 2, 0x40, 0x06}));
}

TEST_F(Stream, EachSendPausesTenMilliseconds) {
    Open(StreamMode::U);
    pacer.Clear();
    ASSERT_TRUE(link.SendBytes(Bytes{0x40, 0x06}));
    ASSERT_TRUE(link.SendText("@\x19"));
    EXPECT_EQ(pacer.waits(), std::vector<std::chrono::milliseconds>(2, std::chrono::milliseconds(10)));
}

// A kept handle blocks the stream, and so does a stream already open. After CloseStream the same
// search result serves again, even for the other mode.
TEST_F(Stream, OpensOnlyWithoutAKeptHandleAndOnlyOnce) {
    ASSERT_EQ(link.EnumerateDevices(true), DeviceKind::Rk24);
    EXPECT_FALSE(link.OpenStream(StreamMode::T));
    link.CloseEnumeration();
    ASSERT_TRUE(link.OpenStream(StreamMode::T));
    EXPECT_FALSE(link.OpenStream(StreamMode::T));
    link.CloseStream();
    EXPECT_FALSE(link.StreamOpen());
    EXPECT_TRUE(link.OpenStream(StreamMode::U));
}

TEST_F(Stream, WithoutAStreamNothingIsSentOrReceived) {
    EXPECT_FALSE(link.SendBytes(Bytes{1}));
    EXPECT_FALSE(link.SendText("@"));
    EXPECT_EQ(link.BytesAvailable(), 0u);
    EXPECT_EQ(link.TakeByte(), 0);
}

TEST_F(Stream, FailsWhenTheDeviceHasGoneSinceTheSearch) {
    ASSERT_EQ(link.EnumerateDevices(false), DeviceKind::Rk24);
    // The path is remembered from the search, so the loss shows only when the stream is opened.
    // The 20 ms are the two pauses of 10 ms that CloseEnumeration makes.
    transport.present = false;
    pacer.Clear();
    EXPECT_FALSE(link.OpenStream(StreamMode::T));
    EXPECT_EQ(pacer.Total(), std::chrono::milliseconds(20)); // CloseEnumeration ran
}

TEST_F(Stream, CloseStreamEndsBothThreadsBeforeClosingTheDevice) {
    // Closes with work left in both directions, 40 bytes to send and a report to read, so that
    // over the rounds the close meets the threads at different points. The modes take turns.
    for (int round = 0; round < 20; ++round) {
        Open(round % 2 ? StreamMode::T : StreamMode::U);
        ASSERT_TRUE(link.SendBytes(Sequence(40)));
        transport.state->Deliver(Bytes(65, 1));
        link.CloseStream();
        EXPECT_FALSE(transport.state->closedWhileBusy) << "round " << round;
    }
    // The destructor closes an open stream the same way.
    {
        link::KeypadLink other(transport, pacer);
        ASSERT_EQ(other.EnumerateDevices(false), DeviceKind::Rk24);
        ASSERT_TRUE(other.OpenStream(StreamMode::U));
        ASSERT_TRUE(other.SendBytes(Sequence(100)));
    }
    EXPECT_FALSE(transport.state->closedWhileBusy);
}

TEST_F(Stream, CloseStreamEndsAWriterStuckInAWrite) {
    Open(StreamMode::T);
    transport.state->HoldWrites(true);
    ASSERT_TRUE(link.SendBytes(Sequence(3)));
    // Makes sure that the writer is inside the device; a close before that would not test a stuck
    // write.
    ASSERT_TRUE(WaitUntil([&] { return transport.state->writesInFlight > 0; }));
    // CloseStream blocks this thread until the write returns, so another one has to lift the hold.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        transport.state->HoldWrites(false);
    });
    link.CloseStream(); // waits for the write to return
    release.join();
    EXPECT_FALSE(transport.state->closedWhileBusy);
}

// hidapi's own text for what failed stays with the link, for the user's failure line.
TEST_F(Stream, KeepsTheSystemsWordsForWhatFailed) {
    // Feature reports need the kept handle. It is closed again before the second half, because
    // OpenStream would otherwise refuse without trying to open the device.
    ASSERT_EQ(link.EnumerateDevices(true), DeviceKind::Rk24);
    transport.state->refuseFeatures = true;
    transport.state->error = "Broken pipe";
    EXPECT_FALSE(link.SendFeatureByte(0xE5));
    EXPECT_EQ(link.LastError(), "Broken pipe");
    link.CloseEnumeration();

    ASSERT_EQ(link.EnumerateDevices(false), DeviceKind::Rk24);
    transport.openError = "Failed to open a device with path 'fake/0': Device or resource busy";
    EXPECT_FALSE(link.OpenStream(StreamMode::T));
    EXPECT_EQ(link.LastError(), transport.openError);
}

// Our own threads running late under load: the writer sends the request late, or the reader is slow
// to take the answer from the system. Before a wait ends in failure the link catches up with both.
TEST_F(Stream, CatchUpWaitsForALateWriterAndALateReader) {
    // Pointers to the two hold functions, so the same steps run once with a late writer and once
    // with a late reader.
    const struct {
        const char* late;
        void (DeviceState::*hold)(bool);
    } cases[] = {{"writer", &DeviceState::HoldWrites}, {"reader", &DeviceState::HoldReads}};
    for (const auto& c : cases) {
        Open(StreamMode::U);
        // Must be set before the send, since the device queues it as soon as a write is through.
        // It is a report with a count of 1 and the byte 0x15.
        transport.state->answer = Bytes{0, 1, 0x15};
        (*transport.state.*c.hold)(true);
        ASSERT_TRUE(link.SendBytes(Bytes{0x40, 0x15, 16}));
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            (*transport.state.*c.hold)(false);
        });
        // The hold lasts about 20 ms, longer than the 10 ms given here. The byte is there
        // afterwards only if CatchUp waits for the held thread as well.
        link.CatchUp(std::chrono::milliseconds(10));
        // Taken before the join, so that waiting for the helper thread can't hide a CatchUp that
        // returned too early.
        const Bytes taken = TakeAll();
        release.join();
        EXPECT_EQ(taken, Bytes{0x15}) << "late " << c.late;
        link.CloseStream();
    }
}

} // namespace
} // namespace keyloom
