#pragma once
// Opening a document, folder or address the way the desktop's shell does.
#include <string>

namespace sys {

// Results below 33 are failures, as the system reports them.
inline constexpr long SE_ERR_FNF = 2;      // the file does not exist
inline constexpr long SE_ERR_DDEFAIL = 29; // the program for it was started but failed to open it
inline constexpr long SE_ERR_NOASSOC = 31; // nothing could open it
inline constexpr long kShellExecuteDone = 42;

// Opens `file` with `operation` ("" means "open"): an address goes to the desktop's browser; a
// file whose type the registry file associates runs the associated command (with "%1" replaced
// by the file's full path); a program (".exe", or a host program: an ELF program or "#!" script
// with the executable bit) runs with `parameters` as its one argument, a desktop launcher starts
// through the desktop's launcher command; anything else opens with the desktop's program for it.
// A bare name of one of Windows's own tools that names no file runs what stands in for the
// tool. `directory` is the started program's working folder (the current directory when empty). A
// started program is not waited for; the desktop's opener is, for its answer (it ends at once),
// so a type it has no program for gives SE_ERR_NOASSOC. More than 32 on success.
// The result an open gets for the desktop opener's exit status (2, 3, or another failure).
long openerRefusalResult(int exitStatus);

long ShellExecuteA(const std::string& operation, const std::string& file, const std::string& parameters,
                   const std::string& directory, int showCommand = 1);

} // namespace sys
