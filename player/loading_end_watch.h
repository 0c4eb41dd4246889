#pragma once
// An end signal (SIGTERM, SIGHUP, SIGINT) that comes while the player is still loading, before its
// window takes the end signals, is kept for the window, which closes as its exit does as soon as it
// can; should loading take longer than the limit, the process ends at the limit all the same.
#include <chrono>

namespace player {

// Called first thing, before any thread is started and before the end signals are held back: its
// own thread is the one the signals reach until the window takes them over.
void watchEndWhileLoading(std::chrono::milliseconds limit);

} // namespace player
