/*
 * Links each built program and page from the build folder into home, and clears dangling links for
 * those that are not there. A new link is made under a temporary name and renamed over the old
 * one, so the name is never missing in between. A link that fails clears ok, but the loops go on
 * with the rest.
 */
#include "platform/system/home_links.h"

#include "platform/system/drives.h"
#include "platform/system/suite_programs.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace sys {
namespace {

// Points `link` at `target`, replacing an older link in one step.
bool placeLink(const fs::path& target, const fs::path& link) {
    std::error_code ec;
    // The status is the link's own, so a dangling link is still seen as a link and replaced.
    fs::file_status status = fs::symlink_status(link, ec);
    if (fs::exists(status) && !fs::is_symlink(status)) return true; // a real file: not ours to replace
    if (fs::is_symlink(status) && fs::read_symlink(link, ec) == target) return true;
    fs::path temp = link;
    temp += ".link-new";
    // A leftover temporary would make create_symlink fail.
    fs::remove(temp, ec);
    fs::create_symlink(target, temp, ec);
    if (ec) return false;
    if (std::rename(temp.c_str(), link.c_str()) != 0) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

void removeDanglingLink(const fs::path& link) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(link, ec)) && !fs::exists(link, ec)) fs::remove(link, ec);
}

} // namespace

HomeLinksResult installHomeLinks(const std::string& binFolder) {
    HomeLinksResult result;
    std::error_code ec;
    // A relative target would be resolved from home, not from the working folder.
    fs::path bin = fs::absolute(binFolder, ec).lexically_normal();
    fs::path home = toHostPath(suiteHomeDir());
    if (!home.empty()) fs::create_directories(home, ec);
    if (home.empty() || !fs::is_directory(home, ec)) {
        result.ok = false;
        return result;
    }
    for (const std::string& name : suiteProgramNames()) {
        fs::path program = bin / name;
        bool built = fs::is_regular_file(program, ec) && ::access(program.c_str(), X_OK) == 0;
        for (const std::string& linkName : {name + ".exe", name}) {
            if (built)
                result.ok = placeLink(program, home / linkName) && result.ok;
            else
                removeDanglingLink(home / linkName);
        }
        (built ? result.linked : result.missing).push_back(name);
    }
    for (const std::string& page : suitePageNames()) {
        // placeLink stands before the &&, so it still runs after an earlier failure.
        if (fs::is_regular_file(bin / page, ec))
            result.ok = placeLink(bin / page, home / page) && result.ok;
        else
            removeDanglingLink(home / page);
    }
    return result;
}

} // namespace sys
