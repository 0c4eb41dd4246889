#pragma once
// What the program-start probe (tests/platform/system/shell_probe.cpp) records of one start: the
// folder it ran in, the program path it was started by and its arguments, each exactly.
#include <optional>
#include <string>
#include <vector>

namespace suite_test {

struct ProbeRecord {
    std::string workFolder;
    std::string program; // as the program was started (its argv[0])
    std::vector<std::string> arguments;
};

// Waits (up to ten seconds) for the probe's record at the host path, reads it and removes it;
// nullopt when none came.
std::optional<ProbeRecord> waitForProbeRecord(const std::string& recordPath);

} // namespace suite_test
