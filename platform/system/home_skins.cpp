/*
 * Reads the list of installed names, then copies the skins not on it and adds them to the list. A
 * name is listed when its file is copied or already there, but not after a failed copy, so the
 * next call tries that one again.
 */
#include "platform/system/home_skins.h"

#include "platform/system/drives.h"
#include "platform/system/suite_programs.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace sys {

HomeSkinsResult installHomeSkins(const std::string& skinsFolder) {
    HomeSkinsResult result;
    std::error_code ec;
    const fs::path home = toHostPath(suiteHomeDir());
    // No home or no skins folder leaves ok true with nothing copied.
    if (home.empty() || !fs::is_directory(skinsFolder, ec)) return result;
    fs::create_directories(home, ec);
    const fs::path listFile = home / kInstalledSkinsFile;
    std::set<std::string> installed;
    {
        std::ifstream in(listFile);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) installed.insert(line);
    }
    std::vector<fs::path> skins;
    for (const fs::directory_entry& e : fs::directory_iterator(skinsFolder, ec))
        if (e.is_regular_file(ec)) skins.push_back(e.path());
    // Directory order is unspecified; sorting gives the copied names a fixed order.
    std::sort(skins.begin(), skins.end());
    std::ofstream record(listFile, std::ios::app);
    for (const fs::path& skin : skins) {
        const std::string name = skin.filename().string();
        if (installed.count(name)) continue;
        const fs::path target = home / name;
        // symlink_status makes a dangling link count as present too.
        if (!fs::exists(fs::symlink_status(target, ec))) {
            // Copied, not linked: the user may edit or delete the picture.
            if (!fs::copy_file(skin, target, fs::copy_options::none, ec)) {
                result.ok = false;
                continue;
            }
            result.copied.push_back(name);
        }
        record << name << "\n";
    }
    return result;
}

} // namespace sys
