#pragma once
// Starting the user's anti-virus program on one file: the program named in antivir.dat, with the
// file's host path as its one argument, never through a shell.
#include <string>

namespace decoder {

inline constexpr const char* kAntivirusListName = "antivir.dat";

// The program antivir.dat names (its first item; the file is created empty when missing). ""
// when none is set up: a missing, unreadable or empty list, or a single blank.
std::string antivirusProgram(const std::string& programDir);

enum class ScanStart { Started, Missing, NotStarted };

// Starts `program` (a Windows path) on the file at the Windows path `file`, in the current
// directory of the current drive, not waited for.
ScanStart startAntivirus(const std::string& program, const std::string& file);

// The message for a start that failed; "" for one that started.
std::string scanStartText(ScanStart start, const std::string& program);

} // namespace decoder
