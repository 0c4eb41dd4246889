#pragma once
// Windows's own tools that programs start by name, and what stands in for them here.
#include <string>

namespace sys {

enum class WindowsTool {
    None,         // not one of the tools
    OpenDocument, // editors, paint and help viewers: the document opens in the desktop's program for it
    Register,     // the control-registration tool: nothing needs registering, so it succeeds at once
};

// The tool a program name stands for: a bare name ("notepad", "NOTEPAD.EXE") or a name in the
// Windows directory ("C:\WINDOWS\notepad.exe").
WindowsTool windowsToolFor(const std::string& program);

} // namespace sys
