#pragma once
// The program as a whole: its title, the screen, message pumping and the end of the run.
#include <functional>
#include <string>
#include <vector>

namespace forms {

namespace App {
const std::string& Title();
void Title(const std::string& title);
} // namespace App

namespace Screen {
int Width();  // twips
int Height(); // twips
int TwipsPerPixelX();
int TwipsPerPixelY();
int MousePointer();
void MousePointer(int pointer); // vbHourglass shows the busy pointer everywhere
// Each screen's place on the desktop in twips, the primary screen first.
struct Area {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};
std::vector<Area> Areas();
// The same without the panels and docks of the desktop: where windows may go.
std::vector<Area> AvailableAreas();
} // namespace Screen

// Lets pending window events (input, paints, timers) run, then returns.
void DoEvents();

// Ends the program at once: closes every open file (through the hook below), drops every
// form without running unload handlers, and exits. Tests replace the exit to observe it.
void End();
// Close-all as End runs it: the runtime's closeAllFiles unless replaced (tests observe it).
void setCloseAllFilesHook(std::function<void()> hook);
// What End does last; by default the process exits with code 0.
void setExitAction(std::function<void(int)> action);

// Runs `handler` on the user-interface thread when the process is asked to end by SIGTERM,
// SIGHUP or SIGINT, so that a program can finish what it is writing and close as its Quit
// would. Installed once; a second call replaces the handler. The calling thread takes the three
// signals from then on: one held back (blocked) while the program started is handled now.
void onEndSignal(std::function<void()> handler);

// Runs a program: start loads and shows its first form; returns when the last form is unloaded.
int runProgram(int argc, char** argv, const std::function<void()>& start);

} // namespace forms
