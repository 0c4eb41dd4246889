#pragma once
// The light wave path: a plain PCM WAVE file played straight to the sound server (PulseAudio,
// which PipeWire desktops serve too) from a thread of its own, without the multimedia backend and
// without the toolkit, so it can sound before a program's window exists.
#include "platform/media/device.h"

#include <memory>
#include <string>

namespace media {

// Opens a plain PCM WAVE file on the sound server; nullptr when the file is anything else (the
// multimedia backend then takes the file), NoSoundOutput when no server is there. The stream
// opens on the device's own thread: a server that stops answering, then or later, ends the
// song as lost (SoundLost for its position), and no command waits on it.
Answer<std::unique_ptr<Device>> openPcmWaveDevice(const std::string& hostPath);

// A file started before the program's first command, at the program's volume.
struct PrestartedWave {
    std::string hostPath;
    std::unique_ptr<Device> device; // nullptr when the file does not take the light path
};

// Starts the file an open command would name as `element` playing at once, at `volume` (0 to
// 1000). A program that cannot send commands yet (its window is still coming up) starts its song
// this way and hands it to keepForOpen.
PrestartedWave prestartWave(const std::string& element, int volume);

// Keeps a prestarted file for its open: the next open of the same file as a wave device takes
// the device over as it stands (playing), so "open" and "play" find the sound under way. Any
// other open drops it.
void keepForOpen(PrestartedWave early);

// The kept device for this file, taken over; nullptr when none waits for it. Any other file
// drops the waiting device.
std::unique_ptr<Device> takePrestartedWave(const std::string& hostPath);

} // namespace media
