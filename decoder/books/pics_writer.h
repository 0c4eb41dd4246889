#pragma once
// Writing a PICS file from the wizard's list of pictures: the name rule, the refusals, the
// thumbnails of the "abc" variant, the pictures' bytes and the records, with the progress of
// the whole job and of each picture. The file is written beside its place and renamed in only
// when complete.
#include "decoder/books/pics_format.h"
#include "decoder/books/progress_face.h"

#include <string>
#include <vector>

namespace decoder::books {

struct PicsJob {
    std::vector<std::string> picturePaths; // full Windows paths, in the chosen order
    std::vector<std::string> pictureNames; // their file names, same order
    PicsVariant variant = PicsVariant::Xyz;
    std::string directory;  // the chosen folder
    std::string typedName;  // the name as typed
    std::string programDir; // its "temp" folder receives the thumbnail files
};

enum class PicsWriteResult {
    Written,   // the file is complete and "Done." was shown
    NameTaken, // a file of 2 bytes or more has the name: the name box is emptied, the step stays
    Refused,   // too many pictures or a name too long: told, nothing written
    Failed,    // a picture or the file failed: told, nothing left behind
};

struct PicsWriteOutcome {
    PicsWriteResult result = PicsWriteResult::Failed;
    std::string fileName; // the name after the name rule, as the name box shows it
    std::string path;     // the file's Windows path
};

// "A file named … already exists in this directory. …"
std::string nameTakenMessage(const std::string& fileName);

// Whether a new picture file or book may not take this host path: a file of 2 bytes or more (or
// a folder) is there. Nothing is created to find out.
bool nameTaken(const std::string& hostPath);

[[nodiscard]] PicsWriteOutcome writePicsFile(const PicsJob& job, ProgressFace& face);

} // namespace decoder::books
