/*
 * Tests whether a folder can be listed by really opening it, and words the messages for when it
 * cannot. The same test serves for a single folder and for the climb from a lost folder to a
 * parent that still opens. An empty problem text means success throughout.
 */
#include "hub/browser/folder_access.h"

#include "platform/forms/disk_entries.h"
#include "platform/system/drives.h"
#include "platform/system/host_names.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>

namespace hub {

std::string folderListingProblem(const std::string& windowsFolder) {
    const std::string host = sys::toHostPath(windowsFolder);
    if (host.empty()) return "Drive not responding";
    DIR* folder = ::opendir(host.c_str());
    if (!folder) {
        // Copied at once, because a later library call may overwrite errno.
        const int error = errno;
        if (error == EACCES || error == EPERM) return "Access denied";
        return std::strerror(error);
    }
    ::closedir(folder);
    return {};
}

std::string folderRefusedText(const std::string& windowsFolder, const std::string& problem) {
    return "   " + problem + "\n\n" + sys::visibleText(windowsFolder);
}

std::string goneFolderText(const std::string& goneFolder, const std::string& shownInstead) {
    return "   " + sys::visibleText(goneFolder) +
           " is no longer there: another program has moved, renamed or deleted it. Now showing " +
           sys::visibleText(shownInstead) + ".";
}

std::optional<LostFolder> lostShownFolder(const std::string& shown, const std::string& fallback) {
    if (shown.empty()) return std::nullopt;
    const bool gone = forms::existingFolder(shown).empty();
    // A folder that is gone is not opened; its empty problem text must therefore be read together
    // with `gone`, as the next test does.
    const std::string problem = gone ? std::string() : folderListingProblem(shown);
    if (!gone && problem.empty()) return std::nullopt;
    std::string instead = shown;
    for (;;) {
        // A root such as "C:\" has three characters and no parent, so the climb ends there and the
        // fallback is taken without being tested.
        const std::size_t cut = instead.size() > 3 ? instead.rfind('\\') : std::string::npos;
        if (cut == std::string::npos) {
            instead = fallback;
            break;
        }
        // "C:\a\b" becomes "C:\a", then "C:\". The root keeps its backslash, since "C:" alone
        // would mean the current directory on that drive. Each cut shortens the path, so the loop
        // ends.
        instead = cut <= 2 ? instead.substr(0, 3) : instead.substr(0, cut);
        if (!forms::existingFolder(instead).empty() && folderListingProblem(instead).empty()) break;
    }
    const std::string message = gone
                                    ? goneFolderText(shown, instead)
                                    : "   " + sys::visibleText(shown) + " can no longer be read (" + problem +
                                          "): another program has taken it out of reach. Now showing " +
                                          sys::visibleText(instead) + ".";
    return LostFolder{message, instead};
}

} // namespace hub
