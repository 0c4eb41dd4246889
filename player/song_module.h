#pragma once
// The decoders' module: the small `melvox` executable loads it to start a sound file other than a
// plain PCM WAV before the program module, which takes the song over as it opens it.
#include "platform/media/device.h"

// Opens the file and returns its device, stopped; nullptr when it cannot be played. The caller
// owns the device; the module stays loaded while it lives.
extern "C" media::Device* melvoxOpenSong(const char* hostPath);
using MelvoxOpenSong = media::Device* (*)(const char*);
