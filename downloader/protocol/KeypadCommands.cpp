/*
 * Speaks the keypads' byte protocol over a KeypadLink: version queries, pings, commands that erase
 * or restart a device, and the writing of firmware blocks. An exchange sends a few bytes, waits
 * through the pacer and checks with AnswerArrived before taking the answer. The input is shared
 * between exchanges, so an answer left there can be mistaken for the next one. Commands that send
 * the keypad away go through Parting, which tells an expected departure from a lost command. The
 * queries and stream commands open and close their own stream, while PingKeypad and
 * WriteFirmwareBlock need one already open.
 */
#include "downloader/protocol/KeypadCommands.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace keyloom::protocol {

using link::DeviceKind;
using link::StreamMode;
using namespace std::chrono_literals;

namespace {

constexpr std::uint8_t kAt = 0x40;
constexpr auto kAnswerWait = 100ms;
constexpr auto kPingLook = 10ms;
// With kPingLook this gives about a second of looking after the first wait.
constexpr int kPingLooks = 100;
constexpr auto kReadbackWait = 10ms;
constexpr auto kVerifyWait = 10ms;
constexpr auto kDrainWait = 1000ms;
constexpr auto kWrittenLook = 10ms;
// At 10 ms a look, the output has about a second to go out.
constexpr int kWrittenLooks = 100;
constexpr auto kLeavingLook = 50ms;
// At 50 ms a look, the keypad has about a second to vanish from the list.
constexpr int kLeavingLooks = 20;
constexpr std::size_t kChunksPerBlock = kFirmwareBlockSize / kFirmwareChunkSize;
// The comparison is strict, so 18 is the lowest level that is asked.
constexpr int kKeysAskedAbove = 17; // protocol levels that know 40 1D

// The list's bytes live until the calling expression ends, which covers the send.
bool Send(ProcedureContext& context, std::initializer_list<std::uint8_t> bytes) {
    return context.link.SendBytes(std::span(bytes.begin(), bytes.size()));
}

// Received bytes as a text field: n bytes taken, the text ending at the first 0 byte.
std::string TakeText(link::KeypadLink& link, std::size_t n) {
    std::string text;
    bool ended = false;
    // Goes on past the 0 byte so that the whole field leaves the input: the bytes 'v', '6', 0, 'x'
    // with n = 4 give "v6" and leave nothing behind for the next query.
    for (std::size_t i = 0; i < n; ++i) {
        const char c = static_cast<char>(link.TakeByte());
        ended = ended || c == '\0';
        if (!ended) text.push_back(c);
    }
    return text;
}

// A query whose answer is a text of a fixed size, shown in the Keypad box after its label.
struct TextQuery {
    std::uint8_t code;
    std::size_t size;
    const char* label;
    // A pointer to member, so that RunTextQuery can fill a different field for each query.
    std::string DeviceInfo::*field;
};

constexpr std::array<TextQuery, 2> kTModeTexts{{
    {0x06, 16, "\r\n RKxx/LTxxx Version  : ", &DeviceInfo::version},
    {0x03, 8, "\r\n Firmware Build Date : ", &DeviceInfo::buildDate},
}};

constexpr std::array<TextQuery, 3> kBootloaderTexts{{
    {0x06, 16, "\r\n Bootloader Version  : ", &DeviceInfo::bootloaderVersion},
    {0x19, 16, "\r\n Keypad Version      : ", &DeviceInfo::keypadVersion},
    {0x1B, 16, "\r\n Flash Drive Version : ", &DeviceInfo::flashDriveVersion},
}};

// Asks, waits 100 ms, and shows the text when all of it has come; a shorter answer stays waiting.
bool RunTextQuery(ProcedureContext& context, const TextQuery& query) {
    Send(context, {kAt, query.code});
    context.pacer().Wait(kAnswerWait);
    // On false the field keeps its former value, which is why the callers clear the fields first.
    if (!AnswerArrived(context.link, query.size, kAnswerWait)) return false;
    std::string& text = context.info.*query.field;
    text = TakeText(context.link, query.size);
    context.sink.AppendKeypadText(query.label + text);
    return true;
}

// The command sends the keypad away; its bytes go as one batch, so in one report.
bool RunStreamCommand(ProcedureContext& context, StreamMode mode, std::initializer_list<std::uint8_t> bytes) {
    if (!context.link.OpenStream(mode)) return false;
    // Made before the send, as it notes whether the keypad is attached now; a look after the
    // command could no longer tell.
    Parting parting(context);
    bool sent = Send(context, bytes);
    context.pacer().Wait(kAnswerWait);
    // Must come before CloseStream, since AwaitOutputWritten gives false on a stream that is not
    // open.
    sent = sent && parting.AwaitWritten();
    context.link.CloseStream();
    return sent;
}

// The last byte sends the keypad away.
bool SendFeatureSequence(ProcedureContext& context, std::initializer_list<std::uint8_t> bytes) {
    // Earlier bytes must be sent without error. For the last one a failed send still counts if the
    // keypad went away, so a Parting is made just for it. In {0xE5} the first byte is already the
    // last.
    for (const std::uint8_t* b = bytes.begin(); b != bytes.end(); ++b) {
        const bool sent =
            b + 1 == bytes.end() ? Parting(context).SendFeatureByte(*b) : context.link.SendFeatureByte(*b);
        if (!sent) return false;
        context.pacer().Wait(kAnswerWait);
    }
    return true;
}

// True when a byte came within span and it is the expected one (the byte is taken either way).
bool AnswerIs(link::KeypadLink& link, std::uint8_t expected, std::chrono::milliseconds span) {
    return AnswerArrived(link, 1, span) && link.TakeByte() == expected;
}

// Waits, and once more after telling the user, until at least n bytes have come.
bool AwaitBytes(ProcedureContext& context, std::size_t n, std::chrono::milliseconds first,
                const char* retryText, bool eventsBeforeRetryWait) {
    // The pacer waits first, then AnswerArrived gives the link the same span to catch up. No bytes
    // are taken here, even when too few have come.
    context.pacer().Wait(first);
    if (AnswerArrived(context.link, n, first)) return true;
    context.sink.AppendProgress(retryText);
    // WriteChunks has the window's events handled before the second wait, ReadBackChunks after it.
    if (eventsBeforeRetryWait) context.sink.ProcessEvents();
    context.pacer().Wait(kAnswerWait);
    if (!eventsBeforeRetryWait) context.sink.ProcessEvents();
    return AnswerArrived(context.link, n, kAnswerWait);
}

BlockResult WriteChunks(ProcedureContext& context, std::span<const std::uint8_t, kFirmwareBlockSize> data) {
    // The chunks get no answers of their own: a single 0x12 is awaited after the last. A send that
    // fails is reported as a missing answer.
    for (std::size_t k = 0; k < kChunksPerBlock; ++k) {
        const auto chunk = data.subspan(k * kFirmwareChunkSize, kFirmwareChunkSize);
        if (!Send(context, {kAt, 0x12, static_cast<std::uint8_t>(k), 0x20}) ||
            !context.link.SendBytes(chunk)) {
            return BlockResult::NoWriteAnswer;
        }
    }
    if (!AwaitBytes(context, 1, kAnswerWait, "\r\n... Download retry wait", true))
        return BlockResult::NoWriteAnswer;
    return context.link.TakeByte() == 0x12 ? BlockResult::Written : BlockResult::WrongWriteAnswer;
}

BlockResult ReadBackChunks(ProcedureContext& context,
                           std::span<const std::uint8_t, kFirmwareBlockSize> data) {
    // Asks for one chunk at a time and compares it at once, so the first difference ends the
    // readback. Written here means that the chunks read back as they were sent.
    for (std::size_t k = 0; k < kChunksPerBlock; ++k) {
        if (!Send(context, {kAt, 0x11, static_cast<std::uint8_t>(k)})) return BlockResult::ReadbackIncomplete;
        if (!AwaitBytes(context, kFirmwareChunkSize, kReadbackWait, "\r\n... Verify retry wait", false)) {
            return BlockResult::ReadbackIncomplete;
        }
        std::array<std::uint8_t, kFirmwareChunkSize> received{};
        for (std::uint8_t& b : received)
            b = context.link.TakeByte();
        if (!std::equal(received.begin(), received.end(), data.begin() + k * kFirmwareChunkSize)) {
            return BlockResult::ReadbackDiffers;
        }
    }
    return BlockResult::Written;
}

} // namespace

bool AnswerArrived(link::KeypadLink& link, std::size_t n, std::chrono::milliseconds span) {
    if (link.BytesAvailable() >= n) return true;
    // Reached only when too few bytes are waiting; the count is read anew once the link has caught
    // up.
    link.CatchUp(span);
    return link.BytesAvailable() >= n;
}

// A keypad has left when its path is no longer listed. With no path known the answer is false, so
// callers then report their own error and not a disconnection.
bool KeypadLeft(link::KeypadLink& link) {
    const std::vector<std::string> listed = link.ListKeypads();
    return !link.DevicePath().empty() &&
           std::find(listed.begin(), listed.end(), link.DevicePath()) == listed.end();
}

bool AwaitOutputWritten(ProcedureContext& context) {
    link::KeypadLink& link = context.link;
    // Stops early once nothing is pending. When the looks run out, the test below still sees
    // pending output and gives false.
    for (int look = 0; look < kWrittenLooks && link.OutputPending(); ++look)
        context.pacer().Wait(kWrittenLook);
    // Having nothing pending proves little by itself: the output may have been lost or the stream
    // closed.
    return link.StreamOpen() && !link.OutputPending() && !link.OutputLost();
}

// attached_ is settled before the link is told of the parting, so it describes the keypad before
// the command.
Parting::Parting(ProcedureContext& context) : context_(context), attached_(!KeypadLeft(context.link)) {
    context.link.MarkParting();
}

// The keypad may go before the send is confirmed, so an error counts as success once it has left
// the list.
bool Parting::SendFeatureByte(std::uint8_t b) {
    return context_.link.SendFeatureByte(b) || Left();
}

// A departing keypad can break off the output. That still counts as written if the stream is open,
// nothing was lost before the parting and the keypad did leave.
bool Parting::AwaitWritten() {
    return AwaitOutputWritten(context_) ||
           (context_.link.StreamOpen() && !context_.link.LostBeforeParting() && Left());
}

bool Parting::Left() {
    // A keypad that was already gone cannot have left because of this command.
    if (!attached_) return false;
    for (int look = 0; look < kLeavingLooks; ++look) {
        if (KeypadLeft(context_.link)) return true;
        context_.pacer().Wait(kLeavingLook);
    }
    // One more look, for a keypad that went during the last wait.
    return KeypadLeft(context_.link);
}

// The return value tells whether an answer came; pingReply alone cannot, as 0 is also its cleared
// state.
bool PingKeypad(ProcedureContext& context) {
    link::KeypadLink& link = context.link;
    context.info.pingReply = 0;
    if (!Send(context, {kAt, 0x08})) return false;
    context.pacer().Wait(kAnswerWait);
    for (int look = 0; look < kPingLooks; ++look) {
        if (look > 0) context.pacer().Wait(kPingLook);
        const bool last = look + 1 == kPingLooks;
        // Earlier looks only check what has arrived; the last lets the link catch up before giving
        // up. It comes after 100 ms and 99 pauses of 10 ms, about 1.1 s in all.
        if (last ? !AnswerArrived(link, 1, kPingLook) : link.BytesAvailable() == 0) continue;
        // Empties the input and keeps the last byte: 0x01 followed by 0x02 leaves 0x02 in
        // pingReply.
        while (link.BytesAvailable() > 0)
            context.info.pingReply = link.TakeByte();
        return true;
    }
    return false;
}

void QueryTModeInfo(ProcedureContext& context) {
    DeviceInfo& info = context.info;
    // Cleared before the stream is opened, so a failed open leaves no values of an earlier device.
    info.version.clear();
    info.buildDate.clear();
    info.bootloaderInstalled = 0;
    if (!context.link.OpenStream(StreamMode::T)) return;
    for (const TextQuery& query : kTModeTexts)
        RunTextQuery(context, query);
    Send(context, {kAt, 0x0C});
    context.pacer().Wait(kAnswerWait);
    if (AnswerArrived(context.link, 1, kAnswerWait)) info.bootloaderInstalled = context.link.TakeByte();
    // Without an answer the value is still 0, which is shown as No.
    context.sink.AppendKeypadText(info.bootloaderInstalled == 'Y' ? "\r\n Bootloader Installed: Yes"
                                                                  : "\r\n Bootloader Installed: No");
    context.link.CloseStream();
}

void QueryBootloaderInfo(ProcedureContext& context) {
    DeviceInfo& info = context.info;
    for (const TextQuery& query : kBootloaderTexts)
        (info.*query.field).clear();
    if (!context.link.OpenStream(StreamMode::U)) return;
    for (const TextQuery& query : kBootloaderTexts) {
        // A bootloader without a flash drive answers its version query with one byte.
        if (!RunTextQuery(context, query) && query.code == 0x1B && context.link.BytesAvailable() == 1) {
            // Left in the input, that byte would spoil the key count below, which accepts exactly
            // one waiting byte.
            context.link.TakeByte();
        }
    }
    if (info.protocolLevel > kKeysAskedAbove) {
        Send(context, {kAt, 0x1D});
        context.pacer().Wait(kAnswerWait);
        // With more than one byte waiting, the answer is not trusted and numberOfKeys stays as it
        // was.
        if (AnswerArrived(context.link, 1, kAnswerWait) && context.link.BytesAvailable() == 1)
            info.numberOfKeys = context.link.TakeByte();
    }
    context.link.CloseStream();
}

bool TModeLaunchBootloader(ProcedureContext& context) {
    return RunStreamCommand(context, StreamMode::T, {kAt, 0x0B, 'R', 'b'});
}

bool TModeErase(ProcedureContext& context) {
    return RunStreamCommand(context, StreamMode::T, {0xE2, 0xE4, 0x09});
}

bool TModeReboot(ProcedureContext& context) {
    return RunStreamCommand(context, StreamMode::T, {kAt, 0x04});
}

bool BootloaderReboot(ProcedureContext& context) {
    // The same bytes as TModeReboot; the stream mode is what differs.
    return RunStreamCommand(context, StreamMode::U, {kAt, 0x04});
}

bool NormalModeErase(ProcedureContext& context) {
    // The NormalMode commands send feature bytes and open no stream, so a search must have kept
    // its handle open, as LaunchBootloaderByFeature does.
    return SendFeatureSequence(context, {0xE4, 0x09});
}

bool NormalModeReboot(ProcedureContext& context) {
    return SendFeatureSequence(context, {0xE5});
}

bool NormalModeLaunchBootloader(ProcedureContext& context) {
    return SendFeatureSequence(context, {0xE4, 0x08});
}

// Sends, reads back, burns and verifies, stopping at the first failure, so a block that did not
// read back correctly is not burned. Bytes of a failed step may still come in, so call DrainInput
// before a retry.
BlockResult WriteFirmwareBlock(ProcedureContext& context, std::uint32_t address,
                               std::span<const std::uint8_t, kFirmwareBlockSize> data) {
    if (const BlockResult written = WriteChunks(context, data); written != BlockResult::Written)
        return written;
    if (const BlockResult readBack = ReadBackChunks(context, data); readBack != BlockResult::Written)
        return readBack;

    // Burn and verify name the block, while the chunks carry just their index within it. The
    // number must fit a byte: 0x2000 gives 16 and 0xFA00 gives 125.
    const auto block = static_cast<std::uint8_t>(address / kFirmwareBlockSize);
    if (!Send(context, {kAt, 0x14, block})) return BlockResult::BurnFailed;
    context.pacer().Wait(kAnswerWait);
    if (!AnswerIs(context.link, 0x14, kAnswerWait)) return BlockResult::BurnFailed;
    if (!Send(context, {kAt, 0x15, block})) return BlockResult::VerifyFailed;
    context.pacer().Wait(kVerifyWait);
    return AnswerIs(context.link, 0x15, kVerifyWait) ? BlockResult::Written : BlockResult::VerifyFailed;
}

// The wait comes first so that late bytes can arrive and be dropped too. Bytes that come after the
// loop stay in the input.
void DrainInput(ProcedureContext& context) {
    context.pacer().Wait(kDrainWait);
    while (context.link.BytesAvailable() > 0)
        context.link.TakeByte();
}

} // namespace keyloom::protocol
