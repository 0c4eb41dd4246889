#pragma once
// Whether the hub can list a folder before it moves there: a folder that exists but cannot be
// read is refused with a reason, and the window stays on the folder it shows.
#include <optional>
#include <string>

namespace hub {

// "" when the Windows folder can be listed; otherwise why not ("Access denied" and the like).
std::string folderListingProblem(const std::string& windowsFolder);

// The message shown when a folder cannot be listed, and its title.
std::string folderRefusedText(const std::string& windowsFolder, const std::string& problem);
inline constexpr const char* kFolderRefusedTitle = "Folder not readable";

// The message when the shown folder is gone and its nearest parent is shown instead.
std::string goneFolderText(const std::string& goneFolder, const std::string& shownInstead);

// The shown folder when it can no longer be listed: gone, or made unreadable by another
// program. The message that says so, and the nearest parent that can be listed, to be shown in
// its place (`fallback` when none can).
struct LostFolder {
    std::string message;
    std::string showInstead;
};
std::optional<LostFolder> lostShownFolder(const std::string& shown, const std::string& fallback);

} // namespace hub
