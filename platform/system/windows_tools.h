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

// What a help viewer opens for a help file: the file itself when it exists; for a missing
// "name.hlp", the suite's own page "name.html" beside it or in the suite's home. "" when none
// of them exists.
std::string helpDocument(const std::string& helpFile);

} // namespace sys
