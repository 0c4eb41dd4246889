#pragma once
// The player's program, built as a module of its own: the small `melvox` executable starts a
// song first and then loads the toolkit, the window and the media devices with this module, so
// the libraries they need are not on the first sound's path.
#include "platform/media/sound_device.h"

// The module's entry: the command line, and the song the executable already started (its device
// is nullptr when none was). Returns the program's exit status.
extern "C" int melvoxProgramMain(int argc, char** argv, media::PrestartedWave* early);
using MelvoxProgramMain = int (*)(int, char**, media::PrestartedWave*);
