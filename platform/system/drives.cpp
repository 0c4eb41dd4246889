/*
 * Builds the table of virtual drives from defaults, configuration entries and mounted media, and
 * translates paths between the Windows form and host folders. Lookups go through drives(), which
 * fills the table on first use. A Windows path is first made absolute by text alone, using the
 * drive's current directory, and is then walked one host folder at a time so that names differing
 * in case can still be found. The way back picks the drive whose root encloses the host path most
 * closely. Pointers and references into the table are valid until the next reloadDrives().
 */
#include "platform/system/drives.h"

#include "platform/system/atomic_file.h"
#include "platform/system/current_dir.h"
#include "platform/system/drive_sources.h"
#include "platform/system/host_names.h"
#include "platform/system/name_case.h"
#include "platform/system/suite_drive.h"
#include "platform/system/user_folders.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace sys {
namespace {

struct Table {
    bool loaded = false;
    std::vector<Drive> drives; // sorted by letter
};

Table& table() {
    static Table t;
    return t;
}

// A variable that is set but empty counts as unset, so the fallback applies to both.
std::string envOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

std::string homeFolder() { return hostHomeFolder(); }

std::string defaultSuiteDrive() {
    return envOr("XDG_DATA_HOME", homeFolder() + "/.local/share") + "/torvane/c";
}

std::string drivesFilePath() {
    return envOr("XDG_CONFIG_HOME", homeFolder() + "/.config") + "/torvane/drives";
}

// Entries are applied in the order given, so a later one overrides an earlier one for the same
// letter. An entry without a folder removes the letter and also records it in `removed`, which
// keeps mounted media from being given that letter later.
void apply(std::vector<Drive>& list, std::vector<char>& removed, const DriveEntry& entry) {
    auto it =
        std::find_if(list.begin(), list.end(), [&](const Drive& d) { return d.letter == entry.letter; });
    if (!entry.hostRoot) {
        // The suite's own drive can be moved but not taken away: the programs live on it.
        if (entry.letter == 'C') return;
        if (it != list.end()) list.erase(it);
        removed.push_back(entry.letter);
        return;
    }
    // push_back may move the list's storage, so the iterator is taken anew before it is used
    // below.
    if (it == list.end()) {
        list.push_back(Drive{entry.letter, *entry.hostRoot, DriveType::Fixed, {}});
        it = list.end() - 1;
    }
    it->hostRoot = *entry.hostRoot;
    // An entry that names no type keeps the one already there: "D:cdrom=/a" followed by "D=/b"
    // leaves D: a CdRom drive at /b.
    if (entry.type) it->type = *entry.type;
}

bool taken(const std::vector<Drive>& list, const std::vector<char>& removed, char letter) {
    return std::find(removed.begin(), removed.end(), letter) != removed.end() ||
           std::any_of(list.begin(), list.end(), [&](const Drive& d) { return d.letter == letter; });
}

// The order of the steps sets the precedence: built-in C: and Z:, then the drives file, then
// TORVANE_DRIVES, then TORVANE_DRIVE_C. Media come last because they may take only letters that
// all of these left free.
std::vector<Drive> buildTable() {
    std::vector<Drive> list;
    std::vector<char> removed;
    list.push_back(Drive{'C', cleanHostFolder(defaultSuiteDrive()), DriveType::Fixed, {}});
    list.push_back(Drive{'Z', "/", DriveType::Fixed, {}});
    for (const auto& entry : parseDriveEntries(readHostFile(drivesFilePath()))) apply(list, removed, entry);
    for (const auto& entry : parseDriveEntries(envOr("TORVANE_DRIVES", ""))) apply(list, removed, entry);
    std::string suiteDrive = envOr("TORVANE_DRIVE_C", "");
    if (!suiteDrive.empty())
        apply(list, removed, DriveEntry{'C', cleanHostFolder(fs::absolute(suiteDrive).string()), {}});

    std::ifstream mounts("/proc/self/mounts");
    // Media get letters from D to Y. With D: mapped and E: removed by an entry, the first medium
    // becomes F:. The letter need not be advanced after use, since the pushed drive makes it taken
    // for the next round.
    char next = 'D';
    for (Drive media : mediaDrivesFromMounts(mounts)) {
        // A medium whose folder an entry already maps keeps that entry's letter and gets no second
        // one.
        bool known = std::any_of(list.begin(), list.end(),
                                 [&](const Drive& d) { return d.hostRoot == media.hostRoot; });
        if (known) continue;
        while (next < 'Z' && taken(list, removed, next)) ++next;
        // Once Y is used up, the remaining media stay without a letter.
        if (next >= 'Z') break;
        media.letter = next;
        list.push_back(media);
    }
    // Besides giving a stable listing, the order decides ties in toWindowsPath: of two drives with
    // the same root, the lower letter wins.
    std::sort(list.begin(), list.end(), [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
    return list;
}

void ensureLoaded() {
    if (!table().loaded) reloadDrives();
}

// Empty parts are dropped, so leading, trailing and doubled backslashes make no difference:
// "\a\\b\" gives a and b.
std::vector<std::string> splitComponents(const std::string& rest) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : rest) {
        if (c == '\\') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// A ".." with nothing left to take back is ignored, so a path cannot climb above its drive's root:
// parts a with "..", "..", "b" folded in leave just b.
void fold(std::vector<std::string>& out, const std::vector<std::string>& parts) {
    for (const auto& p : parts) {
        if (p == ".") continue;
        if (p == "..") {
            if (!out.empty()) out.pop_back();
            continue;
        }
        out.push_back(p);
    }
}

std::string join(const std::vector<std::string>& parts, size_t from, size_t to, char sep) {
    std::string s;
    for (size_t i = from; i < to; ++i) {
        if (i > from) s += sep;
        s += parts[i];
    }
    return s;
}

std::string child(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The status is that of the link itself, so a link whose target is missing still counts as an
// existing entry.
bool exists(const std::string& hostPath) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(hostPath, ec));
}

// Finds the entry of `folder` that stands for parts[i..k) and returns k, writing the host name
// to `name`. A host name holding backslashes matches several parts at once, so it is tried
// before the single part. Exact names first, then names that differ only in case.
size_t matchEntry(const std::string& folder, const std::vector<std::string>& parts, size_t i,
                  std::string& name) {
    if (exists(child(folder, parts[i]))) {
        name = parts[i];
        return i + 1;
    }
    // Longest run first: for parts a, b, c the names "a\b\c" and then "a\b" are tried.
    for (size_t k = parts.size(); k > i + 1; --k) {
        std::string joined = join(parts, i, k, '\\');
        if (exists(child(folder, joined))) {
            name = joined;
            return k;
        }
    }
    // A folder that cannot be opened yields an empty listing here, and the name then falls through
    // to the spelling it was given.
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    size_t best = 0;
    std::vector<std::string> folded;
    // folded[n - 1] is the case-folded name made of the first n parts from i on.
    for (size_t k = i; k < parts.size(); ++k) folded.push_back(foldCase(join(parts, i, k + 1, '\\')));
    for (; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        std::string f = foldCase(entry);
        // Only a match of more parts than the best so far is looked for. After an entry "A\B" has
        // matched two parts, just a name of three or more can replace it; among names of equal
        // length the first one listed stays.
        for (size_t n = folded.size(); n > best; --n) {
            if (f == folded[n - 1]) {
                best = n;
                name = entry;
                break;
            }
        }
    }
    if (best > 0) return i + best;
    name = parts[i];
    return i + 1;
}

} // namespace

void reloadDrives() {
    table().drives = buildTable();
    // This must be set before findDrive below, which comes back through ensureLoaded and would
    // otherwise start another reload without end.
    table().loaded = true;
    if (const Drive* c = findDrive('C')) prepareSuiteDrive(c->hostRoot);
    resetCurrentDirectories();
}

const std::vector<Drive>& drives() {
    ensureLoaded();
    return table().drives;
}

const Drive* findDrive(char letter) {
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (const auto& d : drives())
        if (d.letter == letter) return &d;
    return nullptr;
}

bool driveReady(char letter) {
    const Drive* d = findDrive(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
    if (!d) return false;
    std::error_code ec;
    // Listing a folder takes read permission and entering it takes search permission, so both are
    // asked for.
    return fs::is_directory(d->hostRoot, ec) && ::access(d->hostRoot.c_str(), R_OK | X_OK) == 0;
}

DriveType GetDriveTypeA(const std::string& root) {
    if (root.empty()) return DriveType::Unknown;
    const Drive* drive = findDrive(root[0]);
    return drive ? drive->type : DriveType::NoRootDir;
}

// Works on the text alone and never looks at the disk. With C:\a current on C:, "c:x" becomes
// "C:\a\x", "c:\x" stays "C:\x" and "c:..\..\b" becomes "C:\b".
std::string absolutePath(const std::string& windowsPath) {
    std::string path = windowsPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    char letter;
    std::string rest;
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
        rest = path.substr(2);
    } else {
        letter = currentDrive();
        rest = path;
    }
    std::vector<std::string> parts;
    // Only a rest without a leading backslash starts from the drive's current directory; substr(2)
    // cuts the "X:" from it.
    if (rest.empty() || rest[0] != '\\')
        fold(parts, splitComponents(CurDir(std::string(1, letter)).substr(2)));
    fold(parts, splitComponents(rest));
    return std::string(1, letter) + ":\\" + join(parts, 0, parts.size(), '\\');
}

std::string toHostPath(const std::string& windowsPath) {
    // The names are matched as the host's bytes, each one turned into them after the path is cut
    // at its separators (a name's own backslash is no separator).
    const std::string full = absolutePath(windowsPath);
    const Drive* drive = findDrive(full[0]);
    if (!drive) return {};
    std::vector<std::string> parts = splitComponents(full.substr(3));
    for (std::string& part : parts) part = hostNameOfText(part);
    std::string host = drive->hostRoot;
    // matchEntry consumes at least one part, so the walk ends. Each name is looked up in the host
    // folder found so far, and below a missing folder the remaining parts keep their given
    // spelling.
    for (size_t i = 0; i < parts.size();) {
        std::string name;
        i = matchEntry(host, parts, i, name);
        host = child(host, name);
    }
    return host;
}

std::string entryHostPath(const std::string& windowsFolder, const std::string& name) {
    const std::string hostName = hostNameOfText(name);
    // A host name holds no slash; a text that would give one names no entry of its own.
    if (hostName.empty() || hostName == "." || hostName == ".." || hostName.find('/') != std::string::npos)
        return {};
    const std::string folder = toHostPath(windowsFolder);
    return folder.empty() ? std::string() : child(folder, hostName);
}

std::string toWindowsPath(const std::string& hostPath) {
    std::error_code ec;
    auto bestMatch = [&](const std::string& path, bool canonicalRoots, const Drive*& best,
                         std::string& rest) {
        // The length counts only once `best` is set, so the first enclosing root is accepted
        // whatever its size.
        size_t bestLength = 0;
        for (const auto& d : drives()) {
            std::string root = d.hostRoot;
            if (canonicalRoots) {
                fs::path c = fs::weakly_canonical(root, ec);
                if (ec) continue;
                root = cleanHostFolder(c.string());
            }
            // The added slash keeps "/media/ab" from passing as inside "/media/a".
            bool inside = root == "/" || path == root || path.rfind(root + "/", 0) == 0;
            if (!inside || (best && root.size() <= bestLength)) continue;
            best = &d;
            bestLength = root.size();
            // The min covers a path equal to the root, where no slash follows and the rest is
            // empty.
            rest = root == "/" ? path.substr(1) : path.substr(std::min(path.size(), root.size() + 1));
        }
    };
    std::string lexical = cleanHostFolder(fs::absolute(hostPath, ec).string());
    const Drive* best = nullptr;
    std::string rest;
    bestMatch(lexical, false, best, rest);
    // When the text alone leads to no drive or just to one at "/", links are resolved on both
    // sides, as the path may reach a mapped folder through a link. The result replaces the first
    // only if it names a root more specific than "/".
    if (!best || best->hostRoot == "/") {
        fs::path canonical = fs::weakly_canonical(lexical, ec);
        if (!ec) {
            const Drive* other = nullptr;
            std::string otherRest;
            bestMatch(cleanHostFolder(canonical.string()), true, other, otherRest);
            if (other && other->hostRoot != "/") {
                best = other;
                rest = otherRest;
            }
        }
    }
    if (!best) return {};
    std::string windowsRest;
    // Each host name is converted separately, so that the separators written here stay apart from
    // whatever the names hold.
    for (std::size_t from = 0; from <= rest.size() && !rest.empty();) {
        std::size_t slash = rest.find('/', from);
        if (slash == std::string::npos) slash = rest.size();
        if (from > 0) windowsRest += '\\';
        windowsRest += textOfHostEntry(std::string_view(rest).substr(from, slash - from));
        from = slash + 1;
    }
    return std::string(1, best->letter) + ":\\" + windowsRest;
}

} // namespace sys
