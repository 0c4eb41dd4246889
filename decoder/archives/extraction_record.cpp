#include "decoder/archives/extraction_record.h"

#include "decoder/archives/file_crc.h"

#include "platform/system/run_records.h"
#include "platform/system/user_folders.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace decoder {

namespace {

// A path on one line: control bytes, the percent sign and DEL as %XX.
std::string escaped(const std::string& path) {
    std::string out;
    for (const unsigned char c : path) {
        if (c < 0x20 || c == '%' || c == 0x7f) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
    return out;
}

std::string unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += char(std::strtoul(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

std::string readAll(int fd) {
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) return text;
        text.append(buffer, std::size_t(got));
    }
}

struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
};

struct SetAside {
    std::string aside;
    Identity user;
};

struct Copy {
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    std::optional<Identity> file; // known once it was written
    bool temporary = false;       // to go when its window closes
};

// Whether the file at `host` is still the archive's copy the record names: the file written
// (when the record got that far), a plain file of the entry's size and CRC-32.
bool stillTheCopy(const std::string& host, const Copy& copy) {
    struct stat st {};
    if (::lstat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (copy.file && (st.st_dev != copy.file->device || st.st_ino != copy.file->inode)) return false;
    if (std::uint64_t(st.st_size) != copy.size) return false;
    const std::optional<std::uint32_t> crc = fileCrc32(host);
    return crc && *crc == copy.crc;
}

// Undoes what one ended run recorded; the user's files that must wait are added to `waiting`.
void settleRecord(const std::string& text, std::vector<std::string>& waiting) {
    std::map<std::string, SetAside> asides;
    std::map<std::string, Copy> copies;
    std::vector<std::string> folders;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> f = fieldsOf(line);
        if (f.size() < 2) continue; // a line the kill cut short
        const std::string host = unescaped(f[1]);
        if (f[0] == "A" && f.size() == 5)
            asides[host] = {unescaped(f[2]),
                            {dev_t(std::strtoull(f[3].c_str(), nullptr, 10)),
                             ino_t(std::strtoull(f[4].c_str(), nullptr, 10))}};
        else if (f[0] == "E" && f.size() == 4)
            copies[host] = {std::strtoull(f[2].c_str(), nullptr, 10),
                            std::uint32_t(std::strtoul(f[3].c_str(), nullptr, 10)), std::nullopt};
        else if (f[0] == "W" && f.size() == 4 && copies.count(host))
            copies[host].file = Identity{dev_t(std::strtoull(f[2].c_str(), nullptr, 10)),
                                         ino_t(std::strtoull(f[3].c_str(), nullptr, 10))};
        else if (f[0] == "T" && copies.count(host))
            copies[host].temporary = true;
        else if (f[0] == "D")
            folders.push_back(host);
        else if (f[0] == "X")
            copies.erase(host);
    }
    for (const auto& [place, aside] : asides) {
        struct stat st {};
        // Only the very file that was set aside: one put there since is someone else's.
        if (::lstat(aside.aside.c_str(), &st) != 0 || st.st_dev != aside.user.device ||
            st.st_ino != aside.user.inode)
            continue;
        if (const auto copy = copies.find(place); copy != copies.end() && stillTheCopy(place, copy->second))
            (void)::unlink(place.c_str());
        if (::renameat2(AT_FDCWD, aside.aside.c_str(), AT_FDCWD, place.c_str(), RENAME_NOREPLACE) != 0)
            waiting.push_back(aside.aside);
    }
    for (const auto& [host, copy] : copies)
        if (copy.temporary && !asides.count(host) && stillTheCopy(host, copy)) (void)::unlink(host.c_str());
    // Deepest first: a folder's made subfolders go before it.
    std::sort(folders.begin(), folders.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const std::string& folder : folders) (void)::rmdir(folder.c_str());
}

} // namespace

std::string extractionRecordFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    const std::string base = state && *state == '/' ? state : sys::hostHomeFolder() + "/.local/state";
    return base + "/torvane/extractions";
}

ExtractionRecord::~ExtractionRecord() {
    if (fd_ >= 0) ::close(fd_);
}

void ExtractionRecord::keepIn(const std::string& hostFolder) {
    folder_ = hostFolder;
    if (folder_.empty()) return;
    for (std::size_t slash = folder_.find('/', 1);; slash = folder_.find('/', slash + 1)) {
        (void)::mkdir(folder_.substr(0, slash).c_str(), 0700);
        if (slash == std::string::npos) break;
    }
}

bool ExtractionRecord::ready() {
    if (fd_ >= 0) return true;
    if (folder_.empty() || failed_) return false;
    failed_ = true; // one try a run
    // Made locked (see sys::createLockedRecord): a record is settled only once its run has ended.
    const std::string stem = folder_ + "/run-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        const std::string path = stem + std::to_string(std::rand()) + ".rec";
        const int fd = sys::createLockedRecord(path);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return false;
        // Lines are only ever added.
        if (::fcntl(fd, F_SETFL, O_APPEND) != 0) {
            ::unlink(path.c_str());
            ::close(fd);
            return false;
        }
        fd_ = fd;
        path_ = path;
    }
    failed_ = fd_ < 0;
    return fd_ >= 0;
}

void ExtractionRecord::write(const std::string& line) {
    if (!ready()) return;
    const std::string whole = line + "\n";
    (void)!::write(fd_, whole.data(), whole.size());
}

void ExtractionRecord::settingAside(const std::string& place, const std::string& aside, dev_t device,
                                    ino_t inode) {
    write("A\t" + escaped(place) + "\t" + escaped(aside) + "\t" + std::to_string(device) + "\t" +
          std::to_string(inode));
}

void ExtractionRecord::extracting(const std::string& host, std::uint64_t size, std::uint32_t crc) {
    write("E\t" + escaped(host) + "\t" + std::to_string(size) + "\t" + std::to_string(crc));
}

void ExtractionRecord::written(const std::string& host, dev_t device, ino_t inode) {
    if (fd_ < 0) return; // nothing was recorded as being extracted
    write("W\t" + escaped(host) + "\t" + std::to_string(device) + "\t" + std::to_string(inode));
}

void ExtractionRecord::temporary(const std::string& host) {
    if (fd_ >= 0) write("T\t" + escaped(host));
}

void ExtractionRecord::madeFolder(const std::string& host) {
    if (fd_ >= 0) write("D\t" + escaped(host));
}

void ExtractionRecord::forget(const std::string& host) {
    if (fd_ >= 0) write("X\t" + escaped(host));
}

void ExtractionRecord::remove() {
    if (fd_ < 0) return;
    ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
    path_.clear();
    failed_ = false;
}

std::vector<std::string> settleEndedRuns(const std::string& hostFolder) {
    std::vector<std::string> waiting;
    DIR* dir = ::opendir(hostFolder.c_str());
    if (!dir) return waiting;
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name.starts_with("run-") && name.ends_with(".rec")) names.push_back(name);
        // A record an earlier version was killed while making (in this folder of the program's
        // own, which holds nothing else): it goes once no run holds it.
        if (name.starts_with(".making-")) {
            const std::string path = hostFolder + "/" + name;
            if (const int fd = sys::lockEndedRecord(path); fd >= 0) {
                ::unlink(path.c_str());
                ::close(fd);
            }
        }
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string path = hostFolder + "/" + name;
        // A run holding its lock still works with what it recorded.
        const int fd = sys::lockEndedRecord(path);
        if (fd < 0) continue;
        settleRecord(readAll(fd), waiting);
        ::unlink(path.c_str());
        ::close(fd);
    }
    return waiting;
}

} // namespace decoder
