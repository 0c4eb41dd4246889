#include "platform/codec/decode_encode_library.h"

#include "platform/codec/codec.h"
#include "platform/codec/file_names.h"
#include "platform/system/drives.h"

#include <functional>
#include <mutex>
#include <sys/stat.h>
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

// Keeps the names of the files found for GetEncodedFile; their count as GetNumFilesToDecode gives it.
std::int16_t keepFoundNames(const std::string& path, const std::vector<FoundFile>& found) {
    std::vector<std::string> names;
    const std::string prefix = folderPrefix(path);
    for (const FoundFile& file : found) names.push_back(prefix + file.name);
    std::lock_guard<std::mutex> lock(keptMutex);
    keptNames = std::move(names);
    return std::int16_t(std::min<std::size_t>(keptNames.size(), INT16_MAX));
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

// The host path of each output: the name listed at its index, or its own name in the path's folder.
OutputPathFor outputPathsFor(const std::string& path, const std::string& names) {
    return [listed = splitNames(names), prefix = folderPrefix(path)](std::size_t index,
                                                                     const std::string& ownName) {
        if (index < listed.size() && !listed[index].empty()) {
            const std::string& name = listed[index];
            // A bare name lands in the path's folder, so a ";" in that folder cannot split the list.
            return sys::toHostPath(name.find('\\') == std::string::npos ? prefix + name : name);
        }
        return sys::toHostPath(prefix + ownName);
    };
}

} // namespace

std::int16_t GetNumFilesToDecode(const std::string& path) {
    const std::string host = sys::toHostPath(path);
    return keepFoundNames(path, host.empty() ? std::vector<FoundFile>() : findEncodedFiles(host));
}

int GetEncodedFile(std::string& buffer, int index) {
    std::lock_guard<std::mutex> lock(keptMutex);
    if (index < 0 || std::size_t(index) >= keptNames.size()) return 0;
    buffer = keptNames[std::size_t(index)];
    return 1;
}

int GetUniqueFileName(std::string& buffer) {
    std::string::size_type slash = buffer.rfind('\\');
    if (slash == std::string::npos) {
        buffer = "doc1.doc";
    } else {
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
    for (int tries = 0; tries < 100000 && windowsPathExists(buffer); ++tries)
        buffer = nextNumberedName(buffer, '\\');
    return 1;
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
        names(keepFoundNames(path, {}));
        return 0;
    }
    std::vector<OutputReport> report;
    const int result = int(decodeFileNamedAfterScan(
        host,
        [&](const std::vector<FoundFile>& found) {
            const std::optional<std::string> named = names(keepFoundNames(path, found));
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
