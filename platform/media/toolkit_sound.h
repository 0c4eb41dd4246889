#pragma once
// Whether the toolkit's own connection to the sound server is up. The toolkit reconnects on its
// own a few seconds after it lost the server, and an output it makes meanwhile has no device and
// fails on the toolkit's audio thread: a song on the toolkit's path waits until this says yes.
namespace media {

// True unless the toolkit has connected once and its connection is not ready now.
bool toolkitSoundReady();

// The program's watch over the toolkit's connection (sound_lock_repair.cpp) answers through this.
void setToolkitSoundProbe(bool (*probe)());

} // namespace media
