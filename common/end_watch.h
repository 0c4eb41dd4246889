#pragma once
// A request to end (SIGTERM, SIGHUP, SIGINT) ends a program within a time limit whatever holds
// it: the window closes as its exit does, and should anything keep the process from ending (a
// sound output that stopped answering, a box waiting for an answer), the process ends at the
// limit all the same.
#include <chrono>

namespace common {

// Installed after the window's own handling of the end signals, which goes on as before.
void endWithin(std::chrono::milliseconds limit);

// The program is on its way out and everything is saved (its window closed): it ends within a
// quarter of a second from now, and never later than the limit. Does nothing unless endWithin was
// called.
void armEndWatch();

} // namespace common
