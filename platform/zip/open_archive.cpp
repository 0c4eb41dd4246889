#include "platform/zip/open_archive.h"

#include <sys/stat.h>
#include <zip.h>

namespace zipio {

namespace {

constexpr std::uint8_t unixHost = 3;
constexpr std::uint32_t unixTypeMask = 0170000, unixLink = 0120000, unixFolder = 0040000;
constexpr std::uint32_t dosFolder = 0x10;

} // namespace

std::optional<FileIdentity> identityOf(const std::string& hostPath) {
    struct stat st {};
    if (::stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino, st.st_size,
                        std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::unique_ptr<OpenArchive> OpenArchive::open(const std::string& hostPath) {
    const std::optional<FileIdentity> identity = identityOf(hostPath);
    if (!identity) return nullptr;
    int error = 0;
    zip_t* archive = zip_open(hostPath.c_str(), ZIP_RDONLY, &error);
    if (!archive) return nullptr;
    std::unique_ptr<OpenArchive> opened(new OpenArchive);
    opened->archive_ = archive;
    opened->hostPath_ = hostPath;
    opened->identity_ = *identity;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    opened->count_ = count > 0 ? static_cast<std::uint64_t>(count) : 0;
    return opened;
}

OpenArchive::~OpenArchive() {
    if (archive_) zip_discard(archive_);
}

std::optional<EntryFacts> OpenArchive::facts(std::uint64_t index) const {
    zip_stat_t st;
    zip_stat_init(&st);
    if (index >= count_ || zip_stat_index(archive_, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
        return std::nullopt;
    EntryFacts f;
    f.name = st.name;
    f.size = st.valid & ZIP_STAT_SIZE ? st.size : 0;
    f.compressedSize = st.valid & ZIP_STAT_COMP_SIZE ? st.comp_size : 0;
    f.method = st.valid & ZIP_STAT_COMP_METHOD ? static_cast<std::uint16_t>(st.comp_method) : 0;
    f.crc = st.valid & ZIP_STAT_CRC ? st.crc : 0;
    f.modified = st.valid & ZIP_STAT_MTIME ? st.mtime : 0;
    f.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;

    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    zip_file_get_external_attributes(archive_, index, 0, &system, &attributes);
    const char last = f.name.empty() ? '\0' : f.name.back();
    f.folder = last == '/' || last == '\\';
    if (system == unixHost) {
        const std::uint32_t type = (attributes >> 16) & unixTypeMask;
        f.link = type == unixLink;
        f.folder = f.folder || type == unixFolder;
    } else {
        f.folder = f.folder || (attributes & dosFolder);
    }
    return f;
}

OpenArchive::Reader::~Reader() {
    if (file) zip_fclose(file);
}

std::unique_ptr<OpenArchive::Reader> OpenArchive::openEntry(std::uint64_t index,
                                                            const std::string* password) const {
    zip_file_t* file = password ? zip_fopen_index_encrypted(archive_, index, 0, password->c_str())
                                : zip_fopen_index(archive_, index, 0);
    if (!file) return nullptr;
    auto reader = std::make_unique<Reader>();
    reader->file = file;
    return reader;
}

std::int64_t OpenArchive::read(Reader& reader, char* buffer, std::size_t size) {
    const zip_int64_t n = zip_fread(reader.file, buffer, size);
    return n < 0 ? -1 : n;
}

} // namespace zipio
