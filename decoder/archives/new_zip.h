#pragma once
// The decoder program's ZIP module: its records, the two libraries behind them, and what it
// remembers between calls. Every archive action of the program goes through it; the routines
// that list, extract, add and delete are in listing.h, extraction.h and changes.h.
#include "decoder/archives/extracted_files.h"
#include "decoder/launcher/session.h"

#include "platform/zip/unzip_library.h"
#include "platform/zip/zip_library.h"

#include <array>
#include <optional>
#include <string>

namespace decoder {

// The answers the module asks of its windows: a message and a Yes/No question (No the default).
class ArchiveDialogs {
public:
    virtual ~ArchiveDialogs() = default;
    virtual void message(const std::string& text) = 0;
    virtual bool askYesNo(const std::string& text) = 0;
};

struct NewZip {
    explicit NewZip(zipio::UnzipLimits limits = {}, zipio::ZipSettings settings = {});

    zipio::ZipLibrary zipLibrary;
    zipio::UnzipLibrary unzipLibrary;
    zipio::ZipRecords zip;     // zipCmdRecord, zipStrings and the status record of the zip calls
    zipio::UnzipRecords unzip; // unzipCmdRecord, unzipStrings, zipItemInfo and their status record
    std::array<std::string, 52> zipErrorText;
    int zipEncrypt = 0; // -1 when the last call carried a password

    // The host files this run extracted or copied into a work folder.
    ExtractedFiles extractedFiles;

    // The archive as the archive window's listing found it: a change reads it again first.
    std::optional<zipio::FileIdentity> listedArchive;
};

// The archive's Windows path: currentDir, "\" and currentName, with no "\" added after a drive
// root ("C:\").
std::string archivePathOf(const Session& session);

// True when the file opens for reading.
bool fileexists(const std::string& path);

// The path itself when the file exists, "" when not (names stay long here).
std::string shortpath(const std::string& path);

// "ZIP error: " and the text of a failed call's code.
std::string zipErrorMessage(const NewZip& zip, int code);

// Whether a folder is one of the program's own work folders (programDir\temp, the suite's
// system\temp), where extraction replaces files without asking.
bool isProgramWorkFolder(const Session& session, const std::string& folder);

} // namespace decoder
