/*
 * Opens a ZIP archive through libzip, reports the facts of an entry by its index, and hands out
 * readers that yield an entry's uncompressed bytes. open records the file's identity and entry
 * count; facts and openEntry then work on that one libzip handle, and read moves a reader forward
 * until it returns 0 or -1. Entries are normally decompressed by libzip itself, but a deflated AES
 * entry stored with a CRC of 0 is fetched still compressed and inflated here. Readers draw on the
 * archive's handle, so the archive has to stay open while one is in use.
 */
#include "platform/zip/open_archive.h"

#include "platform/zip/archive_names.h"

#include <algorithm>
#include <sys/stat.h>
#include <vector>
#include <zip.h>
#include <zlib.h>

namespace zipio {

namespace {

constexpr std::uint8_t unixHost = 3;
constexpr std::uint32_t unixTypeMask = 0170000, unixLink = 0120000, unixFolder = 0040000;
// Tested for every host other than Unix, where the upper half of the attributes is not taken for a
// mode.
constexpr std::uint32_t dosFolder = 0x10;

} // namespace

// stat follows links, so the identity is that of the file a link leads to. Folders, devices and
// pipes give nothing.
std::optional<FileIdentity> identityOf(const std::string& hostPath) {
    struct stat st {};
    if (::stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // Seconds and nanoseconds become one count: 2 s and 5 ns give 2000000005. Two changes within
    // one second can thus still be told apart.
    return FileIdentity{st.st_dev, st.st_ino, st.st_size,
                        std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::unique_ptr<OpenArchive> OpenArchive::open(const std::string& hostPath) {
    // Taken before zip_open: if the file is swapped between the two calls, the old identity is
    // recorded and a later comparison sees a change. The other way round, the swap would go
    // unnoticed.
    const std::optional<FileIdentity> identity = identityOf(hostPath);
    if (!identity) return nullptr;
    int error = 0;
    zip_t* archive = zip_open(hostPath.c_str(), ZIP_RDONLY, &error);
    if (!archive) return nullptr;
    // The constructor is private and out of make_unique's reach, hence the plain new.
    std::unique_ptr<OpenArchive> opened(new OpenArchive);
    // From here the destructor closes the handle, also when a later step throws.
    opened->archive_ = archive;
    opened->hostPath_ = hostPath;
    opened->identity_ = *identity;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // A negative count becomes 0 instead of a huge unsigned number.
    opened->count_ = count > 0 ? static_cast<std::uint64_t>(count) : 0;
    opened->names_ = std::make_unique<ArchiveNames>(archive);
    return opened;
}

OpenArchive::~OpenArchive() {
    // zip_discard closes without writing anything back to the archive.
    if (archive_) zip_discard(archive_);
}

std::optional<EntryFacts> OpenArchive::facts(std::uint64_t index) const {
    zip_stat_t st;
    zip_stat_init(&st);
    if (index >= count_ || zip_stat_index(archive_, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
        return std::nullopt;
    EntryFacts f;
    // The stored bytes, read in the code page the archive's names were most likely written in.
    std::optional<std::string> name = names_->text(index);
    // When names_ has no text for the entry, the name libzip itself reports stands in.
    f.name = name ? std::move(*name) : st.name;
    // libzip marks in st.valid which fields it filled. One without its mark is passed on as 0, so
    // a 0 here can also mean unknown.
    f.size = st.valid & ZIP_STAT_SIZE ? st.size : 0;
    f.compressedSize = st.valid & ZIP_STAT_COMP_SIZE ? st.comp_size : 0;
    f.method = st.valid & ZIP_STAT_COMP_METHOD ? static_cast<std::uint16_t>(st.comp_method) : 0;
    f.crc = st.valid & ZIP_STAT_CRC ? st.crc : 0;
    f.modified = st.valid & ZIP_STAT_MTIME ? st.mtime : 0;
    f.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    f.traditional = f.encrypted && st.encryption_method == ZIP_EM_TRAD_PKWARE;

    // If the call fails both stay 0, and the name alone decides whether this is a folder.
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    zip_file_get_external_attributes(archive_, index, 0, &system, &attributes);
    const char last = f.name.empty() ? '\0' : f.name.back();
    f.folder = last == '/' || last == '\\';
    if (system == unixHost) {
        // The Unix mode sits in the upper 16 bits: attributes 0xA1FF0000 give 0120777, whose type
        // bits 0120000 mean a link.
        const std::uint32_t type = (attributes >> 16) & unixTypeMask;
        f.link = type == unixLink;
        // Either sign is enough: a trailing slash in the name or the folder type in the mode.
        f.folder = f.folder || type == unixFolder;
    } else {
        f.folder = f.folder || (attributes & dosFolder);
    }
    return f;
}

// Holds the compressed input between calls of read, since one block of input may fill the caller's
// buffer many times.
struct OpenArchive::Reader::Inflating {
    z_stream stream{};
    std::vector<char> input = std::vector<char>(64 * 1024);
    // The two ends are told apart: input that ends while the stream has not means data cut short.
    bool inputEnded = false;
    bool streamEnded = false;
    // Negative window bits make zlib expect raw deflate data without its own header and checksum,
    // which is how ZIP stores it.
    Inflating() { (void)inflateInit2(&stream, -MAX_WBITS); }
    ~Inflating() { inflateEnd(&stream); }
};

OpenArchive::Reader::~Reader() {
    if (file) zip_fclose(file);
}

namespace {

bool isAes(zip_uint16_t method) {
    return method == ZIP_EM_AES_128 || method == ZIP_EM_AES_192 || method == ZIP_EM_AES_256;
}

// Reads what the decryption still holds after the deflated data, so that it checks the MAC:
// 0 when it holds, -1 when not.
std::int64_t finishMac(zip_file_t* file) {
    // The bytes are thrown away; only whether the last zip_fread fails matters.
    char rest[4096];
    zip_int64_t n;
    while ((n = zip_fread(file, rest, sizeof rest)) > 0) {}
    return n < 0 ? -1 : 0;
}

// Returns only with bytes, the end or an error: a round that yields no output loops for more
// input, as 0 would read as the end. size must therefore be above 0.
std::int64_t inflateSome(OpenArchive::Reader& reader, char* buffer, std::size_t size) {
    OpenArchive::Reader::Inflating& in = *reader.inflating;
    for (;;) {
        if (in.streamEnded) return finishMac(reader.file);
        // Input is refilled only once zlib has used all of it, as the refill overwrites the same
        // buffer.
        if (in.stream.avail_in == 0 && !in.inputEnded) {
            const zip_int64_t n = zip_fread(reader.file, in.input.data(), in.input.size());
            if (n < 0) return -1;
            in.inputEnded = n == 0;
            in.stream.next_in = reinterpret_cast<Bytef*>(in.input.data());
            in.stream.avail_in = static_cast<uInt>(n);
        }
        in.stream.next_out = reinterpret_cast<Bytef*>(buffer);
        in.stream.avail_out = static_cast<uInt>(size);
        // Z_BUF_ERROR only says that no progress was possible with the present buffers; the next
        // round brings more input.
        const int status = inflate(&in.stream, Z_NO_FLUSH);
        const std::size_t produced = size - in.stream.avail_out;
        if (status == Z_STREAM_END)
            in.streamEnded = true;
        else if (status != Z_OK && status != Z_BUF_ERROR)
            return -1;
        // The last bytes go out first, so a MAC that does not hold shows as -1 on a later call,
        // after all the data.
        if (produced > 0) return static_cast<std::int64_t>(produced);
        if (!in.streamEnded && in.inputEnded) return -1; // the data ends before the deflated stream
    }
}

} // namespace

std::unique_ptr<OpenArchive::Reader> OpenArchive::openEntry(std::uint64_t index, const std::string* password,
                                                            OpenFailure* why) const {
    // Clears older errors, so that the code looked up after a failure belongs to this call.
    zip_error_clear(archive_);
    zip_stat_t st;
    zip_stat_init(&st);
    const bool statted = zip_stat_index(archive_, index, 0, &st) == 0;
    // An empty entry is left out because the CRC of no data really is 0 and libzip's own check
    // holds for it.
    const bool withoutCrc = password && statted && (st.valid & ZIP_STAT_ENCRYPTION_METHOD) &&
                            isAes(st.encryption_method) && (st.valid & ZIP_STAT_CRC) && st.crc == 0 &&
                            (st.valid & ZIP_STAT_SIZE) && st.size > 0;
    const bool inflateHere =
        withoutCrc && (st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method == ZIP_CM_DEFLATE;
    // ZIP_FL_COMPRESSED makes libzip decrypt but not decompress, so it does not compare the CRC of
    // the uncompressed data either.
    zip_file_t* file = password ? zip_fopen_index_encrypted(
                                      archive_, index, inflateHere ? ZIP_FL_COMPRESSED : 0, password->c_str())
                                : zip_fopen_index(archive_, index, 0);
    if (!file) {
        if (why) {
            switch (zip_error_code_zip(zip_get_error(archive_))) {
            case ZIP_ER_WRONGPASSWD: *why = OpenFailure::WrongPassword; break;
            case ZIP_ER_NOPASSWD: *why = OpenFailure::NoPassword; break;
            case ZIP_ER_COMPNOTSUPP:
            case ZIP_ER_ENCRNOTSUPP: *why = OpenFailure::Unsupported; break;
            default: *why = OpenFailure::Damaged;
            }
        }
        return nullptr;
    }
    auto reader = std::make_unique<Reader>();
    reader->file = file;
    reader->withoutCrc = withoutCrc;
    // Counts down in read; only at 0 may a CRC error be passed over.
    reader->left = withoutCrc ? st.size : 0;
    if (inflateHere) reader->inflating = std::make_unique<Reader::Inflating>();
    return reader;
}

std::int64_t OpenArchive::read(Reader& reader, char* buffer, std::size_t size) {
    if (reader.inflating) return inflateSome(reader, buffer, size);
    const zip_int64_t n = zip_fread(reader.file, buffer, size);
    if (reader.withoutCrc) {
        // The smaller of the two is taken off so that the count cannot wrap: with 100 left and 300
        // read it ends at 0.
        if (n > 0) reader.left -= std::min<std::uint64_t>(reader.left, std::uint64_t(n));
        // All of the data came: what fails now is the check against a CRC of 0.
        else if (n < 0 && reader.left == 0 &&
                 zip_error_code_zip(zip_file_get_error(reader.file)) == ZIP_ER_CRC)
            return 0;
    }
    return n < 0 ? -1 : n;
}

} // namespace zipio
