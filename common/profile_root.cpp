/*
 * Builds the profile root for a kind of system and, from such a root, the folder of one user. The
 * roots differ in whether they include the user, which userProfileFolder settles by looking at the
 * path's end.
 */
#include "common/profile_root.h"

#include <algorithm>
#include <cctype>

namespace common {

std::string profileRootFor(int osKind, const std::string& windowsDir, const std::string& userName) {
    // The drive with its backslash: "C:\WINDOWS\" gives "C:\".
    const std::string driveRoot = windowsDir.substr(0, 3);
    switch (osKind) {
    case 4: return windowsDir + "profiles\\" + userName + "\\";
    case 5: return driveRoot + "documents and settings\\";
    case 6: return driveRoot + "users\\" + userName;
    default: return {};
    }
}

static bool endsWithNoCase(const std::string& text, const std::string& tail) {
    // Without this the start position below would lie before the text.
    if (tail.size() > text.size()) return false;
    return std::equal(tail.begin(), tail.end(), text.end() - static_cast<std::ptrdiff_t>(tail.size()),
                      [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

// The name is compared together with its backslash, so user "ann" is not found in a folder ending
// in "\joann".
std::string userProfileFolder(const std::string& profileRoot, const std::string& userName) {
    if (profileRoot.empty()) return {};
    std::string folder = profileRoot;
    // A bare drive root such as "C:\" has 3 characters and keeps its backslash.
    if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
    // The NT 4 and Vista-style roots already name the user's folder; the XP root stops one above.
    if (!userName.empty() && endsWithNoCase(folder, "\\" + userName)) return folder;
    if (folder.back() != '\\') folder += '\\';
    return folder + userName;
}

} // namespace common
