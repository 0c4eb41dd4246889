#pragma once
// Whether the toolkit's own connection to the sound server is up. The toolkit reconnects on its
// own a few seconds after it lost the server, and an output it makes meanwhile has no device and
// fails on the toolkit's audio thread: a song on the toolkit's path waits until this says yes.
#include <chrono>

namespace media {

enum class ToolkitSound {
    Ready,      // up, or the toolkit has not connected at all yet
    Connecting, // on its way up: the toolkit connects as its first output is made
    Down,       // lost, failed, or given up
};

// One look at the connection, from any thread.
ToolkitSound toolkitSound();

// On the media thread, before an output is made: whether the connection is up, a connection on
// its way up waited for a moment. The toolkit connects on this thread, or on an audio thread of
// its own that the media thread never waits for otherwise, so the wait ends as that does.
bool toolkitSoundReady(std::chrono::milliseconds patience = std::chrono::milliseconds{400});

// The program's watch over the toolkit's connection (sound_lock_repair.cpp) answers through this.
void setToolkitSoundProbe(ToolkitSound (*probe)());

// How many times the toolkit's backend wrote sound to an output that never opened (see
// toolkit_output_repair.cpp): a song playing while this grows has lost its sound.
unsigned long toolkitOutputFailures();
void noteToolkitOutputFailed();

// How many outputs the toolkit's backend has asked the sound library for (see
// sound_lock_repair.cpp): a song that plays while this does not grow has none of its own.
unsigned long toolkitOutputsMade();
void noteToolkitOutputMade();

} // namespace media
