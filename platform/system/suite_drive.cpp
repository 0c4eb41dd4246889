#include "platform/system/suite_drive.h"

#include "platform/system/drives.h"
#include "platform/system/save_records.h"
#include "platform/system/user_folders.h"
#include "platform/system/windows_info.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace sys {

namespace {

// Why the drive's root could not be made the last time it was laid out.
std::string& lastProblem() {
    static std::string problem;
    return problem;
}

} // namespace

void prepareSuiteDrive(const std::string& hostRoot) {
    std::error_code ec;
    fs::path root(hostRoot);
    fs::create_directories(root / "WINDOWS", ec);
    lastProblem() = ec && !fs::is_directory(root) ? hostRoot + ": " + ec.message() : std::string();
    // The suite folder holds the decoder program's favourite links and its books and picture
    // files; home holds the work folder archives are extracted into.
    const fs::path suite = root / "Program Files" / "Torvane 2009";
    fs::create_directories(suite / "system" / "temp", ec);
    fs::create_directories(suite / "favorites", ec);
    fs::create_directories(suite / "zip-htx directory", ec);
    // What an ended run's saves left half done is cleared up at the next start.
    clearUpEndedSavesOnce();
    std::string user = userName();
    if (user.empty()) return;
    fs::path profile = root / "users" / user;
    fs::create_directories(profile, ec);
    for (UserFolder folder : {UserFolder::Desktop, UserFolder::Documents, UserFolder::Downloads,
                              UserFolder::Music, UserFolder::Pictures, UserFolder::Videos}) {
        fs::path link = profile / profileFolderName(folder);
        if (fs::exists(fs::symlink_status(link, ec))) continue;
        // Only real folders are linked: a link to nothing would hide the name from listings, and
        // a folder made here would cut the profile off from the real one once it appears.
        std::string target = hostUserFolder(folder);
        if (fs::is_directory(target, ec)) fs::create_directory_symlink(target, link, ec);
    }
}

std::string suiteDriveProblem() {
    const Drive* c = findDrive('C');
    if (!c) return {};
    std::error_code ec;
    if (fs::is_directory(c->hostRoot, ec)) return {};
    return lastProblem().empty()
               ? c->hostRoot + ": " + std::make_error_code(std::errc::no_such_file_or_directory).message()
               : lastProblem();
}

} // namespace sys
