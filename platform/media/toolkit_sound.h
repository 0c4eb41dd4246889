#pragma once
// Whether the toolkit's own connection to the sound server is up. The toolkit reconnects on its
// own a few seconds after it lost the server, and an output it makes meanwhile has no device and
// fails on the toolkit's audio thread: a song on the toolkit's path waits until this says yes.
namespace media {

// True unless the toolkit has connected once and its connection is not ready now.
bool toolkitSoundReady();

// The program's watch over the toolkit's connection (sound_lock_repair.cpp) answers through this.
void setToolkitSoundProbe(bool (*probe)());

// How many times the toolkit's backend wrote sound to an output that never opened (see
// toolkit_output_repair.cpp): a song playing while this grows has lost its sound.
unsigned long toolkitOutputFailures();
void noteToolkitOutputFailed();

// How many outputs the toolkit's backend has asked the sound library for (see
// sound_lock_repair.cpp): a song that plays while this does not grow has none of its own.
unsigned long toolkitOutputsMade();
void noteToolkitOutputMade();

} // namespace media
