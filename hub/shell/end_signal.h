#pragma once
// The hub asked to end by the session (an end signal): it ends as its Exit does.

namespace hub {

// Removes what the run has under way (a file being copied, an archive being written, the folders
// of unpacked documents), writes the settings as the main window's unload does, without a
// message box, and ends.
void endForSignal();

// Whether the run is ending for an end signal: nothing is asked or told any more.
bool endingForSignal();

} // namespace hub
