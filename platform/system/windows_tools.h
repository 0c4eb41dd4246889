#pragma once
// Windows's own tools that programs start by name, and what stands in for them here.
#include <string>

namespace sys {

enum class WindowsTool {
    None,          // not one of the tools
    OpenDocument,  // editors, paint and help viewers: the document opens in the desktop's program for it
    TextEditor,    // the plain-text editor: the desktop's text editor, else as OpenDocument
    Register,      // the control-registration tool: nothing needs registering, so it succeeds at once
    Calculator,    // a calculator found on the search path
    FileManager,   // the desktop's file manager, on the folder given or the user's home
    CdPlayer,      // the suite's media player playing the music CD
    SoundRecorder, // the suite's sound recorder
    MediaPlayer,   // the suite's media player, on the file given or started normally
};

// The tool a program name stands for: a bare name ("notepad", "NOTEPAD.EXE"), a name in the
// Windows directory ("C:\WINDOWS\notepad.exe") or its system32 folder, or the media player's
// fixed place under Program Files.
WindowsTool windowsToolFor(const std::string& program);

// Runs what stands in for the tool with its one argument ("" for none), in the host folder
// `workFolder`. The suite's own programs run in the suite's home, where they keep their
// settings. The task id, or 0 when nothing was started (a stand-in that is not installed); a
// document the desktop's opener refused gives minus its exit status (see openWithDesktop).
long runWindowsTool(WindowsTool tool, const std::string& argument, const std::string& workFolder);

// Dials the dial-up connection of that name through the desktop's network manager. Nothing
// happens (0) for an empty name or when no network manager is installed.
long dialUp(const std::string& connection);

// What a help viewer opens for a help file: the file itself when it exists; for a missing
// "name.hlp", the suite's own page "name.html" beside it or in the suite's home. "" when none
// of them exists.
std::string helpDocument(const std::string& helpFile);

} // namespace sys
