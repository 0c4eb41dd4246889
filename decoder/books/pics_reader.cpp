/*
 * Unpacks a PICS file into a temporary folder and reports which files came out. One PicsRead
 * object does a whole read: run() classifies the header, walks the records into entries_, prepares
 * the folder, then copies the thumbnails, if the variant has them, and the pictures. The walk has
 * to come first, because it sets dataBegin_ and dataEnd_, between which the pictures lie back to
 * back with no offsets of their own. Trouble with single pictures is collected during the copying
 * and reported after it, while a failed walk or an unusable folder ends the read.
 */
#include "decoder/books/pics_reader.h"

#include "decoder/books/pics_format.h"
#include "decoder/books/picture_names.h"

#include "platform/runtime/err.h"
#include "platform/system/drives.h"
#include "platform/system/fd_write.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace decoder::books {

namespace {

// Pictures are copied in blocks of 1 MiB, so memory use does not grow with a picture's size.
constexpr std::size_t kCopyBlock = 1 << 20;
constexpr const char* kMakerSite = "www.torvane.example";

// One record as the walk found it: a name to write under, or nothing for an entry that is
// skipped (its bytes are still passed over).
struct Entry {
    // Set only for a file with thumbnails, and then together with pictureName.
    std::optional<std::string> thumbnailName;
    std::optional<std::string> pictureName;
    // As the record states it, so it may be negative or larger than the file; writePictures
    // corrects for both.
    std::int64_t size = 0;
};

class InputFile {
public:
    explicit InputFile(const std::string& host) : fd_(::open(host.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~InputFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool good() const { return fd_ >= 0; }
    std::int64_t length() const {
        struct stat st {};
        return ::fstat(fd_, &st) == 0 ? st.st_size : -1;
    }
    // Up to `size` bytes at a 0-based offset; fewer at the end of the file, nothing on failure.
    std::optional<std::string> read(std::int64_t offset, std::size_t size) const {
        std::string bytes(size, '\0');
        std::size_t got = 0;
        // One pread may deliver less than was asked, so the loop goes on until the size is reached
        // or the file ends. The explicit offset means that no read depends on where an earlier one
        // stopped.
        while (got < size) {
            const ssize_t n = ::pread(fd_, bytes.data() + got, size - got, off_t(offset + std::int64_t(got)));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return std::nullopt;
            if (n == 0) break;
            got += std::size_t(n);
        }
        bytes.resize(got);
        return bytes;
    }
    int fd() const { return fd_; }

private:
    int fd_;
};

class PicsRead {
public:
    PicsRead(const std::string& picsPath, const std::string& tempFolder, BookMessages& messages)
        : picsPath_(picsPath), tempFolder_(tempFolder), messages_(messages) {}

    PicsReadOutcome run() {
        // A file that cannot be opened or read yields an empty header, which lacks the signature
        // and so ends as NotPics.
        InputFile file(sys::toHostPath(picsPath_));
        const std::optional<std::string> header =
            file.good() ? file.read(0, kPicsHeaderSize) : std::optional<std::string>(std::string());
        const PicsHeaderKind kind = classifyPicsHeader(header.value_or(std::string()));
        if (kind == PicsHeaderKind::NotPics) {
            messages_.message(notPicsMessage());
            outcome_.result = PicsReadResult::NotPics;
            return outcome_;
        }
        // No message is shown here, unlike for NotPics; the caller learns of it from the result
        // alone.
        if (kind == PicsHeaderKind::UnknownVariant) {
            outcome_.result = PicsReadResult::UnknownVariant;
            return outcome_;
        }
        const bool thumbnails = kind == PicsHeaderKind::Abc;
        outcome_.thumbMode = thumbnails ? 2 : 1;
        const std::int64_t length = file.length();
        if (length < 0 || !(thumbnails ? walkWithThumbnails(file, length) : walkAtEnd(file, length)))
            return fail();
        // Must come before any copying, because targetOf compares each path with the hostFolder_
        // set here.
        if (!prepareFolder()) return fail();
        if (thumbnails && !writeThumbnails(file)) return fail();
        writePictures(file);
        // From here on the read counts as Read even if single pictures were cut short, skipped or
        // not written; these messages tell the user which of that happened.
        if (outcome_.damaged) messages_.message(damagedPicsMessage(picsPath_));
        if (unsafeNames_ > 0) messages_.message(unsafeNamesMessage(picsPath_, unsafeNames_));
        if (!stayed_.empty()) messages_.message(stayedMessage(tempFolder_, stayed_));
        if (writeFailed_)
            messages_.message("Some pictures could not be written to " + tempFolder_ + ": " + writeFailure_);
        outcome_.result = PicsReadResult::Read;
        return outcome_;
    }

private:
    PicsReadOutcome fail() {
        messages_.message(damagedPicsMessage(picsPath_));
        outcome_.result = PicsReadResult::Failed;
        // writeThumbnails may have listed some names before it failed, and a failed read reports
        // none.
        outcome_.names.clear();
        return outcome_;
    }

    // Records from the end of the file backwards, the first picture's last.
    bool walkAtEnd(const InputFile& file, std::int64_t length) {
        // With pictures of 1000 and 500 bytes the file has 33 + 1500 + 600 = 2133 bytes. The
        // records are read at 1833 (first picture) and 1533 (second); the read at 1233 lands in
        // picture bytes, which normally do not start with "Happy", and ends the walk.
        for (std::int64_t at = length - std::int64_t(kPicsRecordSize); at >= std::int64_t(kPicsHeaderSize);
             at -= std::int64_t(kPicsRecordSize)) {
            const std::optional<std::string> bytes = file.read(at, kPicsRecordRead);
            if (!bytes) return false;
            if (!isPicsRecord(*bytes)) break;
            if (!addEntry(*bytes, false)) return false;
        }
        dataBegin_ = std::int64_t(kPicsHeaderSize);
        // The pictures end where the records begin, 2133 - 600 = 1533 in the example above, so a
        // wrong size cannot pull record bytes into a picture.
        dataEnd_ = length - std::int64_t(entries_.size() * kPicsRecordSize);
        return true;
    }

    // Records with their thumbnails from the front.
    bool walkWithThumbnails(const InputFile& file, std::int64_t length) {
        // Entries are 300 + 14938 = 15238 bytes apart, so they are looked for at 33, 15271, 30509
        // and so on, until the file ends or no record is found there.
        for (std::int64_t k = 0;; ++k) {
            const std::int64_t at = abcRecordOffset(k);
            if (at >= length) break;
            const std::optional<std::string> bytes = file.read(at, kPicsRecordRead);
            if (!bytes) return false;
            if (!isPicsRecord(*bytes)) break;
            if (!addEntry(*bytes, true)) return false;
        }
        // May lie past the end of the file when the last thumbnail is cut short; writePictures
        // then finds zero bytes present.
        dataBegin_ = abcRecordOffset(std::int64_t(entries_.size()));
        dataEnd_ = length;
        return true;
    }

    bool addEntry(const std::string& bytes, bool thumbnails) {
        // One record more than the limit fails the whole read instead of dropping the rest.
        if (entries_.size() == std::size_t(kPicsMaxPictures)) return false;
        Entry entry;
        if (const std::optional<PicsRecord> record = parsePicsRecord(bytes)) {
            entry.size = record->size;
            if (!thumbnails) {
                // The name comes from the file, so it is used only if it is plain; otherwise the
                // entry keeps its size but gets no name.
                if (isPlainName(record->name)) entry.pictureName = record->name;
            } else if (const std::optional<std::string> picture = pictureNameOfThumbnail(record->name);
                       picture && isPlainName(*picture) &&
                       record->name.compare(record->name.size() - 4, 4, ".bmp") == 0) {
                // The thumbnail is written under the full stored name and the picture under the
                // name inside it, so "!R29!cat.jpg.bmp" stands for itself and for "cat.jpg". The
                // stored name must end in lower-case ".bmp", although pictureNameOfThumbnail
                // ignores case.
                entry.thumbnailName = record->name;
                entry.pictureName = *picture;
            }
            if (!entry.pictureName) ++unsafeNames_;
        }
        // Entries without a name are kept too: their number fixes where the picture data begins or
        // ends, and their sizes where the later pictures start.
        entries_.push_back(std::move(entry));
        return true;
    }

    bool prepareFolder() {
        hostFolder_ = sys::toHostPath(tempFolder_);
        std::error_code error;
        if (hostFolder_.empty()) return false;
        std::filesystem::create_directories(hostFolder_, error);
        // This check decides, not the error of create_directories, so a folder that already exists
        // is fine.
        return std::filesystem::is_directory(hostFolder_, error);
    }

    // The host path of a name in the temporary folder, only when it lies directly inside it.
    std::optional<std::string> targetOf(const std::string& name) const {
        // The check is made on the converted path, so it also covers whatever the conversion did
        // to the name.
        const std::string host = sys::toHostPath(tempFolder_ + "\\" + name);
        const std::filesystem::path path(host);
        if (host.empty() || path.parent_path() != std::filesystem::path(hostFolder_) ||
            path.filename() == ".." || path.filename() == ".")
            return std::nullopt;
        return host;
    }

    // A new file (never following a link left in the folder), filled from the PICS file.
    bool writeFile(const std::string& name, const InputFile& file, std::int64_t offset, std::int64_t size) {
        const std::optional<std::string> host = targetOf(name);
        if (!host) return false;
        // A file this read did not write stays as it is: the folder's other files were promised
        // to stay. One it wrote is written again by a later record of the name.
        struct stat st {};
        // lstat does not follow links, so even a link that points nowhere counts as an existing
        // file and is left alone.
        if (::lstat(host->c_str(), &st) == 0) {
            if (!written_.count(*host)) {
                stayed_.push_back(name);
                return false;
            }
            ::unlink(host->c_str());
        }
        written_.insert(*host);
        // O_EXCL makes the open fail if anything has taken the name since the check, and it is why
        // an earlier copy had to be unlinked first.
        const int out = ::open(host->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (out < 0) return noteWriteFailure(errno);
        std::string block;
        bool ok = true;
        for (std::int64_t done = 0; ok && done < size;) {
            const std::size_t want =
                std::size_t(std::min<std::int64_t>(size - done, std::int64_t(kCopyBlock)));
            const std::optional<std::string> bytes = file.read(offset + done, want);
            // The callers have already cut size to what the file holds, so an empty read means
            // that the file has shrunk; stopping here also keeps the loop from running forever.
            ok = bytes && !bytes->empty() && sys::writeFully(out, bytes->data(), bytes->size());
            if (ok) done += std::int64_t(bytes->size());
        }
        // Kept before close, which may overwrite errno. A close error is reported only if the
        // copying itself went well, so the first cause is the one noted.
        const int e = errno;
        if (::close(out) != 0 && ok) return noteWriteFailure(errno);
        return ok || noteWriteFailure(e);
    }

    // Returns false so that writeFile can hand the result straight on. Only the first failure's
    // text is kept, as the closing message has room for one reason.
    bool noteWriteFailure(int hostErrno) {
        if (!writeFailed_) {
            (void)rt::failFromErrno(hostErrno, rt::ErrPathNotFound);
            writeFailure_ = rt::err().description;
        }
        writeFailed_ = true;
        return false;
    }

    bool writeThumbnails(const InputFile& file) {
        for (std::size_t n = 0; n < entries_.size(); ++n) {
            const std::int64_t at = abcRecordOffset(std::int64_t(n)) + std::int64_t(kPicsRecordSize);
            const std::int64_t length = file.length();
            if (length < 0) return false;
            // Cut to what the file holds: in a file of 5333 bytes the first thumbnail starts at
            // 333 and has 5000 of its 14938 bytes.
            const std::int64_t present =
                std::max<std::int64_t>(0, std::min<std::int64_t>(kPicsThumbnailSize, length - at));
            // Set before the name is looked at, so a cut thumbnail marks the file as damaged even
            // if its entry is skipped.
            if (present < std::int64_t(kPicsThumbnailSize)) outcome_.damaged = true;
            const std::optional<std::string>& name = entries_[n].thumbnailName;
            if (!name) continue;
            if (writeFile(*name, file, at, present)) outcome_.names.push_back(*name);
        }
        return true;
    }

    void writePictures(const InputFile& file) {
        std::int64_t at = dataBegin_;
        for (const Entry& entry : entries_) {
            std::int64_t size = entry.size;
            // A negative size counts as empty; otherwise the position would move backwards into an
            // earlier picture.
            if (size < 0) {
                outcome_.damaged = true;
                size = 0;
            }
            // If the data ends at 1533 and a picture at 1033 claims 800 bytes, 500 are present;
            // those are written and the file is marked as damaged.
            const std::int64_t present = std::max<std::int64_t>(0, std::min(size, dataEnd_ - at));
            if (present < size) outcome_.damaged = true;
            if (entry.pictureName && writeFile(*entry.pictureName, file, at, present))
                outcome_.names.push_back(*entry.pictureName);
            // Advanced for skipped and unwritten entries as well, since each picture starts where
            // the one before it ended.
            at += present;
        }
    }

    // The arguments are held by reference and must outlive the object.
    const std::string& picsPath_;
    const std::string& tempFolder_;
    BookMessages& messages_;
    PicsReadOutcome outcome_;
    std::vector<Entry> entries_;
    std::int64_t dataBegin_ = 0;
    std::int64_t dataEnd_ = 0;
    std::string hostFolder_;
    bool writeFailed_ = false;
    std::string writeFailure_;
    // Counts records that could be parsed but whose name was refused; a record that could not be
    // parsed is not counted.
    int unsafeNames_ = 0;
    std::set<std::string> written_;   // host paths this read wrote
    std::vector<std::string> stayed_; // names left out for a file of the folder that stays
};

} // namespace

std::string notPicsMessage() {
    return std::string(
               "This is not a valid PICS file as defined by the specifications for the multiple image "
               "PICS format as it is defined by this and other multiple image PICS viewers downloadable "
               "from ") +
           kMakerSite + " and elsewhere.";
}

std::string damagedPicsMessage(const std::string& windowsPath) {
    return "The PICS file " + windowsPath + " is damaged: some of its pictures are cut short or missing.";
}

std::string unsafeNamesMessage(const std::string& windowsPath, int count) {
    return std::to_string(count) + (count == 1 ? " picture" : " pictures") + " of the PICS file " +
           windowsPath + " could not be shown: " + (count == 1 ? "its name is" : "their names are") +
           " not a plain file name (such as a name with ..\\, a folder or a drive in it), so " +
           (count == 1 ? "it was" : "they were") + " skipped.";
}

std::string stayedMessage(const std::string& tempFolder, const std::vector<std::string>& names) {
    std::string text = std::to_string(names.size()) + (names.size() == 1 ? " picture" : " pictures") +
                       " of the PICS file could not be shown: " +
                       (names.size() == 1 ? "a file of its name stays" : "files of their names stay") +
                       " in " + tempFolder + (names.size() == 1 ? " and was" : " and were") +
                       " not overwritten:";
    // Keeps the message box short: 13 names give ten lines and "... and 3 more".
    constexpr std::size_t shown = 10;
    for (std::size_t i = 0; i < names.size() && i < shown; ++i) text += "\n    " + names[i];
    if (names.size() > shown) text += "\n    ... and " + std::to_string(names.size() - shown) + " more";
    return text;
}

PicsReadOutcome readPicsFile(const std::string& picsPath, const std::string& tempFolder,
                             BookMessages& messages) {
    // The temporary object lives until run() has returned its outcome by value, so nothing refers
    // to the arguments afterwards.
    return PicsRead(picsPath, tempFolder, messages).run();
}

} // namespace decoder::books
