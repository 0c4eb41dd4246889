#pragma once
// Opening the archive window's selected entry: its extracted copy, after the virus-name list's
// warnings and the risky-type warnings; text files in the text editor, anything else through
// the shell's open; a program, script or launcher is warned about and never run. The warnings can
// delete the copy and the archive, and quit.
#include "common/virus_warnings.h"

#include "decoder/archives/extracted_files.h"

#include <set>
#include <string>

namespace decoder {

// What opening shows, asks and starts.
class EntryOpeningView : public common::WarningDialogs {
public:
    virtual void startEditor(const std::string& path) = 0; // the text editor on the copy
    virtual void shellOpen(const std::string& path, const std::string& workFolder) = 0;
    virtual void repackexit() = 0; // delete the copies and close the window
};

// Where the entries and the lists are.
struct EntryPlace {
    std::string workDir;
    std::string archivePath; // Windows path
    std::string programDir;  // holds viri.dat
    const ExtractedFiles& extracted;
};

enum class EntryOpened {
    Nothing,      // an empty row, a blank, "*..."
    NotExtracted, // the entry has no copy of this run's: told
    Editor,
    Shell,
    ProgramKept, // a program, script or launcher: warned about, then left unopened
    Stopped,     // a warning ended it: deleted, quit or ended
};

EntryOpened openentry(const std::string& row, const EntryPlace& place, EntryOpeningView& view);

// The message for an entry without a copy to open.
std::string notExtractedText(const std::string& entryName);

} // namespace decoder
