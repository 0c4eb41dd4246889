#pragma once
// The benchmark process's own resident memory, for figures shown beside the times.
#include <fstream>
#include <string>

namespace bench {

// The process's resident memory (VmRSS) in MB.
inline double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024.0;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

} // namespace bench
