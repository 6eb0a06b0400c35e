#pragma once

#include <cctype>
#include <chrono>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "downloader/link/KeypadLink.h"
#include "downloader/link/Pacer.h"
#include "downloader/protocol/KeypadCommands.h"
#include "sim/DryRunPacer.h"
#include "sim/SimulatedBus.h"
#include "sim/SimulationSetup.h"
#include "tests/sim/WireTap.h"

namespace keyloom::link {
inline void PrintTo(DeviceKind kind, std::ostream* os) {
    *os << "kind " << ToInt(kind);
}
} // namespace keyloom::link

namespace keyloom::sim {
inline void PrintTo(const KindName& kind, std::ostream* os) {
    *os << kind.name;
}
} // namespace keyloom::sim

namespace keyloom::testkit {

// A test name for each KIND (letters, digits and underscores only).
inline std::string KindTestName(const ::testing::TestParamInfo<sim::KindName>& info) {
    std::string name(info.param.name);
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

inline std::vector<sim::DeviceConfig> Devices(std::string_view setup) {
    sim::SimulationSetup parsed = sim::ParseSimulationSetup(setup);
    if (!parsed.ok()) throw std::invalid_argument(parsed.error);
    return parsed.devices;
}

// Simulated keypads behind a real link. Each pause of a procedure is recorded instead of slept and
// lets the keypads answer everything sent so far, so the exchanges do not depend on timing.
struct SimHarness {
    explicit SimHarness(std::string_view setup) : bus(Devices(setup)) {}

    // Lets the keypads answer what was sent, as a real pause would (bounded in real time).
    void Settle() { sim::WaitUntilSettled(link, bus, std::chrono::seconds(10)); }
    // What the host sent and the pauses between, as a wire test compares them.
    std::vector<std::string> Wire() const { return tap.log.Events(); }

    sim::SimulatedKeypad& keypad(std::size_t index = 0) { return bus.Device(index); }

    sim::SimulatedBus bus;
    WireTap tap{bus};
    link::RecordingPacer pacer{[this] {
        Settle();
        tap.log.Add("pause " + std::to_string(pacer.waits().back().count()));
    }};
    link::KeypadLink link{tap, pacer};
    protocol::ProgressLog log;
    protocol::DeviceInfo info;
    protocol::ProcedureContext context{link, log, info};
};

} // namespace keyloom::testkit
