#pragma once

#include "downloader/link/DeviceKind.h"
#include "downloader/link/KeypadLink.h"
#include "downloader/protocol/DeviceInfo.h"
#include "downloader/protocol/KeypadCommands.h"
#include "downloader/protocol/ProcedureUi.h"

#include <chrono>
#include <initializer_list>
#include <string>

namespace keyloom::protocol {

// The main window's own operations that the procedures call back.
class WindowHooks {
public:
    virtual ~WindowHooks() = default;
    // Searches the device, sets the current device and the Keypad box; returns the current device.
    virtual link::DeviceKind DetectDevice(bool keepOpen) = 0;
    virtual link::DeviceKind CurrentDevice() const = 0;
    virtual void MarkDownloadSucceeded() = 0;
    // Why the procedure failed, as the user was told it (the first reason of a command counts), and
    // whether its keypad was pulled out.
    virtual void MarkFailed(const std::string& reason, bool keypadLost = false) = 0;
};

// Everything a procedure of the main window works with.
struct Session {
    link::KeypadLink& link;
    ProcedureUi& ui;
    WindowHooks& window;
    DeviceInfo& info;
    ProcedureContext context{link, ui, info}; // for the single commands

    void Wait(int milliseconds) const { link.pacer().Wait(std::chrono::milliseconds(milliseconds)); }
};

// A set of device kinds, for the tables that choose by the current device.
class KindSet {
public:
    constexpr KindSet(std::initializer_list<link::DeviceKind> kinds) {
        for (auto kind : kinds)
            bits_ |= Bit(kind);
    }
    static constexpr KindSet Any() { return KindSet(~0u); }
    static constexpr KindSet AllBut(link::DeviceKind kind) { return KindSet(~Bit(kind)); }
    constexpr bool Has(link::DeviceKind kind) const { return (bits_ & Bit(kind)) != 0; }

private:
    constexpr explicit KindSet(unsigned bits) : bits_(bits) {}
    static constexpr unsigned Bit(link::DeviceKind kind) { return 1u << (link::ToInt(kind) + 1); }
    unsigned bits_ = 0;
};

using link::DeviceKind;

enum class LostDuring { Definition, Firmware };

// After a procedure failed: when its keypad is no longer attached, says it was disconnected and that
// it needs the definition (or firmware) again once it is back, instead of the advice for keypads that
// refuse downloads. True when it was gone.
bool TellIfKeypadLeft(Session& session, LostDuring during);

// Keypads in their normal keyboard mode that take a definition byte by byte in feature reports.
inline constexpr KindSet kFeatureKeypads{DeviceKind::Rk24,      DeviceKind::Rk48,
                                         DeviceKind::Lt500,     DeviceKind::Rk24Mouse,
                                         DeviceKind::Rk48Mouse, DeviceKind::Lt500Mouse};
// Devices that every command of the window turns down with a message: a 91x keypad of firmware v4.1
// to v5.0 takes no definition, erase, reboot, bootloader start or firmware over USB, and a Minidex 940
// in keyboard mode has fixed keys and starts its bootloader only by hand.
inline constexpr KindSet kTakesNoCommand{DeviceKind::Keypad91xV4, DeviceKind::Minidex940};
inline constexpr KindSet kBootloaders{DeviceKind::Bootloader913, DeviceKind::Bootloader,
                                      DeviceKind::RksBootloader, DeviceKind::Minidex940Bootloader};

} // namespace keyloom::protocol
