#include "platform/zip/zip_library.h"

#include "platform/system/drives.h"
#include "platform/zip/archive_names.h"
#include "platform/zip/item_list.h"

#include <cerrno>
#include <fcntl.h>
#include <malloc.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <zip.h>

namespace zipio {

namespace {

// Added files are deflated at level 6, the usual balance of speed and size.
constexpr zip_uint32_t deflateLevel = 6;

// Libzip keeps a level only with a method other than the entry's old one, and otherwise deflates
// at its own default of 9, several times slower: a replaced entry that was deflated takes the
// level with the default method (deflate as well), a new one or one stored before with deflate.
zip_int32_t deflateMethodFor(zip_t* archive, zip_uint64_t index) {
    zip_stat_t old;
    zip_stat_init(&old);
    const bool wasDeflated = zip_stat_index(archive, index, ZIP_FL_UNCHANGED, &old) == 0 &&
                             (old.valid & ZIP_STAT_COMP_METHOD) && old.comp_method == ZIP_CM_DEFLATE;
    return wasDeflated ? ZIP_CM_DEFAULT : ZIP_CM_DEFLATE;
}

bool isEncrypted(const zip_stat_t& st) {
    return (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
}

// How the archive as it was read encrypts its entries: the method of its first encrypted
// entry, or none.
std::optional<zip_uint16_t> archiveEncryption(zip_t* archive) {
    const zip_int64_t count = zip_get_num_entries(archive, ZIP_FL_UNCHANGED);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, zip_uint64_t(i), ZIP_FL_UNCHANGED, &st) == 0 && isEncrypted(st))
            return st.encryption_method;
    }
    return std::nullopt;
}

// The encryption an added entry takes: a replaced entry keeps its own, a new one takes the
// archive's; only in an archive with no encrypted entry does the call's setting choose.
zip_uint16_t encryptionFor(zip_t* archive, zip_uint64_t index, std::optional<zip_uint16_t> archives,
                           zip_uint16_t otherwise) {
    zip_stat_t old;
    zip_stat_init(&old);
    if (zip_stat_index(archive, index, ZIP_FL_UNCHANGED, &old) == 0 && isEncrypted(old))
        return old.encryption_method;
    return archives.value_or(otherwise);
}

ZipErrorTexts makeErrorTexts() {
    ZipErrorTexts texts{};
    texts[static_cast<std::size_t>(ZipResult::ArchiveUnreadable)] =
        "the archive cannot be read as a ZIP file";
    texts[static_cast<std::size_t>(ZipResult::FileUnreadable)] = "a file to add cannot be read";
    texts[static_cast<std::size_t>(ZipResult::NoSuchEntry)] = "a file to remove is not in the archive";
    texts[static_cast<std::size_t>(ZipResult::NoArchive)] = "no archive was named";
    texts[static_cast<std::size_t>(ZipResult::UnknownFunction)] = "unknown zip function";
    texts[static_cast<std::size_t>(ZipResult::BadEntryName)] = "a file has no name to store it under";
    texts[static_cast<std::size_t>(ZipResult::EncryptionFailed)] = "a file cannot be encrypted";
    texts[static_cast<std::size_t>(ZipResult::WriteFailed)] =
        "the archive could not be written; it is unchanged";
    texts[static_cast<std::size_t>(ZipResult::DiskFull)] = "the disk is full; the archive is unchanged";
    texts[static_cast<std::size_t>(ZipResult::ReadOnly)] =
        "the archive's folder cannot be written (it is read-only, or you may not write there); the archive "
        "is "
        "unchanged";
    texts[static_cast<std::size_t>(ZipResult::ArchiveExists)] =
        "a file of the new archive's name is already there; it was left as it was";
    return texts;
}

// Why the new archive could not be written, by the system's error.
ZipResult writeFailureOf(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT: return ZipResult::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM: return ZipResult::ReadOnly;
    default: return ZipResult::WriteFailed;
    }
}

// A file to add: a plain file that opens for reading.
bool readableFile(const std::string& hostPath) {
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    const bool plain = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return plain;
}

} // namespace

const ZipErrorTexts& zipErrorTexts() {
    static const ZipErrorTexts texts = makeErrorTexts();
    return texts;
}

std::string storedName(std::string_view windowsPath, bool keepFolders) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= windowsPath.size()) {
        std::size_t end = windowsPath.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = windowsPath.size();
        const std::string_view part = windowsPath.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != "." && !(start == 0 && part.back() == ':')) {
            parts.push_back(part);
        }
        start = end + 1;
    }
    if (parts.empty()) return {};
    if (!keepFolders) return std::string(parts.back());
    std::string name;
    for (const std::string_view part : parts) {
        if (!name.empty()) name += '/';
        name += part;
    }
    return name;
}

ZipLibrary::ZipLibrary(ZipSettings settings) : settings_(std::move(settings)) {}

ZipLibrary::~ZipLibrary() {
    if (open_) zip_discard(open_);
}

void ZipLibrary::beginJob() { inJob_ = true; }

void ZipLibrary::beginNewArchiveJob() {
    inJob_ = true;
    newArchive_ = true;
}

void ZipLibrary::discardJob() {
    if (open_) zip_discard(open_);
    open_ = nullptr;
    openPath_.clear();
    inJob_ = false;
    newArchive_ = false;
}

ZipResult ZipLibrary::endJob() {
    const ZipResult result = write();
    inJob_ = false;
    newArchive_ = false;
    return result;
}

// Each entry's compressor takes and gives back a few hundred kilobytes. By default the heap's top
// goes back to the system at each free and is faulted in again for the next entry, which costs
// more than compressing a small file; the heap keeps that much instead.
static void keepHeapTop() {
    static const bool kept = [] {
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        mallopt(M_TOP_PAD, 16 << 20);
        return true;
    }();
    (void)kept;
}

ZipResult ZipLibrary::write() {
    if (!open_) return ZipResult::Ok;
    keepHeapTop();
    zip_t* archive = open_;
    open_ = nullptr;
    openPath_.clear();
    if (zip_close(archive) == 0) return ZipResult::Ok;
    const int error = zip_error_code_system(zip_get_error(archive));
    zip_discard(archive);
    if (newArchive_ && error == EEXIST) return ZipResult::ArchiveExists;
    return writeFailureOf(error);
}

zip_t* ZipLibrary::archiveFor(const std::string& hostPath, ZipResult& result) {
    if (open_ && openPath_ == hostPath) return open_;
    if (open_) {
        result = write();
        if (result != ZipResult::Ok) return nullptr;
    }
    zip_error_t error;
    zip_error_init(&error);
    const ArchiveCommit commit = newArchive_ ? ArchiveCommit::CreateOnly : ArchiveCommit::Replace;
    zip_source_t* source = archiveFileSource(hostPath, settings_.writeFault, &error, commit);
    zip_t* archive =
        source ? zip_open_from_source(source, newArchive_ ? ZIP_CREATE | ZIP_EXCL : ZIP_CREATE, &error)
               : nullptr;
    if (!archive && source) zip_source_free(source);
    const bool taken = zip_error_code_zip(&error) == ZIP_ER_EXISTS;
    zip_error_fini(&error);
    if (!archive) {
        result = taken ? ZipResult::ArchiveExists : ZipResult::ArchiveUnreadable;
        return nullptr;
    }
    open_ = archive;
    openPath_ = hostPath;
    return archive;
}

std::int16_t ZipLibrary::dzipVB(ZipCommandRecord& command, ZipStrings& strings, ZipStatus&,
                                const ZipCallLists* whole) {
    const auto function = static_cast<ZipFunction>(command.function());
    if (function != ZipFunction::Add && function != ZipFunction::Delete)
        return static_cast<std::int16_t>(ZipResult::UnknownFunction);

    const std::string windowsArchive =
        whole ? whole->archivePath : std::string(strings.text(ZipField::ArchivePath));
    // The job's archive is looked up on the disk once.
    const std::string host = windowsArchive.empty()                        ? std::string()
                             : open_ && windowsArchive == openWindowsPath_ ? openPath_
                                                                           : sys::toHostPath(windowsArchive);
    if (host.empty()) return static_cast<std::int16_t>(ZipResult::NoArchive);
    const std::vector<std::string> items =
        whole ? whole->items : parseItemList(strings.text(ZipField::ItemList));

    ZipResult result = ZipResult::Ok;
    zip_t* archive = archiveFor(host, result);
    if (archive) {
        openWindowsPath_ = windowsArchive;
        result = function == ZipFunction::Add
                     ? add(archive, command, strings, items, whole)
                     : remove(archive, items, whole ? whole->occurrences : std::vector<int>{});
        if (!inJob_) {
            const ZipResult written = write();
            if (result == ZipResult::Ok) result = written;
        }
    }
    return static_cast<std::int16_t>(result);
}

ZipResult ZipLibrary::add(zip_t* archive, const ZipCommandRecord& command, const ZipStrings& strings,
                          const std::vector<std::string>& items, const ZipCallLists* whole) {
    struct File {
        std::string host, name;
        std::int64_t replacing = -1;
    };
    static const ZipCallLists none;
    const std::vector<std::string>& storedNames = (whole ? *whole : none).storedNames;
    const std::vector<std::int64_t>& replacing = (whole ? *whole : none).replacing;
    if (!storedNames.empty() && storedNames.size() != items.size()) return ZipResult::BadEntryName;
    if (!replacing.empty() && (replacing.size() != items.size() || storedNames.empty()))
        return ZipResult::NoSuchEntry;
    std::vector<File> files;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string& item = items[i];
        if (item.empty()) continue; // a path that could not be shortened
        File file{sys::toHostPath(item), storedNames.empty() ? storedName(item, !command.noPaths()) : storedNames[i],
                  replacing.empty() ? -1 : replacing[i]};
        if (file.host.empty() || !readableFile(file.host)) return ZipResult::FileUnreadable;
        if (file.name.empty()) return ZipResult::BadEntryName;
        files.push_back(std::move(file));
    }
    // The entries replaced must still be the ones named, read as the listing reads them.
    if (!replacing.empty()) {
        const ArchiveNames names(archive);
        for (const File& file : files)
            if (file.replacing >= 0 && names.text(zip_uint64_t(file.replacing)) != file.name)
                return ZipResult::NoSuchEntry;
    }
    const std::string password = whole && whole->password ? *whole->password
                                                          : std::string(strings.text(ZipField::Password));
    const bool encrypt = command.encrypt() && !password.empty();
    const zip_uint16_t chosen =
        settings_.encryption == ZipEncryption::Aes256 ? ZIP_EM_AES_256 : ZIP_EM_TRAD_PKWARE;
    const std::optional<zip_uint16_t> archives = encrypt ? archiveEncryption(archive) : std::nullopt;
    for (const File& file : files) {
        zip_source_t* source = zip_source_file(archive, file.host.c_str(), 0, -1);
        if (!source) return ZipResult::FileUnreadable;
        zip_int64_t index = file.replacing;
        if (index >= 0) {
            if (zip_file_replace(archive, zip_uint64_t(index), source, 0) != 0) index = -1;
        } else {
            index = zip_file_add(archive, file.name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS);
        }
        if (index < 0) {
            zip_source_free(source);
            return file.replacing >= 0 ? ZipResult::NoSuchEntry : ZipResult::BadEntryName;
        }
        const auto at = static_cast<zip_uint64_t>(index);
        (void)zip_set_file_compression(archive, at, deflateMethodFor(archive, at), deflateLevel);
        if (encrypt && zip_file_set_encryption(archive, at, encryptionFor(archive, at, archives, chosen),
                                               password.c_str()) != 0)
            return ZipResult::EncryptionFailed;
    }
    return ZipResult::Ok;
}

ZipResult ZipLibrary::remove(zip_t* archive, const std::vector<std::string>& names,
                             const std::vector<int>& occurrences) {
    if (!occurrences.empty() && occurrences.size() != names.size()) return ZipResult::NoSuchEntry;
    // Names as the unzip side reports them (in the archive's one reading), cut where its entry
    // record cuts them.
    std::unordered_map<std::string, std::vector<zip_uint64_t>> byName;
    const ArchiveNames read(archive);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        if (const std::optional<std::string> name = read.text(zip_uint64_t(i)))
            byName[std::string(cutUtf8(*name, ZipItemInfo::nameWidth - 1))].push_back(zip_uint64_t(i));
    }
    std::vector<zip_uint64_t> doomed;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto found = byName.find(names[i]);
        if (found == byName.end()) return ZipResult::NoSuchEntry;
        if (occurrences.empty()) {
            doomed.insert(doomed.end(), found->second.begin(), found->second.end());
            continue;
        }
        // One entry of those sharing the name: the how-manieth, as the archive lists them.
        const int nth = occurrences[i];
        if (nth < 0 || std::size_t(nth) >= found->second.size()) return ZipResult::NoSuchEntry;
        doomed.push_back(found->second[std::size_t(nth)]);
    }
    for (const zip_uint64_t index : doomed) (void)zip_delete(archive, index);
    return ZipResult::Ok;
}

} // namespace zipio
