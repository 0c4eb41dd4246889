#include "decoder/books/favourite_lists.h"

#include "decoder/books/picture_names.h"

#include "common/list_file.h"
#include "common/textscan/text_reader.h"
#include "platform/runtime/host_paths.h"
#include "platform/system/atomic_file.h"
#include "platform/system/blanks.h"
#include "platform/system/drives.h"
#include "platform/system/name_case.h"

#include <sys/stat.h>

#include <cstdio>
#include <string_view>
#include <utility>

namespace decoder::books {

namespace {

std::string hostOf(const std::string& listPath) { return sys::toHostPath(sys::absolutePath(listPath)); }

// An entry as written, without surrounding blanks and quotes.
std::string entryOf(std::string_view line) {
    line = sys::trimBlanks(line);
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
    return std::string(line);
}

// Calls `each(rawLine, entry)` for the file's lines until it returns false or they run out.
// False when the file could not be read (whole, where `each` never stopped it).
template <class Each>
bool forEachLine(const std::string& hostPath, Each each) {
    textscan::TextReader reader;
    if (!reader.open(hostPath)) return false;
    std::string line;
    const auto append = [&line](std::string_view piece) { line.append(piece); };
    for (;;) {
        line.clear();
        if (!reader.streamLine(append) || !each(line, entryOf(line))) break;
    }
    return !reader.failed();
}

// A list the user made read-only is left as it is, as every file of the suite is.
bool isReadOnlyList(const std::string& hostPath) {
    struct stat st {};
    return ::stat(hostPath.c_str(), &st) == 0 && rt::isReadOnly(st);
}

// Whether the last byte of the host file ends a line (true for an empty file).
bool endsWithLineEnd(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return false;
    const long size = std::ftell(file);
    if (size <= 0) return true;
    if (std::fseek(file, -1, SEEK_END) != 0) return false;
    const int last = std::fgetc(file);
    return last == '\n' || last == '\r';
}

} // namespace

std::string favouriteListPath(const std::string& programDir, const std::string& name) {
    return programDir + "\\" + name + ".fpl";
}

std::string favouriteListName(const std::string& fileName) {
    return fileName.size() > 4 ? fileName.substr(0, fileName.size() - 4) : std::string();
}

bool isUsableTypedName(const std::string& name) {
    // One plain file name the file system takes; Windows drops blanks and dots at the end of a
    // name, so "a." and "a" would be one file.
    return common::isPlainTypedName(name) && isPlainName(name) && name.back() != ' ' && name.back() != '.';
}

std::vector<std::string> readFavourites(const std::string& listPath, std::size_t maxEntries) {
    std::vector<std::string> entries;
    const std::string host = hostOf(listPath);
    if (host.empty() || maxEntries == 0) return entries;
    (void)forEachLine(host, [&](const std::string&, std::string entry) {
        entries.push_back(std::move(entry));
        return entries.size() < maxEntries;
    });
    return entries;
}

std::size_t countFavourites(const std::string& listPath) {
    std::size_t count = 0;
    const std::string host = hostOf(listPath);
    if (host.empty()) return 0;
    (void)forEachLine(host, [&](const std::string&, const std::string& entry) {
        if (!entry.empty()) ++count;
        return true;
    });
    return count;
}

std::string favouritesCountText(std::size_t count) {
    if (count == 0) return "No pictures on the list";
    if (count == 1) return "1 picture on the list";
    return std::to_string(count) + " pictures on the list";
}

AddOutcome addFavourite(const std::string& listPath, const std::string& entry) {
    common::touchFile(listPath);
    const std::string host = hostOf(listPath);
    if (host.empty() || isReadOnlyList(host)) return AddOutcome::NotWritten;
    const std::string wanted = sys::foldCase(entry);
    std::size_t seen = 0;
    bool listed = false;
    const bool read = forEachLine(host, [&](const std::string&, const std::string& line) {
        listed = sys::equalsFolded(line, wanted);
        return !listed && ++seen < kDuplicateCheckEntries;
    });
    if (listed) return AddOutcome::AlreadyListed;
    if (!read) return AddOutcome::NotWritten;

    std::FILE* file = std::fopen(host.c_str(), "a+b");
    if (!file) return AddOutcome::NotWritten;
    // A list last saved by an editor may lack its final line end: the entry still gets a line.
    const std::string bytes = (endsWithLineEnd(file) ? "" : "\r\n") + entry + "\r\n";
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written ? AddOutcome::Added : AddOutcome::NotWritten;
}

std::string alreadyListedMessage(const std::string& entry) {
    return entry + " is already on the Favorite Pictures list.";
}

bool removeFavourite(const std::string& listPath, const std::string& picture) {
    common::touchFile(listPath);
    const std::string host = hostOf(listPath);
    if (host.empty() || isReadOnlyList(host)) return false;
    const std::string unwanted = sys::foldCase(picture);
    std::string kept;
    const bool read = forEachLine(host, [&](const std::string& line, const std::string& entry) {
        if (!sys::equalsFolded(entry, unwanted)) {
            kept += line;
            kept += "\r\n";
        }
        return true;
    });
    // A list that could not be read whole is never replaced by the part that was.
    return read && sys::replaceFileContents(host, kept);
}

std::vector<std::string> favouritesForWizard(const std::string& listPath) {
    std::vector<std::string> pictures = readFavourites(listPath);
    std::erase(pictures, std::string());
    return pictures;
}

} // namespace decoder::books
