#include "platform/codec/decode_encode_library.h"

#include "platform/codec/codec.h"
#include "platform/codec/file_names.h"
#include "platform/system/drives.h"
#include "platform/system/host_names.h"
#include "platform/system/name_case.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace codec {

namespace {

// Names kept from the last GetNumFilesToDecode.
std::mutex keptMutex;
std::vector<std::string> keptNames;
std::vector<DecodedNote> lastReport;

// The path's folder up to and including its last backslash; empty without one.
std::string folderPrefix(const std::string& windowsPath) {
    std::string::size_type slash = windowsPath.rfind('\\');
    return slash == std::string::npos ? std::string() : windowsPath.substr(0, slash + 1);
}

bool windowsPathExists(const std::string& windowsPath) {
    std::string host = sys::toHostPath(windowsPath);
    struct stat st {};
    return !host.empty() && lstat(host.c_str(), &st) == 0;
}

std::vector<std::string> splitNames(const std::string& names) {
    std::vector<std::string> list;
    if (names.empty()) return list;
    std::string::size_type start = 0;
    for (;;) {
        std::string::size_type semicolon = names.find(';', start);
        list.push_back(names.substr(start, semicolon - start));
        if (semicolon == std::string::npos) break;
        start = semicolon + 1;
    }
    return list;
}

// Keeps the names of the files found for GetEncodedFile; their count (GetNumFilesToDecode gives
// it cut to 16 bits, a caller that names them all needs the whole).
std::size_t keepFoundNames(const std::string& path, const std::vector<FoundFile>& found) {
    std::vector<std::string> names;
    const std::string prefix = folderPrefix(path);
    for (const FoundFile& file : found) names.push_back(prefix + file.name);
    std::lock_guard<std::mutex> lock(keptMutex);
    keptNames = std::move(names);
    return keptNames.size();
}

void clearReport() {
    std::lock_guard<std::mutex> lock(keptMutex);
    lastReport.clear();
}

void keepReport(const std::vector<OutputReport>& report) {
    std::vector<DecodedNote> notes;
    for (const OutputReport& r : report)
        notes.push_back({r.hostPath.substr(r.hostPath.rfind('/') + 1), r.state});
    std::lock_guard<std::mutex> lock(keptMutex);
    lastReport = std::move(notes);
}

// The entries of one host folder, read once, by their names folded as Windows compares them.
class FolderEntries {
public:
    explicit FolderEntries(std::string hostFolder) : hostFolder_(std::move(hostFolder)) {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(hostFolder_, ec), end; !ec && it != end;
             it.increment(ec)) {
            const std::string entry = it->path().filename().string();
            byFolded_.emplace(sys::foldCase(entry), entry);
        }
    }
    const std::string& hostFolder() const { return hostFolder_; }
    // The host path of a bare name as toHostPath finds it: the entry of that exact name, else one
    // that differs only in case, else the name as it stands.
    std::string hostPathOf(const std::string& bareName) const {
        const std::string host = sys::hostNameOfText(bareName);
        const std::string exact = hostFolder_ + "/" + host;
        struct stat st {};
        if (lstat(exact.c_str(), &st) == 0) return exact;
        const auto entry = byFolded_.find(sys::foldCase(host));
        return hostFolder_ + "/" + (entry != byFolded_.end() ? entry->second : host);
    }
    bool holdsFolded(const std::string& folded) const { return byFolded_.count(folded) > 0; }

private:
    std::string hostFolder_;
    std::unordered_map<std::string, std::string> byFolded_;
};

// The host path of each output: the name listed at its index, or its own name in the path's
// folder. That folder is read once, not once for every output: a mail of thousands of
// attachments names thousands of files.
OutputPathFor outputPathsFor(const std::string& path, const std::string& names) {
    const std::string prefix = folderPrefix(path);
    std::shared_ptr<FolderEntries> folder;
    if (!prefix.empty()) {
        const std::string hostFolder = sys::toHostPath(prefix.substr(0, prefix.size() - 1));
        if (!hostFolder.empty()) folder = std::make_shared<FolderEntries>(hostFolder);
    }
    return [listed = splitNames(names), prefix, folder](std::size_t index, const std::string& ownName) {
        const std::string& name = index < listed.size() && !listed[index].empty() ? listed[index] : ownName;
        // A bare name lands in the path's folder, so a ";" in that folder cannot split the list.
        if (name.find('\\') != std::string::npos) return sys::toHostPath(name);
        return folder ? folder->hostPathOf(name) : sys::toHostPath(prefix + name);
    };
}

// The characters GetUniqueFileName replaces after the last backslash.
void replaceRefusedCharacters(std::string& buffer, std::string::size_type slash) {
    for (std::size_t i = slash + 1; i < buffer.size(); ++i) {
        switch (buffer[i]) {
        case '/':
        case ':':
        case '*':
        case '<':
        case '>':
        case '|':
        case '"':
        case ';': buffer[i] = '_'; break;
        default: break;
        }
    }
}

// A path as nextNumberedName numbers it: what stands before the number, the number (none when
// there is none, or it is too long to count), and what follows it.
struct NumberedName {
    std::string head;
    std::optional<std::uint64_t> number;
    std::string tail;
};
NumberedName numberedName(const std::string& path) {
    std::string::size_type start = path.rfind('\\');
    start = start == std::string::npos ? 0 : start + 1;
    const std::string::size_type dot = path.rfind('.');
    const std::string::size_type stemEnd = dot != std::string::npos && dot > start ? dot : path.size();
    std::string::size_type digits = stemEnd;
    while (digits > start && path[digits - 1] >= '0' && path[digits - 1] <= '9') --digits;
    NumberedName numbered{path.substr(0, digits), std::nullopt, path.substr(stemEnd)};
    // (A number with leading zeros is not the one nextNumberedName counts to.)
    const std::string number = path.substr(digits, stemEnd - digits);
    if (!number.empty() && number.size() <= 18 && (number.size() == 1 || number[0] != '0'))
        numbered.number = std::stoull(number);
    else if (!number.empty())
        numbered.head = path.substr(0, stemEnd); // counted as nextNumberedName counts it, not jumped
    return numbered;
}

} // namespace

std::int16_t GetNumFilesToDecode(const std::string& path) {
    const std::string host = sys::toHostPath(path);
    const std::size_t count =
        keepFoundNames(path, host.empty() ? std::vector<FoundFile>() : findEncodedFiles(host));
    return std::int16_t(std::min<std::size_t>(count, INT16_MAX));
}

int GetEncodedFile(std::string& buffer, int index) {
    std::lock_guard<std::mutex> lock(keptMutex);
    if (index < 0 || std::size_t(index) >= keptNames.size()) return 0;
    buffer = keptNames[std::size_t(index)];
    return 1;
}

int GetUniqueFileName(std::string& buffer) {
    std::string::size_type slash = buffer.rfind('\\');
    if (slash == std::string::npos)
        buffer = "doc1.doc";
    else
        replaceRefusedCharacters(buffer, slash);
    for (int tries = 0; tries < 100000 && windowsPathExists(buffer); ++tries)
        buffer = nextNumberedName(buffer, '\\');
    return 1;
}

void GetUniqueFileNames(std::vector<std::string>& buffers) {
    // Each folder is read once; the names given so far count as taken. A name met again goes on
    // numbering from the last one it gave, so n files of one name take n steps, not n * n.
    std::unordered_map<std::string, std::shared_ptr<FolderEntries>> folders;
    std::unordered_set<std::string> given;                     // folded host paths
    std::unordered_map<std::string, std::string> lastGiven;    // folded name asked for -> last one given
    std::unordered_map<std::string, std::uint64_t> familyNext; // folded stem and extension -> number to try
    for (std::string& buffer : buffers) {
        const std::string::size_type slash = buffer.rfind('\\');
        if (slash == std::string::npos) {
            // A name without a folder: the current directory's, as GetUniqueFileName takes it.
            GetUniqueFileName(buffer);
            std::string name = buffer;
            for (int tries = 0; tries < 100000 && given.count("?" + sys::foldCase(name)); ++tries) {
                name = nextNumberedName(name, '\\');
                GetUniqueFileName(name);
            }
            given.insert("?" + sys::foldCase(name));
            buffer = name;
            continue;
        }
        replaceRefusedCharacters(buffer, slash);
        const std::string prefix = buffer.substr(0, slash);
        std::shared_ptr<FolderEntries>& folder = folders[prefix];
        if (!folder) folder = std::make_shared<FolderEntries>(sys::toHostPath(prefix));
        const auto folded = [&](const std::string& path) {
            return folder->hostFolder() + "/" +
                   sys::foldCase(sys::hostNameOfText(path.substr(path.rfind('\\') + 1)));
        };
        const auto taken = [&](const std::string& path) {
            const std::string key = folded(path);
            return given.count(key) > 0 || folder->holdsFolded(key.substr(folder->hostFolder().size() + 1));
        };
        const std::string asked = folded(buffer);
        std::string name = buffer;
        if (const auto last = lastGiven.find(asked); last != lastGiven.end()) name = last->second;
        // Names of one family ("f7.bin", "f8.bin": one stem and extension, numbers apart) go on
        // from the highest number the family was counted to: every number below it was found
        // taken, so n such names take n steps, not n * n.
        if (taken(name)) {
            const NumberedName numbered = numberedName(name);
            const std::string family = folded(numbered.head + numbered.tail);
            if (const auto next = familyNext.find(family);
                next != familyNext.end() && numbered.number && next->second > *numbered.number)
                name = numbered.head + std::to_string(next->second) + numbered.tail;
            for (int tries = 0; tries < 100000 && taken(name); ++tries) name = nextNumberedName(name, '\\');
            if (const NumberedName reached = numberedName(name); reached.number)
                familyNext[family] = std::max(familyNext[family], *reached.number + 1);
        }
        given.insert(folded(name));
        lastGiven[asked] = name;
        buffer = name;
    }
}

int DecodeFile(const std::string& path, const std::string& names, int /*mode*/) {
    clearReport();
    const std::string host = sys::toHostPath(path);
    if (host.empty()) return 0;
    std::vector<OutputReport> report;
    const int result = int(decodeFile(host, outputPathsFor(path, names), &report));
    keepReport(report);
    return result;
}

int DecodeFileNamedAfterCount(const std::string& path, const NamesAfterCount& names) {
    clearReport();
    const std::string host = sys::toHostPath(path);
    if (host.empty()) {
        names(int(keepFoundNames(path, {})));
        return 0;
    }
    std::vector<OutputReport> report;
    const int result = int(decodeFileNamedAfterScan(
        host,
        [&](const std::vector<FoundFile>& found) {
            // Every file is named, however many: one past a 16-bit count would keep its own name
            // and overwrite another of that name.
            const std::optional<std::string> named =
                names(int(std::min<std::size_t>(keepFoundNames(path, found), INT32_MAX)));
            return named ? outputPathsFor(path, *named) : OutputPathFor();
        },
        &report));
    keepReport(report);
    return result;
}

std::vector<DecodedNote> LastDecodeReport() {
    std::lock_guard<std::mutex> lock(keptMutex);
    return lastReport;
}

int EncodeFile(const std::string& input, const std::string& output, int kind, int append) {
    if (kind < 1 || kind > 4) return 0;
    std::string hostInput = sys::toHostPath(input);
    std::string hostOutput = sys::toHostPath(output);
    if (hostInput.empty() || hostOutput.empty()) return 0;
    const std::string name = input.substr(input.rfind('\\') + 1);
    return encodeFile(hostInput, hostOutput, Encoding(kind), append != 0, name) ? 1 : 0;
}

} // namespace codec
