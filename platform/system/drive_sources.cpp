#include "platform/system/drive_sources.h"

#include "platform/system/name_case.h"
#include "platform/system/user_folders.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace sys {
namespace {

// "X:removable=" and a folder of the longest path the host opens, blanks around it allowed.
constexpr std::size_t kLongestEntry = PATH_MAX + 64;

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

std::optional<DriveType> typeFromName(const std::string& name) {
    std::string n = foldCase(trim(name));
    if (n == "fixed") return DriveType::Fixed;
    if (n == "removable") return DriveType::Removable;
    if (n == "cdrom") return DriveType::CdRom;
    if (n == "remote") return DriveType::Remote;
    if (n == "ramdisk") return DriveType::RamDisk;
    return std::nullopt;
}

std::optional<DriveEntry> parseEntry(const std::string& raw) {
    // A folder longer than the host takes a path to be names nothing: such an entry is malformed,
    // and is passed over before its parts are looked at.
    if (raw.size() > kLongestEntry) return std::nullopt;
    std::string line = trim(raw);
    if (line.empty() || line[0] == '#') return std::nullopt;
    size_t eq = line.find('=');
    if (eq == std::string::npos) return std::nullopt;
    std::string key = trim(line.substr(0, eq));
    std::string folder = trim(line.substr(eq + 1));
    if (key.empty() || !std::isalpha(static_cast<unsigned char>(key[0]))) return std::nullopt;
    DriveEntry entry;
    entry.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    std::string rest = key.substr(1);
    if (!rest.empty()) {
        if (rest[0] != ':') return std::nullopt;
        rest = trim(rest.substr(1));
        if (!rest.empty()) {
            entry.type = typeFromName(rest);
            if (!entry.type) return std::nullopt;
        }
    }
    if (folder.empty()) return entry;
    if (folder.rfind("~/", 0) == 0 || folder == "~") {
        folder = hostHomeFolder() + folder.substr(1);
    }
    if (folder[0] != '/') return std::nullopt;
    entry.hostRoot = cleanHostFolder(folder);
    return entry;
}

// Mount points in the mounts table write blanks, tabs, newlines and backslashes as octal escapes.
std::string unescapeMountField(const std::string& field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            std::string oct = field.substr(i + 1, 3);
            if (oct.find_first_not_of("01234567") == std::string::npos) {
                out += static_cast<char>(std::stoi(oct, nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

bool isOpticalFileSystem(const std::string& type) { return type == "iso9660" || type == "udf"; }

} // namespace

std::vector<DriveEntry> parseDriveEntries(const std::string& text) {
    std::vector<DriveEntry> entries;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find_first_of(";\n", start);
        if (end == std::string::npos) end = text.size();
        // One too long to be an entry is passed over without being copied.
        if (end - start <= kLongestEntry)
            if (auto e = parseEntry(text.substr(start, end - start))) entries.push_back(*e);
        start = end + 1;
    }
    return entries;
}

std::vector<Drive> mediaDrivesFromMounts(std::istream& mounts) {
    std::vector<Drive> found;
    std::string line;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint, type;
        if (!(fields >> device >> mountPoint >> type)) continue;
        mountPoint = unescapeMountField(mountPoint);
        bool media = mountPoint.rfind("/media/", 0) == 0 || mountPoint.rfind("/run/media/", 0) == 0;
        if (!media) continue;
        Drive drive;
        drive.hostRoot = cleanHostFolder(mountPoint);
        drive.type = isOpticalFileSystem(type) ? DriveType::CdRom : DriveType::Removable;
        drive.label = fs::path(drive.hostRoot).filename().string();
        found.push_back(drive);
    }
    return found;
}

std::string cleanHostFolder(const std::string& folder) {
    // Folded in one pass over the text (no part becomes a path of its own), so that a folder of
    // many parts costs no more than its length.
    if (folder.empty()) return "/";
    const bool absolute = folder[0] == '/';
    std::string clean = absolute ? "/" : "";
    std::vector<std::size_t> before; // the length before each part a ".." may take back
    for (std::size_t at = 0; at <= folder.size();) {
        std::size_t end = folder.find('/', at);
        if (end == std::string::npos) end = folder.size();
        const std::string_view part(folder.data() + at, end - at);
        at = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == ".." && !before.empty()) {
            clean.resize(before.back());
            before.pop_back();
            continue;
        }
        if (part == ".." && absolute) continue; // nothing lies above the root
        if (part != "..") before.push_back(clean.size());
        if (!clean.empty() && clean.back() != '/') clean += '/';
        clean.append(part);
    }
    return clean.empty() ? "." : clean;
}

} // namespace sys
