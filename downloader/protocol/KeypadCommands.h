#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

#include "downloader/link/DeviceKind.h"
#include "downloader/link/FirmwareGeometry.h"
#include "downloader/link/KeypadLink.h"
#include "downloader/protocol/DeviceInfo.h"
#include "downloader/protocol/ProgressSink.h"

namespace keyloom::protocol {

using link::Dialect;
using link::DialectOf;

// What every procedure works with; the pauses go through the link's Pacer.
struct ProcedureContext {
    link::KeypadLink& link;
    ProgressSink& sink;
    DeviceInfo& info;

    link::Pacer& pacer() const { return link.pacer(); }
};

// True when at least n received bytes wait, after an answer's wait of `span`. Before it says no, the
// link catches up: the answer gets span from when its request really went out, and what the system
// already holds is taken in. Our own threads running late never fail a procedure.
bool AnswerArrived(link::KeypadLink& link, std::size_t n, std::chrono::milliseconds span);

// The device of the last search is no longer listed: it was pulled out (or restarted under another
// identity).
bool KeypadLeft(link::KeypadLink& link);

// Sends 40 08 on the open 'T' stream and waits up to about 1.1 s for an answer; the last byte received
// becomes info.pingReply (0 when nothing came). True when the keypad answered.
bool PingKeypad(ProcedureContext& context);

// Open their own stream, ask for the version texts and append them to the Keypad box.
void QueryTModeInfo(ProcedureContext& context);      // PRG/TMode ('T')
void QueryBootloaderInfo(ProcedureContext& context); // bootloaders ('U'); keys only above protocol 17

// Waits, up to about 1 s, until the stream's writer has sent every queued byte. True when all of them
// reached the device.
bool AwaitOutputWritten(ProcedureContext& context);

// The report that sends the keypad away: it restarts on it and leaves the bus (to come back, or not).
// The system may tell of that leaving before it tells that the report went out, and then tells the
// report as refused or never answers it; a keypad that was still attached just before it and has left
// after it took it, whatever the order. Made just before the report is sent.
class Parting {
public:
    explicit Parting(ProcedureContext& context);
    // The parting feature byte on the kept handle (SendFeatureByte): true when it went out.
    bool SendFeatureByte(std::uint8_t b);
    // After the parting bytes were queued on the stream: AwaitOutputWritten for them.
    bool AwaitWritten();

private:
    // The report did not go out, or its answer has not come: true when the keypad leaves, as it does
    // on that report, and everything before it had gone out.
    bool Left();

    ProcedureContext& context_;
    bool attached_;
};

// One command on a stream of their own; false when the stream cannot be opened or the device did not
// take the command's bytes.
bool TModeLaunchBootloader(ProcedureContext& context); // 40 0B 'R' 'b'
bool TModeErase(ProcedureContext& context);            // E2 E4 09
bool TModeReboot(ProcedureContext& context);           // 40 04
bool BootloaderReboot(ProcedureContext& context);      // 40 04 on 'U'

// Byte actions of a keypad in normal mode, by feature reports on the handle of a keep-open search,
// each byte followed by 100 ms. True when every byte was sent; the first failure stops the sequence.
bool NormalModeErase(ProcedureContext& context);            // E4 09
bool NormalModeReboot(ProcedureContext& context);           // E5
bool NormalModeLaunchBootloader(ProcedureContext& context); // E4 08

using link::kFirmwareBlockSize;
using link::kFirmwareChunkSize;

// The results of WriteFirmwareBlock; the numbers are those UpgradeFirmware passes on.
enum class BlockResult : int {
    Written = 0,
    NoWriteAnswer = 4,      // data transfer failure
    WrongWriteAnswer = 14,  // data transfer failure
    ReadbackIncomplete = 5, // data readback failure
    ReadbackDiffers = 15,   // data readback failure
    BurnFailed = 6,         // data burn failure
    VerifyFailed = 7,       // data verify failure
};
constexpr int ToInt(BlockResult result) {
    return static_cast<int>(result);
}

// Writes, reads back, burns and verifies the 512-byte block at address (a multiple of 512) on the open
// 'U' stream. A send that the link refuses counts as the step's missing answer.
BlockResult WriteFirmwareBlock(ProcedureContext& context, std::uint32_t address,
                               std::span<const std::uint8_t, kFirmwareBlockSize> data);

// Waits 1 s, then drops every received byte.
void DrainInput(ProcedureContext& context);

} // namespace keyloom::protocol
