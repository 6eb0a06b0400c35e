// The --simulate text comes from the command line: any text gets devices or an error, nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sim/SimulationSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const keyloom::sim::SimulationSetup setup = keyloom::sim::ParseSimulationSetup(text);
    if (setup.ok() == setup.devices.empty()) __builtin_trap();
    return 0;
}
