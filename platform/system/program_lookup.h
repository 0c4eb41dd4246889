#pragma once
// Finding the executable that a Windows program name stands for.
#include <string>

namespace sys {

// Host path of the program: a path is looked up on its drive (with ".exe" added when the name
// has no extension); a bare name in the suite's home, the Windows directory, the current
// directory and then the host's PATH (without ".exe"). The suite's own programs, when not found
// there, are the built executables beside the running one. "" when nothing runnable is found.
std::string findProgram(const std::string& program);

// The same without the built executables: only a program that is installed where it is named.
std::string findInstalledProgram(const std::string& program);

// Whether the host program is one of the suite's side: it lies in the suite's home, or it is
// one of the built programs beside the running one. Such programs read the suite's drive paths.
bool isSuiteSideProgram(const std::string& hostProgram);

// Host path of a runnable host program of that name on the host's PATH, "" when there is none.
std::string findOnHostPath(const std::string& name);

} // namespace sys
