#pragma once
// Finding the sound server's local socket and connecting to it without waiting on a server that
// is not there. Shared by the player's own wave output and the recorder, which speaks to the
// server through its library but asks here whether one is there at all.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace media {

// The sockets to try, in order: PULSE_SERVER's local entries, else the user's runtime folder's,
// else the system one. Entries of other kinds (network servers) are passed over.
std::vector<std::string> soundServerSockets();

// A connected socket to the server at `path`, or -1 with errno set. Connecting never waits on a
// server that is not there; one whose queue of connections not yet taken is full (a server
// starved of time on a busy machine) is given up to `patience` to take this one.
int connectToSoundServer(const std::string& path, std::chrono::milliseconds patience);

// Whether a sound server listens at one of the sockets, without waiting on it: false when none
// is there. A stopped server, or one too busy to take a connection now, is there all the same;
// what it says is up to the caller's own talk with it.
bool soundServerReachable();
// Which server takes connections, as soundServerReachable() finds it: its process, 0 when the
// socket does not say, nullopt when none is there. A server started anew is another one: an
// output made on the server before is gone with it. One too busy to take a connection is the
// one that answered last while its process lives.
std::optional<long> soundServerInstance();

} // namespace media
