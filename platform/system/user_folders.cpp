/*
 * Finds the user's folders on the host by asking several sources in turn and taking the first
 * usable answer. Each folder's key serves both the environment and the settings file, and its
 * fixed name serves as the last resort below home. Nothing is cached, so a changed variable or
 * file takes effect on the next call.
 */
#include "platform/system/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace sys {
namespace {

struct FolderNames {
    const char* key;      // as in user-dirs.dirs and the environment
    const char* fallback; // below home when nothing names it
};

FolderNames namesOf(UserFolder folder) {
    switch (folder) {
    case UserFolder::Desktop: return {"XDG_DESKTOP_DIR", "Desktop"};
    case UserFolder::Documents: return {"XDG_DOCUMENTS_DIR", "Documents"};
    case UserFolder::Downloads: return {"XDG_DOWNLOAD_DIR", "Downloads"};
    case UserFolder::Music: return {"XDG_MUSIC_DIR", "Music"};
    case UserFolder::Pictures: return {"XDG_PICTURES_DIR", "Pictures"};
    case UserFolder::Videos: return {"XDG_VIDEOS_DIR", "Videos"};
    }
    return {"", ""};
}

// A value of user-dirs.dirs: "$HOME/Name" or "/absolute", in double quotes.
std::string expandValue(std::string value) {
    // Checking the size first keeps a lone quote from counting as both the opening and the closing
    // one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    // With home "/home/u", "$HOME/Music" loses its first five characters and becomes
    // "/home/u/Music".
    if (value.rfind("$HOME", 0) == 0) value = hostHomeFolder() + value.substr(5);
    return value;
}

std::string fromUserDirsFile(const std::string& key) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string file =
        (config && *config ? std::string(config) : hostHomeFolder() + "/.config") + "/user-dirs.dirs";
    // A file that cannot be opened ends the loop at once, and the empty result sends
    // hostUserFolder to the fallback name.
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // The key must start the line and be followed directly by "=", so commented lines and
        // longer keys do not match.
        if (line.rfind(key + "=", 0) != 0) continue;
        std::string value = expandValue(line.substr(key.size() + 1));
        // An empty or relative value is passed over, and a later line with the same key can still
        // answer.
        if (!value.empty() && value[0] == '/') return value;
    }
    return {};
}

} // namespace

std::string hostHomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    // Started without HOME (a service, env -i): the home the password file gives the user.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/')
        return entry->pw_dir;
    return "/";
}

std::string hostUserFolder(UserFolder folder) {
    FolderNames names = namesOf(folder);
    const char* env = std::getenv(names.key);
    // A relative value is ignored here as well, and the settings file is asked instead.
    if (env && *env == '/') return env;
    std::string configured = fromUserDirsFile(names.key);
    if (!configured.empty()) return configured;
    return hostHomeFolder() + "/" + names.fallback;
}

const char* profileFolderName(UserFolder folder) { return namesOf(folder).fallback; }

} // namespace sys
