#pragma once
// Starting host programs: with an argument list, never through a shell, and not waited for.
#include <chrono>
#include <initializer_list>
#include <string>
#include <vector>

namespace sys {

// Starts the program in the host folder `workFolder` (the process's own when empty). The
// arguments are host bytes, passed on exactly (a text argument goes through hostNameOfText
// first). The task id (the process id), or 0 when it could not be started.
long startProgram(const std::string& hostProgram, const std::vector<std::string>& arguments,
                  const std::string& workFolder);

// Starts the first of the host programs named (looked up on the host's PATH, in the order given)
// that is installed. The task id, or 0 when none is installed or it could not be started.
long startFirstInstalled(std::initializer_list<const char*> names, const std::vector<std::string>& arguments,
                         const std::string& hostWorkFolder);

// How many starts this process has asked for so far, whether they started or not: a caller can
// see at once that nothing was started, without waiting for a program that might yet appear.
long startRequests();

// A start watched for a while: the task id (0 when it could not be started), and whether the
// program ended within that time, with its exit status.
struct WatchedStart {
    long pid = 0;
    bool exited = false;
    int exitStatus = 0;
};
WatchedStart startProgramWatched(const std::string& hostProgram, const std::vector<std::string>& arguments,
                                 const std::string& workFolder, std::chrono::milliseconds watch);

// How long an open waits for the desktop's opener to answer; one still running then is opening,
// and its answer is taken up to kOpenerFollowUp after its start (takeLateOpenerAnswers).
inline constexpr std::chrono::milliseconds kOpenerWatch{1000};
inline constexpr std::chrono::milliseconds kOpenerFollowUp{30000};

// Opens a host file or folder, or an address, with the desktop's program for it: the task id,
// 0 when the opener could not be started, or minus the opener's exit status when it said it
// could not open the target (2 missing, 3 no program for it, 4 its program failed).
long openWithDesktop(const std::string& target, const std::string& workFolder);

// The task id of the opener the last openWithDesktop of this thread left still answering (it had
// not ended within kOpenerWatch), 0 when it answered in time or none was started.
long openerStillAnswering();

// An opener that said, after its watch, that it could not open the target.
struct LateAnswer {
    long pid;       // the opener's task id
    int exitStatus; // 2 missing, 3 no program for it, 4 its program failed
};
// The late answers that came since the last call, each taken once.
std::vector<LateAnswer> takeLateOpenerAnswers();

} // namespace sys
