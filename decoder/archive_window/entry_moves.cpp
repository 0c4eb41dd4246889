/*
 * Moves extracted copies out of the work folder while keeping their subfolders, and prepares the
 * paths and messages around that. moveDestination gives the target folder, and moveCopies rebuilds
 * each copy's place below it before renaming the file. The set of extracted files is shared state:
 * an entry leaves it only after its move succeeded, so copies that stayed can be tried again.
 */
#include "decoder/archive_window/entry_moves.h"

#include "decoder/archive_window/entry_copies.h"

#include "platform/runtime/filesystem.h"
#include "platform/system/drives.h"
#include "platform/system/host_names.h"

namespace decoder {

std::string moveDestination(const std::string& treePath, const std::string& currentDir) {
    // With "D:\work" as the current directory, "C:\games\" gives "C:\games", while "\games" and
    // "games" both give "D:\games". A drive root "C:\" becomes "C:", and moveCopies puts the
    // separator back.
    std::string p = treePath;
    if (!p.empty() && p.back() == '\\') p.pop_back();
    if (p.size() >= 2 && p[1] == ':') return p;
    if (!p.empty() && p.front() == '\\') return currentDir.substr(0, 2) + p;
    return currentDir.substr(0, 3) + p;
}

namespace {

// The copy's place below workDir as host components, in the case they have on the disk.
std::vector<std::string> placeBelow(const std::string& hostWork, const std::string& hostCopy) {
    std::vector<std::string> parts;
    // A copy that is not below the work folder gives no parts, which the caller counts as not
    // moved. With "/w" as the work folder, "/w/sub/a.txt" gives "sub" and "a.txt".
    if (hostCopy.size() <= hostWork.size() + 1 || hostCopy.compare(0, hostWork.size(), hostWork) != 0)
        return parts;
    std::string rest = hostCopy.substr(hostWork.size() + 1);
    for (std::size_t start = 0;;) {
        const std::size_t slash = rest.find('/', start);
        parts.push_back(rest.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

} // namespace

std::vector<std::string> moveCopies(const std::vector<std::string>& rowNames, const std::string& workDir,
                                    const std::string& destination, ExtractedFiles& extracted) {
    std::vector<std::string> left;
    const std::string hostWork = sys::toHostPath(workDir);
    for (const std::string& name : rowNames) {
        const std::optional<OwnCopy> copy = ownCopy(workDir, name, extracted);
        // Rows without a copy of this run are passed over and not reported as left behind. This
        // also covers a second row for a copy that has just been moved.
        if (!copy) continue;
        const std::vector<std::string> parts = placeBelow(hostWork, copy->host);
        if (parts.empty()) {
            left.push_back(name);
            continue;
        }
        std::string target = destination;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // The destination must not be empty, as its last character is read here.
            if (target.back() != '\\') target += '\\';
            target += sys::textOfHostName(parts[i]);
            // Only the parts before the last are folders; the last one is the file's own name,
            // which the rename creates.
            if (i + 1 < parts.size()) (void)rt::mkDir(target); // it may be there already
        }
        if (rt::name(copy->path, target))
            extracted.erase(copy->host);
        else
            left.push_back(name);
    }
    return left;
}

std::string leftBehindText(const std::string& workDir, const std::vector<std::string>& names) {
    std::string text =
        "These files were not moved (a file of the same name is there already, or it could not "
        "be moved) and are still in " +
        workDir + ":\n";
    for (const std::string& name : names) text += "\n   " + name;
    return text;
}

bool isPlainFolderName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The colon is refused as well, since a name like "D:x" would lead to another drive.
    return name.find_first_of("\\/:") == std::string::npos;
}

std::string notPlainFolderText(const std::string& name) {
    return "   " + name +
           " is not a plain folder name: type one name without \"\\\", \"/\", \":\" or \"..\".";
}

} // namespace decoder
