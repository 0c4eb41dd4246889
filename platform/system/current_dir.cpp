#include "platform/system/current_dir.h"

#include "platform/system/drives.h"

#include <cctype>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace sys {
namespace {

struct CurrentDirs {
    char drive = 'C';
    std::map<char, std::string> dirs; // only drives whose directory left their root
};

CurrentDirs& state() {
    static CurrentDirs s;
    return s;
}

char letterOf(const std::string& drive) {
    if (drive.empty()) return currentDrive();
    return static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0])));
}

std::string rootOf(char letter) { return std::string(1, letter) + ":\\"; }

// Keeps the host process's working directory on the current drive's directory.
void followOnHost() {
    std::string host = toHostPath(CurDir());
    if (!host.empty() && ::chdir(host.c_str()) != 0) {
        // The folder vanished under us; the statements still report the last directory set.
    }
}

} // namespace

char currentDrive() {
    drives(); // loads the table (and with it the current directories) on first use
    return state().drive;
}

std::string CurDir(const std::string& drive) {
    char letter = letterOf(drive);
    auto& dirs = state().dirs;
    auto it = dirs.find(letter);
    return it != dirs.end() ? it->second : rootOf(letter);
}

bool ChDrive(const std::string& drive) {
    if (drive.empty()) return false;
    char letter = letterOf(drive);
    if (!driveReady(letter)) return false; // as on Windows: no change to a drive without a medium
    state().drive = letter;
    followOnHost();
    return true;
}

bool ChDir(const std::string& path) {
    if (path.empty()) return false;
    std::string target = absolutePath(path);
    std::error_code ec;
    std::string host = toHostPath(target);
    if (host.empty() || !fs::is_directory(host, ec)) return false;
    // As the host's own change of directory: a folder that may not be entered is refused.
    if (::faccessat(AT_FDCWD, host.c_str(), X_OK, AT_EACCESS) != 0) return false;
    char letter = target[0];
    if (target.size() <= 3)
        state().dirs.erase(letter);
    else
        state().dirs[letter] = target;
    if (letter == state().drive) followOnHost();
    return true;
}

void resetCurrentDirectories() {
    auto& s = state();
    s.dirs.clear();
    s.drive = 'C';
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    if (ec) return;
    std::string here = toWindowsPath(cwd.string());
    if (here.size() < 3) return;
    s.drive = here[0];
    if (here.size() > 3) s.dirs[here[0]] = here;
}

} // namespace sys
