#pragma once
// Writing an HTX picture book from the wizard's pictures, titles, captions and page order: the
// pages and "index.r29" are made in a private folder, packed with the pictures into the book
// (written beside its place, renamed in when whole), and copied out only when the user keeps
// the extra files, never over files already there.
#include "decoder/archives/new_zip.h"
#include "decoder/books/page_style.h"
#include "decoder/launcher/session.h"

#include <string>
#include <vector>

namespace decoder::books {

struct HtxJob {
    std::vector<std::string> picturePaths; // full Windows paths, in the order they were added
    std::vector<std::string> titleEntries; // per picture: "1" (caption above) or "0", then the title
    std::vector<std::string> pageOrder;    // per page: the picture's position, as text
    std::vector<std::string> captions;     // per picture, the caption as typed; the caption file is
                                           // read for a picture past its end
    std::string programDir;                // holds the caption files "temp1.txt", "temp2.txt", …
    std::string directory;                 // the chosen folder
    std::string typedName;                 // the book's name as typed
    std::string password;                  // "" for none
    bool keepExtraFiles = false;           // copy the pages and pictures out beside the book
    PageStyle style;
    int screenWidthTwips = 0;
    int screenHeightTwips = 0;
};

enum class HtxWriteResult { Written, NameTaken, Refused, Failed };

struct HtxWriteOutcome {
    HtxWriteResult result = HtxWriteResult::Failed;
    std::string fileName; // after the name rule, as the name box shows it
    std::string path;
    std::vector<std::string> keptBack; // extra files not copied out because the name was taken
};

// The caption file of picture k (from 0): programDir + "\temp" + (k + 1) + ".txt".
std::string captionFilePath(const std::string& programDir, int picture);

// Writes the book; on success the session's current file, work folder and password are the
// book's, and "Done." was shown.
[[nodiscard]] HtxWriteOutcome writeHtxBook(const HtxJob& job, Session& session, NewZip& zip,
                                           ArchiveDialogs& dialogs);
// Removes the staging folders of the books being written (the program ending before they are).
void removeStagingFolders();

} // namespace decoder::books
