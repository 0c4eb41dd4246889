#include "decoder/books/favourite_lists.h"

#include "common/list_file.h"
#include "platform/system/atomic_file.h"
#include "platform/system/drives.h"
#include "platform/system/name_case.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <string_view>
#include <utility>

namespace decoder::books {

namespace {

std::string hostOf(const std::string& listPath) { return sys::toHostPath(sys::absolutePath(listPath)); }

// Whole lines of a file, read a block at a time, so a reader that wants the first lines alone
// never reads the rest. CR LF, CR and LF each end a line; a last line without an end counts.
class LineReader {
public:
    explicit LineReader(const std::string& hostPath) : in_(hostPath, std::ios::binary) {}

    // False when the file could not be opened or a read failed.
    bool good() const { return in_.is_open() && !in_.bad(); }

    bool next(std::string& line) {
        line.clear();
        for (;;) {
            if (at_ == size_ && !refill()) return !line.empty();
            const char* start = buffer_ + at_;
            const char* end = buffer_ + size_;
            const char* p = start;
            if (skipLf_) {
                skipLf_ = false;
                if (*p == '\n') {
                    ++at_;
                    continue;
                }
            }
            while (p < end && *p != '\r' && *p != '\n') ++p;
            line.append(start, std::size_t(p - start));
            at_ = std::size_t(p - buffer_);
            if (p == end) continue;
            skipLf_ = *p == '\r';
            ++at_;
            return true;
        }
    }

private:
    bool refill() {
        if (!in_) return false;
        in_.read(buffer_, sizeof buffer_);
        size_ = std::size_t(in_.gcount());
        at_ = 0;
        return size_ > 0;
    }
    std::ifstream in_;
    char buffer_[1 << 16];
    std::size_t size_ = 0, at_ = 0;
    bool skipLf_ = false;
};

// An entry as written, without surrounding blanks and quotes.
std::string entryOf(const std::string& line) {
    std::size_t start = 0, end = line.size();
    while (start < end && (line[start] == ' ' || line[start] == '\t')) ++start;
    while (end > start && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
    if (end - start >= 2 && line[start] == '"' && line[end - 1] == '"') {
        ++start;
        --end;
    }
    return line.substr(start, end - start);
}

bool isAscii(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

// Whether the entry names the picture whose folded form is `folded`, ignoring case. Plain ASCII
// entries, the usual case, are compared in place; others are folded first.
bool sameEntry(const std::string& entry, const std::string& folded, bool foldedIsAscii) {
    if (!foldedIsAscii || !isAscii(entry)) return sys::foldCase(entry) == folded;
    if (entry.size() != folded.size()) return false;
    for (std::size_t i = 0; i < entry.size(); ++i) {
        char c = entry[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != folded[i]) return false;
    }
    return true;
}

// Calls `each(rawLine, entry)` for the file's lines until it returns false or they run out.
// False when the file could not be read.
template <class Each>
bool forEachLine(const std::string& hostPath, Each each) {
    auto reader = std::make_unique<LineReader>(hostPath);
    std::string line;
    while (reader->next(line))
        if (!each(line, entryOf(line))) break;
    return reader->good();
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

std::string favouriteEntry(const std::string& folder, const std::string& fileName) {
    const bool endsInBackslash = !folder.empty() && folder.back() == '\\';
    return folder + (endsInBackslash ? "" : "\\") + fileName;
}

std::string entryNamePart(const std::string& entry) {
    const std::size_t slash = entry.rfind('\\');
    return slash == std::string::npos ? entry : entry.substr(slash + 1);
}

bool isUsableTypedName(const std::string& name) {
    if (!common::isPlainTypedName(name) || name == ".") return false;
    for (unsigned char c : name)
        if (c < 0x20 || std::string_view("<>:\"/\\|?*").find(char(c)) != std::string_view::npos) return false;
    // Windows drops blanks and dots at the end of a name, so "a." and "a" would be one file.
    return name.back() != ' ' && name.back() != '.';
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
    if (host.empty()) return AddOutcome::NotWritten;
    const std::string wanted = sys::foldCase(entry);
    const bool wantedIsAscii = isAscii(wanted);
    std::size_t seen = 0;
    bool listed = false;
    const bool read = forEachLine(host, [&](const std::string&, const std::string& line) {
        listed = sameEntry(line, wanted, wantedIsAscii);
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
    if (host.empty()) return false;
    const std::string unwanted = sys::foldCase(picture);
    const bool unwantedIsAscii = isAscii(unwanted);
    std::string kept;
    const bool read = forEachLine(host, [&](const std::string& line, const std::string& entry) {
        if (!sameEntry(entry, unwanted, unwantedIsAscii)) {
            kept += line;
            kept += "\r\n";
        }
        return true;
    });
    // A list that could not be read whole is never replaced by the part that was.
    return read && sys::replaceFileContents(host, kept);
}

WizardPictures favouritesForWizard(const std::string& listPath) {
    WizardPictures pictures;
    for (std::string& entry : readFavourites(listPath)) {
        if (entry.empty()) continue;
        pictures.names.push_back(entryNamePart(entry));
        pictures.paths.push_back(std::move(entry));
    }
    return pictures;
}

} // namespace decoder::books
