/*
 * Turns host directories into sorted name lists for Windows-style paths. Each folder query
 * converts its path with sys::toHostPath, walks that one directory without descending, filters the
 * entries by type and name, and passes the survivors to a shared sort. The filesystem calls take
 * an error_code, so a folder that cannot be read gives an empty or shorter list instead of an
 * exception. Nothing is kept between calls, so each one reads the disk again.
 */
#include "platform/forms/disk_entries.h"

#include "platform/forms/list_model.h"
#include "platform/runtime/wildcard.h"
#include "platform/system/drives.h"
#include "platform/system/host_names.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace forms {

namespace {

// Stable, so names that listLess ranks as equal keep the order the directory gave them.
void sortNames(std::vector<std::string>& names) { std::stable_sort(names.begin(), names.end(), listLess); }

// The real host folder of a Windows path, links resolved; "" when it cannot be had.
std::string realFolder(const std::string& windowsPath) {
    const std::string host = sys::toHostPath(windowsPath);
    if (host.empty()) return {};
    std::error_code ec;
    const fs::path real = fs::canonical(host, ec);
    return ec ? std::string() : real.string();
}

// Whether `folder` is `inside` itself or one of its parents (host paths without trailing "/").
bool isSameOrParent(const std::string& folder, const std::string& inside) {
    // The root needs its own case because the test below looks for a "/" just past the folder's
    // length; that same test keeps "/home/me" from counting as a parent of "/home/mel".
    if (folder == "/") return true;
    return inside == folder ||
           (inside.size() > folder.size() && inside.compare(0, folder.size(), folder) == 0 &&
            inside[folder.size()] == '/');
}

// The real folders of every step of a Windows path: "C:\", "C:\a", "C:\a\b".
std::vector<std::string> realSteps(const std::string& windowsFolder) {
    std::vector<std::string> steps;
    // Starts just after the colon: "C:\a\b" stops at 2, 4 and 6, and the first stop takes three
    // characters so that the root keeps its backslash.
    for (size_t i = 2; i <= windowsFolder.size(); ++i) {
        if (i == windowsFolder.size() || windowsFolder[i] == '\\') {
            const std::string step = windowsFolder.substr(0, i == 2 ? 3 : i);
            if (std::string real = realFolder(step); !real.empty()) steps.push_back(real);
        }
    }
    return steps;
}

} // namespace

std::vector<std::string> driveEntries() {
    std::vector<std::string> out;
    for (const sys::Drive& d : sys::drives()) {
        std::string entry(1, char(std::tolower(static_cast<unsigned char>(d.letter))));
        entry += ':';
        if (!d.label.empty()) entry += " [" + d.label + "]";
        out.push_back(entry);
    }
    return out;
}

bool driveReady(char letter) { return sys::driveReady(letter); }

std::string existingFolder(const std::string& windowsPath) {
    if (windowsPath.empty()) return {};
    std::string full = sys::absolutePath(windowsPath);
    // A rooted path has at least the three characters of "C:\"; trimming stops at that length too,
    // so "C:\a\" becomes "C:\a" while a root stays whole.
    if (full.size() < 3) return {};
    while (full.size() > 3 && full.back() == '\\') full.pop_back();
    const std::string host = sys::toHostPath(full);
    std::error_code ec;
    if (host.empty() || !fs::is_directory(host, ec)) return {};
    return full;
}

std::vector<std::string> subdirectories(const std::string& windowsFolder) {
    std::vector<std::string> names;
    const std::string host = sys::toHostPath(windowsFolder);
    if (host.empty()) return names;
    std::vector<std::string> steps; // computed only when a link needs checking
    std::error_code ec;
    for (fs::directory_iterator it(host, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::error_code e2;
        // This test follows links, so a link to a folder passes and a dangling one is dropped.
        if (!it->is_directory(e2)) continue;
        if (it->is_symlink(e2)) {
            const fs::path target = fs::canonical(it->path(), e2);
            if (e2) continue;
            if (steps.empty()) steps = realSteps(windowsFolder);
            const std::string t = target.string();
            // Every step is compared because a step may itself be a link: with C:\a at /d/a and
            // C:\a\n leading to /x, a link in /x back to /d/a is no parent of /x, yet it matches
            // the step C:\a.
            if (std::any_of(steps.begin(), steps.end(),
                            [&](const std::string& s) { return isSameOrParent(t, s); }))
                continue;
        }
        names.push_back(sys::textOfHostEntry(name));
    }
    sortNames(names);
    return names;
}

namespace {
bool isExecutable(const fs::directory_entry& entry) {
    std::error_code ec;
    const auto exec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    return (entry.status(ec).permissions() & exec) != fs::perms::none;
}
} // namespace

// The probe reads patterns_, which must therefore stay declared before asksForPrograms_.
FilePatternMatcher::FilePatternMatcher(const std::string& patterns)
    : patterns_(patterns), asksForPrograms_(patterns_.matches("x.exe")) {}

// The callback comes last because it may cost a file status read, which a pattern match or a dot
// in the name makes needless.
bool FilePatternMatcher::shows(const std::string& name, const std::function<bool()>& executable) const {
    if (patterns_.matches(name)) return true;
    return asksForPrograms_ && name.find('.') == std::string::npos && executable();
}

std::vector<std::string> matchingFiles(const std::string& windowsFolder, const std::string& patterns,
                                       const FileFilter& filter) {
    std::vector<std::string> names;
    const FilePatternMatcher matcher(patterns);
    const std::string host = sys::toHostPath(windowsFolder);
    if (host.empty() || (!filter.Normal && !filter.Archive)) return names;
    std::error_code ec;
    for (fs::directory_iterator it(host, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (!it->is_regular_file(e2)) continue;
        const std::string name = sys::textOfHostEntry(it->path().filename().string());
        if (name[0] == '.' && !filter.Hidden) continue;
        // Read-only as the file statements see it: nobody may write the file.
        const auto writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        // One write bit is enough to keep a file: mode 0444 is dropped when ReadOnly is off, 0644
        // is not.
        if (!filter.ReadOnly && (it->status(e2).permissions() & writable) == fs::perms::none) continue;
        if (matcher.shows(name, [&] { return isExecutable(*it); })) names.push_back(name);
    }
    sortNames(names);
    return names;
}

} // namespace forms
