/*
 * Reads this process's memory and age from Linux's /proc, giving -1 when the figures cannot be
 * read.
 */
#include "platform/ProcessStats.h"

#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace keyloom::platform {

long long ResidentMemoryBytes() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return -1;
    // statm counts in pages, hence the page size.
    return resident * sysconf(_SC_PAGESIZE);
}

long long MillisecondsSinceProcessStart() {
    std::ifstream statFile("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), {});
    // Field 22, counted after the command name in parentheses, which may hold spaces.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    // The stream starts at field 3, so this skips fields 3 to 21 and leaves the start time next.
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    long long startTicks = 0;
    double uptimeSeconds = 0;
    if (!(fields >> startTicks) || !(std::ifstream("/proc/uptime") >> uptimeSeconds)) return -1;
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    // Both times count from boot: uptime 52.5 s and start tick 5000 at 100 ticks a second give
    // 2500 ms.
    return static_cast<long long>((uptimeSeconds - static_cast<double>(startTicks) / ticks) * 1000.0);
}

} // namespace keyloom::platform
