#pragma once
// A song played from a sample source through one sound output of its own (sound_output.h): the
// device every sound of the media layer plays through. A thread of the device's own feeds the
// output; commands never wait on the server. The place reported is the place heard, so it
// stands still while the server does; a server that goes away, refuses or was never there ends
// the song with its error (SoundLost, ServerRefused, NoSoundOutput), given by the position.
#include "platform/media/device.h"
#include "platform/media/sample_source.h"

#include <memory>
#include <string>

namespace media {

// Connects an output for `source` and waits a moment for it: NoSoundOutput, ServerRefused or
// DeviceFailed when the connection fails at once. A server that takes the connection and says
// nothing yet gets the device all the same, its mode "not ready" until the server answers.
[[nodiscard]] Answer<std::unique_ptr<Device>> openSoundDevice(std::unique_ptr<SampleSource> source);

class SoundOutput;
// The same on an output already connecting for the source's format: a source slow to make (the
// synthesizer's) is made only once a server is there. Without one (nullptr: a disc, whose tracks
// are read without a server), each play connects and fails with why when that fails at once.
[[nodiscard]] Answer<std::unique_ptr<Device>> openSoundDevice(std::unique_ptr<SampleSource> source,
                                                              std::shared_ptr<SoundOutput> output);
// Starts an output for `rate` and `channels` and waits a moment for it: the error when it failed.
[[nodiscard]] Answer<std::shared_ptr<SoundOutput>> connectSoundOutput(int rate, int channels);

// A file started before the program's first command, at the program's volume.
struct PrestartedWave {
    std::string hostPath;
    std::unique_ptr<Device> device; // nullptr when it did not start
};

// Starts the plain PCM WAVE file or the MP3 an open command would name as `element` playing at once, at
// `volume` (0 to 1000). A program that cannot send commands yet (its window is still coming up)
// starts its song this way and hands it to keepForOpen.
PrestartedWave prestartWave(const std::string& element, int volume);

// Keeps a prestarted file for its open: the next open of the same file as a song takes
// the device over as it stands (playing), so "open" and "play" find the sound under way. Any
// other open drops it.
void keepForOpen(PrestartedWave early);

// The kept device for this file, taken over; nullptr when none waits for it. Any other file
// drops the waiting device.
std::unique_ptr<Device> takePrestartedWave(const std::string& hostPath);

} // namespace media
