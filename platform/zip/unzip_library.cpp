/*
 * Carries out the commands of an unzip call: opening an archive, describing its entries one by
 * one, and extracting chosen entries into a folder. dunzipVB picks the command, and archiveFor
 * keeps one archive open between calls together with its cursor, name index and data spans,
 * dropping them all when the file changes. extract first weighs the whole selection against the
 * limits and the free space, then checks, reads and commits one entry at a time. The result it
 * returns is the first failure, while report_ holds the outcome of every entry it reached.
 */
#include "platform/zip/unzip_library.h"

#include "platform/system/drives.h"
#include "platform/zip/entry_path.h"
#include "platform/zip/item_list.h"
#include "platform/zip/output_files.h"
#include "platform/zip/password_forms.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <set>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace zipio {

namespace {

constexpr std::size_t bufferSize = 256 * 1024;

// Caps instead of wrapping: 3000000000 becomes 2147483647, not a negative number.
std::int32_t fitInt32(std::uint64_t value) {
    return static_cast<std::int32_t>(std::min<std::uint64_t>(value, INT32_MAX));
}

std::string hostPathOf(std::string_view windowsPath) {
    // An empty path stays empty, which callers take as no path at all.
    if (windowsPath.empty()) return {};
    return sys::toHostPath(std::string(windowsPath));
}

// An owned file descriptor.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

// The first failure of an extraction is the one it reports.
void note(UnzipResult& result, UnzipResult failure) {
    if (result == UnzipResult::Ok) result = failure;
}

// Takes the errno of the failed call, so it has to be read before another system call can change
// it.
EntryFailure writeFailureOf(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT: return EntryFailure::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM: return EntryFailure::ReadOnly;
    default: return EntryFailure::WriteFailed;
    }
}

} // namespace

std::string compressionMethodName(std::uint16_t method) {
    switch (method) {
    case 0: return "Stored";
    case 8: return "Deflate";
    case 9: return "Deflate64";
    case 12: return "BZip2";
    case 14: return "LZMA";
    case 93: return "Zstandard";
    case 95: return "XZ";
    case 96: return "JPEG";
    case 97: return "WavPack";
    case 98: return "PPMd";
    // A number without a name here stays visible: 20 gives "method 20".
    default: return "method " + std::to_string(method);
    }
}

namespace {

// Coarser than the failure itself: an unknown method and damage both become DamagedEntry, and only
// the failure kept in the report tells them apart.
UnzipResult resultOf(EntryFailure failure) {
    switch (failure) {
    case EntryFailure::None: return UnzipResult::Ok;
    case EntryFailure::UnsafeName:
    case EntryFailure::Link:
    case EntryFailure::Overlapping:
    case EntryFailure::NoPassword: return UnzipResult::EntriesSkipped;
    case EntryFailure::WrongPassword: return UnzipResult::WrongPassword;
    case EntryFailure::Damaged: return UnzipResult::DamagedEntry;
    case EntryFailure::DiskFull: return UnzipResult::DiskFull;
    case EntryFailure::ReadOnly: return UnzipResult::ReadOnly;
    case EntryFailure::WriteFailed: return UnzipResult::WriteFailed;
    case EntryFailure::ReplacesArchive: return UnzipResult::WouldReplaceArchive;
    case EntryFailure::UnknownMethod: return UnzipResult::DamagedEntry;
    case EntryFailure::SharedName: return UnzipResult::EntriesSkipped;
    }
    // Reached only by a value outside the enumeration.
    return UnzipResult::WriteFailed;
}

std::optional<std::uint64_t> freeSpaceOf(int folderFd) {
    struct statvfs space {};
    if (::fstatvfs(folderFd, &space) != 0) return std::nullopt;
    // f_bavail counts the blocks open to ordinary users in units of f_frsize: 1000 blocks of 4096
    // bytes are 4096000 bytes.
    return std::uint64_t(space.f_bavail) * space.f_frsize;
}

} // namespace

std::string entryDateText(std::time_t modified) {
    std::tm t{};
    localtime_r(&modified, &t);
    char text[32];
    // tm_mon counts from 0 and tm_year from 1900: 9 March 2024, 14:05 has month 2 and year 124 and
    // gives "03/09/24 14:05". The remainders hold every field to two digits.
    std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d", (t.tm_mon + 1) % 100, t.tm_mday % 100,
                  t.tm_year % 100, t.tm_hour % 100, t.tm_min % 100);
    std::string padded(text);
    // Always exactly dateWidth characters, filled up with spaces.
    padded.resize(ZipItemInfo::dateWidth, ' ');
    return padded;
}

// The random start makes it unlikely that two libraries in one process choose the same temporary
// names. The buffer is made once and serves every entry.
UnzipLibrary::UnzipLibrary(UnzipLimits limits)
    : limits_(limits), uniqueSeed_(std::random_device{}()), buffer_(bufferSize) {}

UnzipLibrary::~UnzipLibrary() = default;

// When `whole` is given, its path, names and destination are used in place of those in `strings`.
std::int16_t UnzipLibrary::dunzipVB(UnzipCommandRecord& command, UnzipStrings& strings, ZipItemInfo& item,
                                    ZipStatus&, const UnzipCallLists* whole) {
    const std::string archivePath =
        whole ? whole->archivePath : std::string(strings.text(UnzipField::ArchivePath));
    // Stays as it is for Idle and for a number that matches no case.
    UnzipResult result = UnzipResult::UnknownFunction;
    switch (static_cast<UnzipFunction>(command.function())) {
    case UnzipFunction::Open: result = open(archivePath, command); break;
    case UnzipFunction::NextEntry:
        // Walks the archive already open; the path passed with the call is not looked at.
        if (!archive_) {
            result = UnzipResult::NotOpen;
        } else if (cursor_ >= archive_->entryCount()) {
            result = UnzipResult::NoMoreEntries;
        } else {
            result = describe(cursor_, item);
            // Moves on even when the entry could not be described, so one bad entry does not hold
            // up the walk.
            ++cursor_;
        }
        break;
    case UnzipFunction::Entry:
        // A negative index is turned away before the cast, which would make a huge unsigned number
        // of it.
        if (!archiveFor(archivePath))
            result = UnzipResult::ArchiveUnreadable;
        else if (command.entryIndex() < 0)
            result = UnzipResult::NoSuchEntry;
        else
            result = describe(static_cast<std::uint64_t>(command.entryIndex()), item);
        break;
    case UnzipFunction::Extract: {
        // Stays unset unless the command asks for decryption and a password that is not empty was
        // given; encrypted entries are then reported as NoPassword.
        std::optional<std::string> password;
        if (command.encrypt() && whole && whole->password && !whole->password->empty())
            password = *whole->password;
        else if (command.encrypt() && !strings.text(UnzipField::Password).empty())
            password = std::string(strings.text(UnzipField::Password));
        result = whole ? extract(archivePath, whole->names, whole->destination, password, whole->progress)
                       : extract(archivePath, parseItemList(strings.text(UnzipField::ItemList)),
                                 std::string(strings.text(UnzipField::Destination)), password, {});
        break;
    }
    case UnzipFunction::Idle: break;
    }
    return static_cast<std::int16_t>(result);
}

// Returns the open archive when it is still the same file, else opens the file anew. After a
// failed open no archive is left, not even the former one.
OpenArchive* UnzipLibrary::archiveFor(const std::string& windowsArchive) {
    // A call per entry on the archive open: its path is not looked up on the disk again, only
    // whether the file is still the one opened.
    const std::string host =
        archive_ && windowsArchive == archiveWindowsPath_ ? archive_->hostPath() : hostPathOf(windowsArchive);
    if (host.empty()) return nullptr;
    // identityOf gives nothing for a file that is gone, which equals no identity, so that case too
    // leads to a new open.
    if (archive_ && archive_->hostPath() == host && identityOf(host) == archive_->identity())
        return archive_.get();
    archive_ = OpenArchive::open(host);
    archiveWindowsPath_ = windowsArchive;
    // Cursor, names and spans all hold entry indexes or positions of the former archive and would
    // point at the wrong entries in this one.
    cursor_ = 0;
    names_.clear();
    spans_.reset();
    spansRead_ = false;
    return archive_.get();
}

UnzipResult UnzipLibrary::open(const std::string& windowsArchive, UnzipCommandRecord& command) {
    OpenArchive* archive = archiveFor(windowsArchive);
    if (!archive) return UnzipResult::ArchiveUnreadable;
    // Rewinds also when the archive was open already, so that NextEntry starts at the first entry
    // again.
    cursor_ = 0;
    command.setEntryCount(fitInt32(archive->entryCount()));
    return UnzipResult::Ok;
}

// Needs an open archive; both callers make sure of it first.
UnzipResult UnzipLibrary::describe(std::uint64_t index, ZipItemInfo& item) const {
    if (index >= archive_->entryCount()) return UnzipResult::NoSuchEntry;
    const std::optional<EntryFacts> facts = archive_->facts(index);
    if (!facts) return UnzipResult::ArchiveUnreadable;
    item.setSizes(facts->size, facts->compressedSize);
    // The field is a signed 16-bit number: a method above 32767 is given as 32767.
    item.setMethod(static_cast<std::int16_t>(std::min<std::uint16_t>(facts->method, INT16_MAX)));
    item.setDateText(entryDateText(facts->modified));
    item.setName(facts->name);
    item.setAttributes((facts->folder ? ZipItemInfo::folderAttribute : 0) |
                       (facts->link ? ZipItemInfo::linkAttribute : 0) |
                       (facts->encrypted ? ZipItemInfo::encryptedAttribute : 0));
    return UnzipResult::Ok;
}

// Finds all entries of a name. The index is built on first use, under names cut to the same length
// as in the report, so a long name must be passed cut likewise, and long names alike up to the cut
// share one list.
const std::vector<std::uint64_t>* UnzipLibrary::entriesNamed(const std::string& name) {
    if (names_.empty()) {
        for (std::uint64_t i = 0; i < archive_->entryCount(); ++i)
            if (const std::optional<EntryFacts> facts = archive_->facts(i))
                names_[std::string(cutUtf8(facts->name, ZipItemInfo::nameWidth - 1))].push_back(i);
    }
    // The pointer leads into names_ and is good only until archiveFor opens another file.
    const auto found = names_.find(name);
    return found == names_.end() ? nullptr : &found->second;
}

UnzipResult UnzipLibrary::extract(const std::string& windowsArchive, const std::vector<std::string>& names,
                                  const std::string& windowsDestination,
                                  const std::optional<std::string>& password,
                                  const ExtractionHook& progress) {
    // Cleared before the first return, so that a call that fails early does not show the report of
    // the one before.
    report_.clear();
    refusal_.reset();
    OpenArchive* archive = archiveFor(windowsArchive);
    if (!archive) return UnzipResult::ArchiveUnreadable;
    const std::string destination = hostPathOf(windowsDestination);
    // Everything is written relative to this descriptor. The destination itself may be a link;
    // only the folders below it may not.
    const Fd root(destination.empty() ? -1 : ::open(destination.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.fd < 0) return UnzipResult::NoDestination;

    UnzipResult result = UnzipResult::Ok;
    std::vector<std::uint64_t> wanted;
    // A name without an entry is noted as skipped, and the others are still extracted.
    for (const std::string& name : names) {
        if (const std::vector<std::uint64_t>* found = entriesNamed(name))
            wanted.insert(wanted.end(), found->begin(), found->end());
        else
            note(result, UnzipResult::EntriesSkipped);
    }
    // Puts the entries in archive order and drops those asked for twice: lists 1, 4 and 2 and
    // again 1, 4 become 1, 2, 4. Archive order also settles which entry of a shared name comes
    // first.
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    if (wanted.empty()) return result;
    // Too many entries: nothing is written at all.
    if (wanted.size() > limits_.entries) return UnzipResult::LimitReached;

    // What the entries say they hold decides before anything is written: past a size limit, or
    // past the destination's free space, nothing is. Output never passes an entry's declared size.
    std::uint64_t declared = 0;
    // Folders and links write no data and are not counted. The sum stops at the largest value, as
    // a wrapped one would look small and pass the limits.
    for (const std::uint64_t index : wanted)
        if (const std::optional<EntryFacts> facts = archive->facts(index);
            facts && !facts->folder && !facts->link)
            declared = facts->size > UINT64_MAX - declared ? UINT64_MAX : declared + facts->size;
    // The limit grows with the archive, but never below the floor nor above the total. With a
    // ratio of 10, a floor of 1000 and a total of 4000, an archive of 500 bytes gets 5000, cut to
    // 4000; one of 50 bytes gets 1000.
    const std::uint64_t sizeLimit = std::min(
        limits_.totalBytes, std::max(limits_.ratioFloorBytes,
                                     limits_.ratio * static_cast<std::uint64_t>(archive->identity().size)));
    if (declared > sizeLimit) {
        refusal_ = SizeRefusal{declared, sizeLimit, false};
        return UnzipResult::LimitReached;
    }
    const std::optional<std::uint64_t> space =
        limits_.freeSpace ? limits_.freeSpace(root.fd) : freeSpaceOf(root.fd);
    // Where the free space cannot be found out, the extraction goes on without this check.
    if (space && declared > *space) {
        refusal_ = SizeRefusal{declared, *space, true};
        return UnzipResult::DiskFull;
    }

    // A descriptor of its own, as the spans are read from the file directly and not through
    // libzip.
    const Fd archiveFd(::open(archive->hostPath().c_str(), O_RDONLY | O_CLOEXEC));
    if (!spansRead_ && archiveFd.fd >= 0) {
        spans_ = DataSpans::read(archiveFd.fd, static_cast<std::uint64_t>(archive->identity().size));
        // Spans are looked up by libzip's entry index, which only fits when both count the same
        // number of entries.
        if (spans_ && spans_->count() != archive->entryCount()) spans_.reset();
        // Set even when nothing usable was read, so the attempt is not repeated for every call on
        // this archive.
        spansRead_ = true;
    }
    const std::optional<DataSpans>& spans = spans_;
    const FileIdentity& self = archive->identity();

    const std::vector<std::string> passwords =
        password ? passwordForms(*password) : std::vector<std::string>{};
    std::size_t passwordForm = 0;
    DestinationTree tree(root.fd);
    std::set<std::vector<std::string>> writtenNames;
    std::uint64_t written = 0;
    bool cancelled = false;
    // A refusal from the hook only sets the flag, which is looked at before the next entry; the
    // entry being written is still finished.
    const auto tell = [&] {
        if (progress && !progress(written, declared)) cancelled = true;
    };
    for (const std::uint64_t index : wanted) {
        if (cancelled) {
            note(result, UnzipResult::Cancelled);
            break;
        }
        const std::optional<EntryFacts> facts = archive->facts(index);
        if (!facts) {
            note(result, UnzipResult::DamagedEntry);
            continue;
        }
        // Added before any check, because `fail` writes into the last item of the report.
        report_.push_back({std::string(cutUtf8(facts->name, ZipItemInfo::nameWidth - 1)),
                           {},
                           UnzipResult::Ok,
                           EntryFailure::None,
                           facts->method});
        const auto fail = [&](EntryFailure failure) {
            const UnzipResult r = resultOf(failure);
            note(result, r);
            report_.back().result = r;
            report_.back().failure = failure;
        };
        const std::optional<EntryPath> path = safeEntryPath(facts->name);
        if (!path || facts->link) {
            fail(path ? EntryFailure::Link : EntryFailure::UnsafeName);
            continue;
        }
        if (facts->folder) {
            if (tree.folder(path->components, path->components.size()) < 0) fail(writeFailureOf(errno));
            continue;
        }
        if (facts->encrypted && !password) {
            fail(EntryFailure::NoPassword);
            continue;
        }
        // Without spans it cannot be told whether entries share data, so every file entry is
        // refused.
        if (!spans) {
            fail(EntryFailure::Damaged);
            continue;
        }
        // The entry must not share its data with another, and the size in the spans must agree
        // with the one libzip reports.
        if (!spans->standsAlone(archiveFd.fd, index) ||
            spans->entry(index).compressedSize != facts->compressedSize) {
            fail(EntryFailure::Overlapping);
            continue;
        }
        // The last component is the file itself: a/b/c.txt asks for the folder at depth 2.
        const int folder = tree.folder(path->components, path->components.size() - 1);
        if (folder < 0) {
            const EntryFailure failure = writeFailureOf(errno);
            fail(failure);
            // A full disk would stop the entries after it as well; other failures may concern this
            // folder alone.
            if (failure == EntryFailure::DiskFull) break;
            continue;
        }
        // Of entries sharing a name the first written is kept: a later one never replaces it
        // unasked.
        if (writtenNames.count(path->components)) {
            fail(EntryFailure::SharedName);
            continue;
        }
        // The archive being read is never replaced by one of its own entries.
        struct stat there {};
        // Compares device and inode rather than names, so a hard link to the archive is recognised
        // too.
        if (::fstatat(folder, path->components.back().c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
            there.st_dev == self.device && there.st_ino == self.inode) {
            fail(EntryFailure::ReplacesArchive);
            continue;
        }
        OpenArchive::OpenFailure why = OpenArchive::OpenFailure::None;
        std::unique_ptr<OpenArchive::Reader> reader;
        if (!facts->encrypted) {
            reader = archive->openEntry(index, nullptr, &why);
        } else {
            // The form that opened an entry before is tried first; another tool's archive may
            // hold the password in a code page.
            for (std::size_t tried = 0; tried < passwords.size() && !reader; ++tried) {
                // With three forms and form 1 the last to work, the order is 1, 2, 0.
                const std::size_t form = (passwordForm + tried) % passwords.size();
                reader = archive->openEntry(index, &passwords[form], &why);
                if (reader) passwordForm = form;
                // Only a wrong password is worth another form; an unsupported method or damage
                // would fail with each.
                if (!reader && why != OpenArchive::OpenFailure::WrongPassword) break;
            }
        }
        if (!reader) {
            fail(why == OpenArchive::OpenFailure::WrongPassword ? EntryFailure::WrongPassword
                 : why == OpenArchive::OpenFailure::NoPassword  ? EntryFailure::NoPassword
                 : why == OpenArchive::OpenFailure::Unsupported ? EntryFailure::UnknownMethod
                                                                : EntryFailure::Damaged);
            continue;
        }
        // Every way out of this round without a commit removes the temporary file through its
        // destructor. The seed moves on so that each file starts from another name.
        PendingFile file(folder, uniqueSeed_++);
        if (!file.opened()) {
            const EntryFailure failure = writeFailureOf(errno);
            fail(failure);
            if (failure == EntryFailure::DiskFull) break;
            continue;
        }
        // Output stops at the declared size: more than that is damage, never written.
        std::uint64_t got = 0;
        EntryFailure failure = EntryFailure::None;
        for (;;) {
            const std::int64_t n = OpenArchive::read(*reader, buffer_.data(), buffer_.size());
            if (n == 0) break;
            // got never passes the declared size, so the subtraction cannot wrap. With 100
            // declared and 90 written, a block of 20 exceeds the 10 left and is refused whole.
            if (n < 0 || std::uint64_t(n) > facts->size - got) {
                failure = EntryFailure::Damaged;
                break;
            }
            // A value other than 0 is taken as the errno of a failed write, and the block is not
            // written.
            const int refused =
                limits_.writeFault ? limits_.writeFault(written, static_cast<std::size_t>(n)) : 0;
            if (refused || !file.write(buffer_.data(), static_cast<std::size_t>(n))) {
                failure = writeFailureOf(refused ? refused : errno);
                break;
            }
            got += std::uint64_t(n);
            written += std::uint64_t(n);
            tell();
        }
        // Data that ends early counts as damage just as data that runs over.
        if (failure == EntryFailure::None && got != facts->size) failure = EntryFailure::Damaged;
        // Data that fails its check behind the traditional scheme's one-byte password check is
        // far likelier a wrong password that slipped through than damage.
        if (failure == EntryFailure::Damaged && facts->traditional) failure = EntryFailure::WrongPassword;
        // Reached only after read has returned 0, so the checks at the end of the data have passed
        // before the file gets its name.
        if (failure == EntryFailure::None && !file.commit(path->components.back(), facts->modified))
            failure = writeFailureOf(errno);
        if (failure != EntryFailure::None) {
            fail(failure);
            // A full disk stops the extraction at once: what was written before stays whole.
            if (failure == EntryFailure::DiskFull) break;
        } else {
            // Recorded only after the commit: when an entry fails, a later one of the same name
            // may still be written.
            writtenNames.insert(path->components);
            // Joins the components as written: a and b.txt give "a/b.txt".
            for (const std::string& part : path->components)
                report_.back().writtenPath += (report_.back().writtenPath.empty() ? "" : "/") + part;
        }
        // Also reports entries that wrote no data, and gives the hook a chance to stop between
        // entries.
        tell();
    }
    return result;
}

} // namespace zipio
