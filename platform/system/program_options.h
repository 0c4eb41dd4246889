#pragma once
// The words a newcomer tries first on a program's command line, answered before any window: its
// usage for --help, and one line for an option it does not know. Paths, drive letters and the
// programs' own switches ("/vi", "*C:\mail.uue") go on to the program untouched.
#include <optional>
#include <string>

namespace sys {

// `usage` is the program's usage text, its first line "Usage: ...". --help or -h alone prints it
// and gives 0; a first word beginning with "--" is an option no program of the suite takes: one
// line on the error output and 2. Nothing: the program starts.
[[nodiscard]] std::optional<int> answerProgramOptions(int argc, char** argv, const std::string& usage);

} // namespace sys
