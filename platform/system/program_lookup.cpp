/*
 * Turns a Windows program name into the host path of something runnable. Both public searches go
 * through one lookup, which differs only in whether the suite's built executables may stand in. A
 * name with a path is tried on its drive; a bare name goes through a fixed list of folders, and
 * the first hit wins. The side test works on the folder of a host path already found.
 */
#include "platform/system/program_lookup.h"

#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/name_case.h"
#include "platform/system/suite_programs.h"
#include "platform/system/windows_info.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace sys {
namespace {

bool runnable(const std::string& hostPath) {
    std::error_code ec;
    // The regular-file test is needed because a directory can pass the X_OK check too.
    return !hostPath.empty() && fs::is_regular_file(hostPath, ec) && ::access(hostPath.c_str(), X_OK) == 0;
}

bool hasExtension(const std::string& name) {
    size_t dot = name.rfind('.');
    // A leading dot alone is no extension: ".profile" has none.
    return dot != std::string::npos && dot > 0;
}

std::string withoutExe(const std::string& name) {
    std::string folded = foldCase(name);
    // The length test leaves a name that is just ".exe" whole; "EDIT.EXE" becomes "EDIT".
    if (folded.size() > 4 && folded.compare(folded.size() - 4, 4, ".exe") == 0)
        return name.substr(0, name.size() - 4);
    return name;
}

// The Windows path itself, then with ".exe" when its name has no extension.
std::string findOnDrive(const std::string& windowsPath) {
    std::string host = toHostPath(windowsPath);
    if (runnable(host)) return host;
    // Looking at the last part alone keeps a dot in a folder's name from counting: "C:\a.b\edit"
    // is still tried as "edit.exe".
    std::string name = windowsPath.substr(windowsPath.find_last_of("\\/:") + 1);
    if (!hasExtension(name)) {
        host = toHostPath(windowsPath + ".exe");
        if (runnable(host)) return host;
    }
    return {};
}

std::string findBuiltSuiteProgram(const std::string& name) {
    // The folded name is both searched for in the list and used as the file name, so list entries
    // and executables must be spelled in folded case, without ".exe".
    std::string bare = foldCase(withoutExe(name));
    const auto& names = suiteProgramNames();
    if (std::find(names.begin(), names.end(), bare) == names.end()) return {};
    std::string folder = ownExecutableFolder();
    if (folder.empty() || !runnable(folder + "/" + bare)) return {};
    return folder + "/" + bare;
}

} // namespace

std::string findOnHostPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string folders = path;
    size_t start = 0;
    // With "<=" an empty last entry still gets its turn; empty entries are then skipped, not read
    // as the current directory.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string folder = folders.substr(start, end - start);
        if (!folder.empty() && runnable(folder + "/" + name)) return folder + "/" + name;
        start = end + 1;
    }
    return {};
}

namespace {

std::string lookUp(const std::string& program, bool builtFallback) {
    if (program.empty()) return {};
    bool bare = program.find_first_of("\\/:") == std::string::npos;
    // For a bare name npos + 1 wraps to 0, so the whole text is taken.
    std::string name = program.substr(program.find_last_of("\\/:") + 1);
    // A name with a path does not fall through to the folders or the host's PATH.
    if (!bare) {
        std::string found = findOnDrive(program);
        return found.empty() && builtFallback ? findBuiltSuiteProgram(name) : found;
    }
    // The suite's home and the Windows directory come before the current directory, so a file
    // lying in whatever folder the user browses cannot stand in for a program of the system.
    for (const std::string& folder : {suiteHomeDir(), GetWindowsDirectoryA(), CurDir()}) {
        std::string found = findOnDrive(folder + (folder.back() == '\\' ? "" : "\\") + program);
        if (!found.empty()) return found;
    }
    std::string found = builtFallback ? findBuiltSuiteProgram(name) : std::string();
    if (!found.empty()) return found;
    return findOnHostPath(withoutExe(name));
}

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    // Compares the files themselves, not the spelling, so a linked path matches; an error counts
    // as different.
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}

} // namespace

std::string findProgram(const std::string& program) { return lookUp(program, true); }

std::string findInstalledProgram(const std::string& program) { return lookUp(program, false); }

bool isSuiteSideProgram(const std::string& hostProgram) {
    const fs::path folder = fs::path(hostProgram).parent_path();
    // In the suite's home the folder alone decides; beside the running executable the name must
    // also be on the suite's list. A host path without a folder matches neither.
    if (sameFile(folder.string(), toHostPath(suiteHomeDir()))) return true;
    const std::string name = foldCase(withoutExe(fs::path(hostProgram).filename().string()));
    const auto& names = suiteProgramNames();
    return std::find(names.begin(), names.end(), name) != names.end() &&
           sameFile(folder.string(), ownExecutableFolder());
}

} // namespace sys
