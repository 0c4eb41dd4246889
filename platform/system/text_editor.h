#pragma once
// The desktop's text editor, for the programs' "edit in Notepad" commands.
#include <string>

namespace sys {

// Starts the first text editor of the usual desktops that is installed, with the host file as
// its one argument, not waited for and never through a shell. The task id, or 0 when no editor
// is installed or it could not be started.
long openInTextEditor(const std::string& hostFile);

} // namespace sys
