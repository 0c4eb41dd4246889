#pragma once
// The decoder program's run-long variables, in one object that the program creates at start and
// hands to its windows. Start-up fills most of them; the decode pipeline, the archive window and
// the picture books read and change the rest.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace decoder {

struct Session {
    // Folders. programDir is the folder the program started in (home when the hub starts it),
    // suiteRoot the folder above it, workDir where archives are extracted.
    std::string programDir;
    std::string suiteRoot;
    std::string windowsDir;
    std::string workDir;

    // The current file: the one on the command line, or the one the chooser picked.
    std::string currentDir;
    std::string currentName;

    std::string userName;
    std::string favouritesListPath; // the current favourite-pictures list

    // Archives: the typed password, whether an entry is encrypted, the archive window's first
    // visible row.
    std::string zipPassword;
    std::optional<int> encryptedFlag;
    int listScrollOffset = 0;

    // Empty or a number. archiveWindowMode: 1 opened from the bare launcher, 3 the book reader
    // took over. viewOnlyStart: 1 after a "/vi" start (closing the contents window ends the
    // program). editionValue: 1, the combined edition.
    std::optional<int> archiveWindowMode;
    std::optional<int> viewOnlyStart;
    std::optional<int> editionValue;

    // The decode pipeline: the file it works on, the last MIME wrapper's name, whether the
    // naming dialog took the file over, and the fallback passes run so far in this session.
    std::string savedPath;
    std::string wrapperName;
    int headerlessHandedOff = 0;
    int decodeAttempts = 0;

    // The picture viewer: where the panel's thumbnails come from (0 folders, 1 an open PICS file
    // without stored thumbnails, 2 one with them) and whether its directory chooser is loaded.
    int thumbMode = 0;
    int dirChooserLoaded = 0;
    // The picture windows' slots: a nonzero flag lets slot k be given out again (index 0 unused).
    std::vector<std::int16_t> picWindowFree;

    // The book reader's window as the user left it (twips).
    int readerWidth = 0;
    int readerHeight = 0;
    int readerTop = 0;
    int readerLeft = 0;
};

} // namespace decoder
