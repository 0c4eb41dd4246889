#pragma once
// The running decoder program: its run-long variables, the calls into windows built elsewhere
// and its command line. main makes one and hands it over before the launcher loads; each test
// makes a fresh one.
#include "decoder/archives/new_zip.h"
#include "decoder/launcher/launcher_calls.h"
#include "decoder/launcher/session.h"

#include <string>

namespace decoder {

struct Program {
    Session session;
    LauncherCalls* calls = nullptr; // nullptr: every call does nothing
    std::string commandLine;        // the arguments rejoined with blanks
    NewZip zip;                     // the ZIP module's records and libraries
};

// The program the windows work for; useProgram hands it over (nullptr takes it back).
Program& program();
void useProgram(Program* p);

// The program's calls (ones that do nothing when none were given).
LauncherCalls& calls();

// Clears a work folder (home's "temp") of the files this run extracted and left unchanged; what
// stays is named to the user in one message.
void clearWorkFolderTelling(const std::string& folder);

} // namespace decoder
