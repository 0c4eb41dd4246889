#pragma once
// Processes a road starts: each in a process group of its own, ended by its id together with the
// descendants that can still be found (through the group and the process table).
#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct StartRequest {
    std::string program;                                   // host path of the executable
    std::vector<std::string> arguments;                    // without the program itself
    std::string workingDir;                                // "" keeps the caller's
    std::map<std::string, std::optional<std::string>> env; // set (or, with nullopt, removed) for the child
    std::string outputFile;                                // stdout and stderr go here ("" to /dev/null)
    int keepOpenFd = -1;                                   // a descriptor the child inherits
};

// Starts the program; the child's pid, or -1.
pid_t startProcess(const StartRequest& request);

// The pids below `pid` in the process table (children, their children, ...).
std::vector<pid_t> descendantsOf(pid_t pid);

// Ends the process and its descendants: SIGTERM, then SIGKILL to whatever is left after `grace`.
// Reaps the process when it is our child; one already reaped is left alone.
void endProcess(pid_t pid, std::chrono::milliseconds grace = std::chrono::milliseconds(2000));

// True while the process (our child) has not ended; `exitCode` gets its code once it has.
bool stillRunning(pid_t pid, int* exitCode = nullptr);

} // namespace e2e
