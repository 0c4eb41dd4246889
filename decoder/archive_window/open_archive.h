#pragma once
// Opening an archive from the launcher (its first option, or "/un" on the command line): the
// password when an entry is encrypted, the name against the virus-name list, then the archive
// window. The window itself lists, extracts and shows the entries.
#include "decoder/archives/new_zip.h"

#include "common/virus_warnings.h"

#include <string>

namespace decoder {

inline constexpr const char* kPasswordPrompt =
    "This ZIP or HTX file is password encoded. Type in the correct password for decoding this file now, then "
    "press enter or click OK. If you do not know the password click Cancel";

// What opening asks of the user and the program: the warnings' dialogs and the password box.
class OpeningDialogs : public common::WarningDialogs {
public:
    // An input box without a title of its own or a default text, its typing masked; "" when
    // cancelled.
    virtual std::string askPassword(const std::string& prompt) = 0;
};

enum class Opening {
    LoadWindow, // go on to the archive window
    Ended,      // the program was ended (no password, or the user quit at a warning)
    Refused,    // the file is no archive that can be listed; the user was told why
};

// Prepares the session for the archive window on currentDir\currentName: the password (never
// checked here; the module passes it with every later call; a Cancel ends the program unless
// some files of the archive are not encrypted, which are then extracted without it), the window's
// close mode (1 for a bare start, and after a book reader gave the launcher back), and the
// virus-name list's warnings
// for the archive's name. A ZIP or HTX name that does not list (missing, empty, no ZIP file, cut
// short, damaged) is told once and opens nothing.
[[nodiscard]] Opening openarchive(NewZip& zip, Session& session, const std::string& commandLine,
                                  OpeningDialogs& dialogs);

} // namespace decoder
