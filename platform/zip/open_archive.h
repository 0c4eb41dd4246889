#pragma once
// One ZIP archive open for reading through libzip, with what the calls need to know of each
// entry. Counts and sizes are 64-bit.
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

struct zip;
struct zip_file;

namespace zipio {

class ArchiveNames;

struct EntryFacts {
    std::string name;       // UTF-8; names not marked UTF-8 are read in the archive's one code page
    std::uint64_t size = 0; // uncompressed
    std::uint64_t compressedSize = 0;
    std::uint16_t method = 0; // the archive's compression method number
    std::uint32_t crc = 0;
    std::time_t modified = 0;
    bool encrypted = false;
    bool traditional =
        false; // encrypted by the traditional scheme, whose check lets 1 wrong password in 256 through
    bool folder = false;
    bool link = false; // a symbolic link by its Unix mode
};

// How the archive file was when it was opened, to notice it changed.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> identityOf(const std::string& hostPath);

class OpenArchive {
public:
    // nullptr when the file is missing or not a readable ZIP archive.
    static std::unique_ptr<OpenArchive> open(const std::string& hostPath);
    ~OpenArchive();
    OpenArchive(const OpenArchive&) = delete;
    OpenArchive& operator=(const OpenArchive&) = delete;

    const std::string& hostPath() const { return hostPath_; }
    const FileIdentity& identity() const { return identity_; }
    std::uint64_t entryCount() const { return count_; }
    std::optional<EntryFacts> facts(std::uint64_t index) const;

    // Why an entry could not be opened.
    enum class OpenFailure { None, WrongPassword, NoPassword, Unsupported, Damaged };

    // An entry opened for reading its data, or nullptr with `why` set (wrong or missing
    // password, an unsupported method, damage). `password` is used only for encrypted entries.
    struct Reader;
    std::unique_ptr<Reader> openEntry(std::uint64_t index, const std::string* password,
                                      OpenFailure* why = nullptr) const;
    // Reads up to `size` bytes: the count, 0 at the end, -1 on damage (CRC, bad data).
    static std::int64_t read(Reader& reader, char* buffer, std::size_t size);

private:
    OpenArchive() = default;
    struct zip* archive_ = nullptr;
    std::string hostPath_;
    FileIdentity identity_;
    std::uint64_t count_ = 0;
    std::unique_ptr<ArchiveNames> names_;
};

struct OpenArchive::Reader {
    struct zip_file* file = nullptr;
    // AES entries that other tools write as AE-2 carry a CRC of 0, which libzip would check at
    // the end of the data. A deflated one is read decrypted but still deflated and inflated here,
    // so only the data's MAC decides; a stored one is taken whole when its CRC is all that fails.
    struct Inflating;
    std::unique_ptr<Inflating> inflating;
    bool withoutCrc = false;
    std::uint64_t left = 0; // bytes still to come of an entry read without its CRC
    ~Reader();
};

} // namespace zipio
