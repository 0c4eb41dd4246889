#pragma once
// The files this run extracted or copied into a work folder, each with how it was when it was
// written: the only files outside the program's own folders that its windows replace or delete,
// and the only files a work folder is cleared of, while they are unchanged.
#include "platform/zip/open_archive.h"

#include <map>
#include <string>
#include <vector>

namespace decoder {

class ExtractedFiles {
public:
    // Records the host file as it is now.
    void insert(const std::string& host);
    std::size_t count(const std::string& host) const { return files_.count(host); }
    void erase(const std::string& host) { files_.erase(host); }
    void clear() { files_.clear(); }
    bool empty() const { return files_.empty(); }

    // Whether the file is one of these and still the very file written then: same file, size and
    // modification time.
    bool unchanged(const std::string& host) const;

private:
    std::map<std::string, zipio::FileIdentity> files_;
};

// What clearing a work folder left there: every file the program did not put there, or that was
// changed since.
struct ClearedFolder {
    std::vector<std::string> kept; // names of files and links directly in the folder
};

// Deletes the plain files directly in the Windows folder `folder` that are among `extracted` and
// unchanged; links, folders and every other file stay.
ClearedFolder clearWorkFolder(const std::string& folder, ExtractedFiles& extracted);

// The message naming what clearing a work folder left there; "" when nothing stayed.
std::string keptFilesText(const std::string& folder, const std::vector<std::string>& kept);

} // namespace decoder
