#pragma once
// Deleting a book's extracted files when the reader closes.
#include <functional>
#include <string>
#include <vector>

namespace decoder {

// Deletes each listed file (Windows paths) that lies in the work directory or a folder below
// it, reached without a link that leads out of it; a link is deleted itself, never what it
// points to. Folders and files elsewhere are left; failures are skipped. `gone` hears each host
// path deleted (what the file replaced comes back there). Returns how many went.
int deleteBookFiles(const std::vector<std::string>& files, const std::string& workDir,
                    const std::function<void(const std::string& host)>& gone = {});

} // namespace decoder
