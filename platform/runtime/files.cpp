/*
 * Implements numbered files on top of stdio streams. openFile() checks the number, the path and
 * the kind of file and enters an OpenFile in one process-wide table; the other calls find it there
 * by number until closeFile() takes it out. Text files go by the stream's own offset, while a
 * Binary file keeps its offset in the record and seeks before each Get or Put. Failures fill the
 * Err record where they are met. The table has no lock, so calls must not overlap between threads.
 */
#include "platform/runtime/files.h"

#include "platform/runtime/err.h"
#include "platform/runtime/host_paths.h"
#include "platform/runtime/text_reading.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {
namespace {

constexpr int kHighestFileNumber = 511;
// Numbers 256 to 511 can be opened, but freeFile() does not hand them out.
constexpr int kHighestFreeFile = 255;

// The table entry owns the stream. Copying the record copies only the pointer, and closeFile() is
// what closes it.
struct OpenFile {
    OpenMode mode = OpenMode::Input;
    std::FILE* stream = nullptr;
    bool writable = false;
    std::int64_t position = 0; // Binary: 0-based offset of the next Get or Put
    bool cameShort = false;    // Binary: the last Get met the end
};

std::map<int, OpenFile>& table() {
    static std::map<int, OpenFile> files;
    return files;
}

// The pointer stays valid while other numbers are opened and closed, as map nodes do not move; it
// ends when this number is closed.
OpenFile* lookup(int fileNumber) {
    auto it = table().find(fileNumber);
    if (it == table().end()) {
        fail(ErrBadFileNumber);
        return nullptr;
    }
    return &it->second;
}

OpenFile* lookup(int fileNumber, OpenMode required) {
    OpenFile* f = lookup(fileNumber);
    if (f && f->mode != required) {
        fail(ErrBadFileMode);
        return nullptr;
    }
    return f;
}

// A byte source over a stdio stream for the text readers.
struct StreamSource {
    std::FILE* stream;
    int get() { return std::getc(stream); }
    int peek() {
        int c = std::getc(stream);
        // Puts the byte back so that the next get() still returns it; stdio guarantees room for
        // one such byte.
        if (c != EOF) std::ungetc(c, stream);
        return c;
    }
};

// Opens only a regular file, and without waiting: a FIFO would hold open() until a writer or
// reader comes, and a device is no file's content. Anything else fails with EACCES.
int openRegular(const std::string& host, int flags) {
    // O_NOCTTY keeps a terminal from becoming the process's controlling one, and O_CLOEXEC keeps
    // the descriptor out of programs started later. O_NONBLOCK serves only the open itself and is
    // cleared again below.
    const int fd = ::open(host.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    struct stat st {};
    // Examines the opened descriptor, not the name again, so that what is checked is what gets
    // used. errno is set after close(), which could change it.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::FILE* openStream(const std::string& host, OpenMode mode, bool& writable) {
    writable = mode != OpenMode::Input;
    int fd = -1;
    const char* how = "rb";
    switch (mode) {
    case OpenMode::Input: fd = openRegular(host, O_RDONLY); break;
    case OpenMode::Output:
        fd = openRegular(host, O_WRONLY | O_CREAT);
        // Emptied only once it is known to be a regular file.
        if (fd >= 0 && ::ftruncate(fd, 0) != 0) {
            ::close(fd);
            return nullptr;
        }
        // fdopen() does not truncate for "wb", so the emptying depends on ftruncate() above.
        how = "wb";
        break;
    case OpenMode::Append:
        fd = openRegular(host, O_WRONLY | O_CREAT | O_APPEND);
        how = "ab";
        break;
    case OpenMode::Binary: {
        struct stat st {};
        const bool exists = ::stat(host.c_str(), &st) == 0;
        if (!exists || !isReadOnly(st)) fd = openRegular(host, O_RDWR | O_CREAT);
        // The descriptor is still missing either because a read-only file was not tried for
        // writing or because that open failed; both fall back to reading. `exists` dates from
        // before the attempt, so a file that could not be created is not tried again.
        if (fd < 0 && exists && S_ISREG(st.st_mode)) {
            fd = openRegular(host, O_RDONLY);
            writable = false;
        }
        how = writable ? "r+b" : "rb";
        break;
    }
    }
    if (fd < 0) return nullptr;
    std::FILE* stream = ::fdopen(fd, how);
    if (!stream) ::close(fd);
    return stream;
}

// Moves a Binary file to the position a Get or Put asks for; false with 63 below 1.
bool placeForBinary(OpenFile& f, std::int64_t position) {
    if (position < 0) return fail(ErrBadRecordNumber);
    // Position 0 keeps the offset where the last Get or Put ended; otherwise the 1-based position
    // becomes an offset, 1 giving 0.
    if (position > 0) f.position = position - 1;
    // Seeks even when the offset is unchanged: seek() changes only the record, and stdio demands a
    // repositioning between reading and writing on one stream.
    if (::fseeko(f.stream, f.position, SEEK_SET) != 0) return failFromErrno(errno, ErrDeviceIO);
    return true;
}

bool readBinary(int fileNumber, std::int64_t position, char* data, size_t size, size_t& got) {
    got = 0;
    OpenFile* f = lookup(fileNumber, OpenMode::Binary);
    if (!f || !placeForBinary(*f, position)) return false;
    got = std::fread(data, 1, size, f->stream);
    f->position += static_cast<std::int64_t>(got);
    // Set by each Get, so a later whole one clears it. The offset still moves past the bytes that
    // did arrive.
    f->cameShort = got < size;
    // Tells a read error from the plain end of the file, which returns false without touching Err.
    // The flag is cleared so that the next Get is not judged by this one.
    if (std::ferror(f->stream)) {
        std::clearerr(f->stream);
        return fail(ErrDeviceIO);
    }
    return got == size;
}

bool writeBinary(int fileNumber, std::int64_t position, const char* data, size_t size) {
    OpenFile* f = lookup(fileNumber, OpenMode::Binary);
    if (!f) return false;
    if (!f->writable) return fail(ErrPathFileAccess);
    if (!placeForBinary(*f, position)) return false;
    size_t put = std::fwrite(data, 1, size, f->stream);
    f->position += static_cast<std::int64_t>(put);
    // Catches only what fails now. Bytes that stdio still buffers can fail later, at a seek, a
    // flush or the close.
    if (put != size) {
        int e = errno;
        std::clearerr(f->stream);
        return failFromErrno(e, ErrDeviceIO);
    }
    return true;
}

} // namespace

int freeFile() {
    // The number is not reserved: a second call before openFile() returns the same one.
    for (int n = 1; n <= kHighestFreeFile; ++n)
        if (!table().count(n)) return n;
    fail(ErrTooManyFiles);
    return 0;
}

bool openFile(const std::string& path, OpenMode mode, int fileNumber) {
    if (fileNumber < 1 || fileNumber > kHighestFileNumber) return fail(ErrBadFileNumber);
    if (table().count(fileNumber)) return fail(ErrFileAlreadyOpen);
    std::string host;
    if (!hostPathOf(path, host)) return false;
    struct stat st {};
    // stat() follows links, so a link counts as what it leads to. One that leads nowhere gives
    // ENOENT: Input reports it as missing, and the other modes find it with lstat() below.
    if (::stat(host.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return fail(ErrPathFileAccess); // a folder, FIFO or device
        // Binary is let through here because openStream() can still open a read-only file for
        // reading.
        if ((mode == OpenMode::Output || mode == OpenMode::Append) && isReadOnly(st))
            return fail(ErrPathFileAccess);
    } else if (mode == OpenMode::Input || errno != ENOENT) {
        return errno == ENOENT ? fail(missingFileError(host)) : failFromErrno(errno, ErrPathNotFound);
    } else if (::lstat(host.c_str(), &st) == 0) {
        // A link that leads nowhere: no file is made at its far end, as no save follows it either.
        return fail(ErrPathFileAccess);
    }
    OpenFile f;
    f.mode = mode;
    f.stream = openStream(host, mode, f.writable);
    // A missing folder shows up here for the writing modes, since to stat() above it looked the
    // same as a file yet to be created.
    if (!f.stream)
        return errno == ENOENT ? fail(missingFileError(host)) : failFromErrno(errno, ErrPathNotFound);
    table()[fileNumber] = f;
    return true;
}

bool closeFile(int fileNumber) {
    OpenFile* f = lookup(fileNumber);
    if (!f) return false;
    std::FILE* stream = f->stream;
    // Erasing ends `f`, so the stream is taken out first. The entry goes before fclose() can fail
    // on pending writes, so the number is free either way.
    table().erase(fileNumber);
    if (std::fclose(stream) != 0) return failFromErrno(errno, ErrDeviceIO);
    return true;
}

// Comes to an end even when closes fail, as closeFile() removes the entry first. Their results are
// dropped, and Err keeps the last failure.
void closeAllFiles() {
    while (!table().empty()) closeFile(table().begin()->first);
}

bool lineInput(int fileNumber, std::string& line) {
    OpenFile* f = lookup(fileNumber, OpenMode::Input);
    if (!f) return false;
    StreamSource source{f->stream};
    return readTextLine(source, line) || fail(ErrInputPastEnd);
}

bool inputItem(int fileNumber, std::string& item) {
    OpenFile* f = lookup(fileNumber, OpenMode::Input);
    if (!f) return false;
    StreamSource source{f->stream};
    return readTextItem(source, item) || fail(ErrInputPastEnd);
}

bool print(int fileNumber, std::string_view text, bool lineEnd) {
    OpenFile* f = lookup(fileNumber);
    if (!f) return false;
    if (f->mode != OpenMode::Output && f->mode != OpenMode::Append) return fail(ErrBadFileMode);
    std::string bytes(text);
    if (lineEnd) bytes += "\r\n";
    if (std::fwrite(bytes.data(), 1, bytes.size(), f->stream) != bytes.size()) {
        int e = errno;
        std::clearerr(f->stream);
        return failFromErrno(e, ErrDeviceIO);
    }
    return true;
}

bool getByte(int fileNumber, std::int64_t position, std::uint8_t& value) {
    char c;
    size_t got;
    if (!readBinary(fileNumber, position, &c, 1, got)) return false;
    value = static_cast<std::uint8_t>(c);
    return true;
}

bool getLong(int fileNumber, std::int64_t position, std::int32_t& value) {
    unsigned char b[4];
    size_t got;
    if (!readBinary(fileNumber, position, reinterpret_cast<char*>(b), 4, got)) return false;
    // Built from single bytes so that the host's byte order does not matter: FE FF FF FF gives -2.
    // Each byte is widened to unsigned first, so no shift runs into a sign bit.
    value = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
        static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
    return true;
}

bool getBytes(int fileNumber, std::int64_t position, std::string& buffer) {
    size_t got;
    // The size on entry is the number of bytes asked for. `got` is 0 when the number, mode or
    // position is refused, so the buffer comes back empty then.
    bool whole = readBinary(fileNumber, position, buffer.data(), buffer.size(), got);
    buffer.resize(got);
    return whole;
}

bool putByte(int fileNumber, std::int64_t position, std::uint8_t value) {
    char c = static_cast<char>(value);
    return writeBinary(fileNumber, position, &c, 1);
}

bool putLong(int fileNumber, std::int64_t position, std::int32_t value) {
    auto u = static_cast<std::uint32_t>(value);
    // Lowest byte first, the order getLong() reads: 258 is written as 02 01 00 00.
    char b[4] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8 & 0xFF),
                 static_cast<char>(u >> 16 & 0xFF), static_cast<char>(u >> 24 & 0xFF)};
    return writeBinary(fileNumber, position, b, 4);
}

bool putBytes(int fileNumber, std::int64_t position, std::string_view bytes) {
    return writeBinary(fileNumber, position, bytes.data(), bytes.size());
}

bool eof(int fileNumber) {
    OpenFile* f = lookup(fileNumber);
    if (!f) return false;
    switch (f->mode) {
    case OpenMode::Input: return StreamSource{f->stream}.peek() == EOF;
    // The offset can lie beyond the end, as after a Get at position 100 of a 10-byte file, hence
    // >= and not ==.
    case OpenMode::Binary: return f->cameShort || f->position >= lof(fileNumber);
    default: return true;
    }
}

std::int64_t lof(int fileNumber) {
    OpenFile* f = lookup(fileNumber);
    if (!f) return 0;
    // fstat() sees only what has reached the host, so buffered writes are pushed out first.
    if (f->writable) std::fflush(f->stream);
    struct stat st {};
    if (::fstat(::fileno(f->stream), &st) != 0) {
        failFromErrno(errno, ErrDeviceIO);
        return 0;
    }
    return static_cast<std::int64_t>(st.st_size);
}

std::int64_t seek(int fileNumber) {
    OpenFile* f = lookup(fileNumber);
    if (!f) return 0;
    if (f->mode == OpenMode::Binary) return f->position + 1;
    // ftello() allows for bytes that stdio has read ahead or not yet written; its -1 on failure
    // becomes 0.
    return static_cast<std::int64_t>(::ftello(f->stream)) + 1;
}

bool seek(int fileNumber, std::int64_t position) {
    OpenFile* f = lookup(fileNumber);
    if (!f) return false;
    if (position < 1) return fail(ErrBadRecordNumber);
    if (f->mode == OpenMode::Binary) {
        // Only notes the offset; placeForBinary() moves the stream at the next Get or Put.
        // Forgetting the short Get lets eof() judge by the new place.
        f->position = position - 1;
        f->cameShort = false;
        return true;
    }
    if (::fseeko(f->stream, position - 1, SEEK_SET) != 0) return failFromErrno(errno, ErrDeviceIO);
    return true;
}

} // namespace rt
