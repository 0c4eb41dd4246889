#pragma once
// The host's own programs among files: ELF programs and "#!" scripts with the executable bit,
// and desktop launchers (".desktop"), which start as the desktop starts them.
#include <string>
#include <vector>

namespace sys {

enum class HostProgram {
    None,       // a document, a folder, or nothing there
    Executable, // an ELF program or a "#!" script that may be executed
    Launcher,   // a desktop launcher
};

// What the host file is as a program.
HostProgram hostProgramKind(const std::string& hostPath);

// Whether the file's first bytes mark a program (ELF, MZ) or a script ("#!").
bool startsLikeProgram(const std::string& hostPath);

// Starts the host program (an executable with the arguments; a launcher through the desktop's
// launcher command, which hands it the arguments) in the host folder `workFolder`. Task id or 0.
long startHostProgram(HostProgram kind, const std::string& hostPath,
                      const std::vector<std::string>& arguments, const std::string& workFolder);

} // namespace sys
