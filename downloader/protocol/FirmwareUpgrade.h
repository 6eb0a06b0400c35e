#pragma once

#include "downloader/protocol/KeypadCommands.h"
#include "downloader/protocol/Session.h"

#include <cstdint>
#include <span>

namespace keyloom::protocol {

// The firmware as the procedures program it: the stored bytes of the addresses 0x0000 to 0xFBBF and
// the image size (64000 or 64448); blocks go from 0x2000 up to the size.
struct FirmwareBytes {
    std::span<const std::uint8_t> bytes;
    int size;
};

// Results of UpgradeFirmware: its own, and those of WriteFirmwareBlock under the same numbers.
enum class UpgradeResult : int {
    Done = 0,
    NoStream = 1,
    NotErased = 3,
    NoWriteAnswer = ToInt(BlockResult::NoWriteAnswer),
    WrongWriteAnswer = ToInt(BlockResult::WrongWriteAnswer),
    ReadbackIncomplete = ToInt(BlockResult::ReadbackIncomplete),
    ReadbackDiffers = ToInt(BlockResult::ReadbackDiffers),
    BurnFailed = ToInt(BlockResult::BurnFailed),
    VerifyFailed = ToInt(BlockResult::VerifyFailed),
    Disconnected = 20, // the keypad was pulled out
};

// Erases and programs a bootloader over a 'U' stream, a block of 512 bytes at a time with one retry per
// block; the keypad restarts at the end and after a block fails twice. blockCount is what the
// progress lines count to.
UpgradeResult UpgradeFirmware(Session& session, const FirmwareBytes& firmware, int blockCount);

// The reason line after "Download FAILED." for an UpgradeFirmware result.
const char* UpgradeFailureReason(UpgradeResult result);

enum class FirmwareOutcome {
    Programmed,
    Failed,            // the upgrade started and failed
    BootloaderStarted, // the keypad was asked into its bootloader; the next Download programs it
    Stopped,           // refused, declined, or no bootloader appeared
};

// The Download button for a .upg file: starts the bootloader of a keypad (after the user agrees) or
// programs an attached bootloader.
FirmwareOutcome DownloadFirmware(Session& session, const FirmwareBytes& firmware);

// Start the bootloader by feature reports (keypads in keyboard mode) or over PRG/TMode, then detect
// the device again; the current device tells what came of it.
void LaunchBootloaderByFeature(Session& session);
void LaunchBootloaderByTMode(Session& session);

} // namespace keyloom::protocol
