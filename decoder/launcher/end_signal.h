#pragma once
// The program asked to end by the session (an end signal): it ends as its Exit does.

namespace decoder {

// Drops the part of a file being extracted (the files whole by then stay, as after a Cancel) and
// an archive or a book being written (the old archive stays as it was), takes away a shown
// book's pages and the picture viewer's temporary files as their windows' closes do, settles the
// user's files set aside as an Exit does, writes the settings as the launcher's unload does, and
// ends; a message box up meanwhile is not waited for.
void endForSignal();

// Whether the run is ending for an end signal: nothing is asked or told any more.
bool endingForSignal();

} // namespace decoder
