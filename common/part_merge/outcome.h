#pragma once
// How a merge or a split ended, with what the user is told about a stop.
#include <string>

namespace part_merge {

enum class Stop {
    None,             // finished; the output is in place
    NotEnoughFiles,   // too few names, or none left after ordering
    CannotOpen,       // a listed file could not be opened for reading
    ReadFailed,       // a listed file could not be read to its end; nothing was kept
    NotMultipartYenc, // a listed file holds no multi-part yEnc marker
    WriteFailed,      // the output could not be written whole (a full disk); nothing was kept
    UnsafeName,       // the output name is not a plain name in the folder, or names an input
    Declined,         // the user chose not to merge an incomplete posting
    Empty,            // the result would hold nothing; nothing was written
    PiecesIncomplete, // split pieces missing, doubled, foreign or cut short; the reason says which
};

struct Outcome {
    Stop stop = Stop::None;
    std::string name;   // the listed file or output name the stop concerns
    std::string reason; // the system's text for a failed statement
    bool ok() const { return stop == Stop::None; }
};

// An outcome for a failed host call: the errno's text as the runtime words it.
Outcome failedCall(Stop stop, const std::string& name, int hostErrno);

// Whether `name` can only mean a file in the folder it is joined to: not empty, no drive,
// folder separator, ".." or control character.
bool isPlainFileName(const std::string& name);

} // namespace part_merge
