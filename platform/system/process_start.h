#pragma once
// Starting host programs: with an argument list, never through a shell, and not waited for.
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

// Opens a host file or folder, or an address, with the desktop's program for it. Task id or 0.
long openWithDesktop(const std::string& target, const std::string& workFolder);

} // namespace sys
