#pragma once
// Reading a PICS file for the picture viewer: the header checked, the records walked in either
// variant, and every picture (and stored thumbnail) written as a file of its own into the
// temporary folder. Names from the file become files only as plain names (how many pictures
// were skipped for their names is told); sizes that run past the data are cut to the bytes
// present and the file is reported damaged once.
#include "decoder/books/book_messages.h"

#include <string>
#include <vector>

namespace decoder::books {

enum class PicsReadResult {
    NotPics,        // told; nothing changed
    UnknownVariant, // nothing changed, nothing told
    Read,           // the walk ran; the names are listed (also when the file was damaged)
    Failed,         // the records or thumbnails could not be read; told, nothing listed
};

struct PicsReadOutcome {
    PicsReadResult result = PicsReadResult::Failed;
    int thumbMode = 0; // 1 without stored thumbnails, 2 with them; 0 when no walk began
    // The files written, by name, in the order the viewer lists them: thumbnails first.
    std::vector<std::string> names;
    bool damaged = false;
};

// The message for a file that does not start with "PICS_", and the one for a damaged file.
std::string notPicsMessage();
std::string damagedPicsMessage(const std::string& windowsPath);
// The message for pictures skipped because their names could reach outside the folder.
std::string unsafeNamesMessage(const std::string& windowsPath, int count);

// The message for pictures left out because a file of their name, not this program's, stays in
// the temporary folder.
std::string stayedMessage(const std::string& tempFolder, const std::vector<std::string>& names);

// Reads the PICS file at the Windows path into `tempFolder` (a Windows path, created when
// missing).
PicsReadOutcome readPicsFile(const std::string& picsPath, const std::string& tempFolder,
                             BookMessages& messages);

} // namespace decoder::books
