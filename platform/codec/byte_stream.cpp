/*
 * Moves bytes in large blocks between descriptors, memory and the coders, and splits input into
 * lines. Output collects in OutputBuffer, which passes full blocks to a sink and remembers a
 * failure, so coders can run on and check once at the end. ReplacingFile writes to a staged file
 * that ends in one of three ways: renamed by commit, linked by keepPartial or removed by discard.
 * LineReader hands out views into its own buffer or the caller's text, so with a source a view
 * holds only until the next call.
 */
#include "platform/codec/byte_stream.h"

#include "platform/system/atomic_file.h"
#include "platform/system/fd_write.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace codec {

namespace {

// Permissions of a newly created ordinary file: read and write as the umask allows, never execute.
mode_t plainFileMode() {
    // The umask can be read only by setting it, so it is changed and put back at once, and the
    // static limits this to one time. A mask of 022 gives 0644.
    static const mode_t mode = [] {
        mode_t mask = umask(0);
        umask(mask);
        return mode_t(0666 & ~mask);
    }();
    return mode;
}

const char* findLineEnd(const char* p, const char* end) {
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        if (mask != 0) return p + __builtin_ctz(unsigned(mask));
        p += 16;
    }
#endif
    while (p < end && *p != '\r' && *p != '\n') ++p;
    return p;
}

} // namespace

FileSource::FileSource(const std::string& hostPath) {
    fd_ = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return;
    struct stat st {};
    // A directory can be opened for reading but yields no bytes, so it counts as not open.
    if (fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    // Pipes and devices have no usable length. The maximum value leaves their end to read().
    size_ = S_ISREG(st.st_mode) ? std::uint64_t(st.st_size) : UINT64_MAX;
#ifdef POSIX_FADV_SEQUENTIAL
    posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
}

FileSource::~FileSource() {
    if (fd_ >= 0) ::close(fd_);
}

std::size_t FileSource::read(char* dst, std::size_t capacity) {
    if (fd_ < 0 || consumed_ >= size_) return 0;
    // With size 10 and 6 bytes consumed, a request for 8 is cut to 4.
    if (std::uint64_t(capacity) > size_ - consumed_) capacity = std::size_t(size_ - consumed_);
    for (;;) {
        ssize_t n = ::read(fd_, dst, capacity);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 0;
        consumed_ += std::uint64_t(n);
        return std::size_t(n);
    }
}

bool StringSink::write(const char* data, std::size_t size) {
    // data_ never grows past limit_, so the subtraction cannot wrap. Dropped bytes still report
    // success, which lets the producer run to its end.
    std::size_t room = limit_ - data_.size();
    data_.append(data, size < room ? size : room);
    return true;
}

AppendingFile::AppendingFile(const std::string& hostPath) {
    fd_ = ::open(hostPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, plainFileMode());
}

AppendingFile::~AppendingFile() { close(); }

bool AppendingFile::write(const char* data, std::size_t size) {
    return fd_ >= 0 && sys::writeFully(fd_, data, size);
}

bool AppendingFile::close() {
    if (fd_ < 0) return false;
    bool ok = ::close(fd_) == 0;
    fd_ = -1;
    return ok;
}

ReplacingFile::ReplacingFile(std::string finalPath) : finalPath_(std::move(finalPath)) {
    std::string::size_type slash = finalPath_.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : finalPath_.substr(0, slash + 1);
    // Staging in the target's own folder keeps both names on one file system, which a rename
    // needs.
    fd_ = sys::createStagedFile(folder.empty() ? "." : folder.substr(0, folder.size() - 1), tempPath_);
    if (fd_ < 0) {
        tempPath_.clear();
        return;
    }
    // fchmod ignores the umask, so the mode passed must already have it applied.
    fchmod(fd_, plainFileMode());
}

ReplacingFile::~ReplacingFile() { discard(); }

bool ReplacingFile::write(const char* data, std::size_t size) {
    if (fd_ < 0 || failed_) return false;
    // A failure sticks: later writes are refused and commit will not rename the file.
    if (!sys::writeFully(fd_, data, size)) failed_ = true;
    return !failed_;
}

bool ReplacingFile::close() {
    if (fd_ >= 0) {
        if (::close(fd_) != 0) failed_ = true;
        fd_ = -1;
    }
    return !failed_ && !tempPath_.empty();
}

bool ReplacingFile::commit() {
    if (tempPath_.empty()) return false;
    // Closing can report a write error that came late, so it must be checked before the rename.
    if (fd_ >= 0 && ::close(fd_) != 0) failed_ = true;
    fd_ = -1;
    if (!failed_ && sys::renameStagedOver(tempPath_, finalPath_, sys::Replacing::NewDocument)) {
        // An empty tempPath_ marks the file as settled, so the destructor's discard leaves the
        // final file alone.
        tempPath_.clear();
        return true;
    }
    discard();
    return false;
}

bool ReplacingFile::keepPartial() {
    if (tempPath_.empty()) return false;
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    // link() never replaces an existing file.
    if (::link(tempPath_.c_str(), finalPath_.c_str()) != 0) {
        discard();
        return false;
    }
    // The file has two names after link(). Removing the staged one leaves the data under the final
    // name.
    sys::removeStagedFile(tempPath_);
    tempPath_.clear();
    return true;
}

void ReplacingFile::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tempPath_.empty()) {
        sys::removeStagedFile(tempPath_);
        tempPath_.clear();
    }
}

OutputBuffer::OutputBuffer(ByteSink& sink, std::size_t capacity)
    : sink_(sink), data_(new char[capacity]), capacity_(capacity) {}

OutputBuffer::~OutputBuffer() = default;

void OutputBuffer::append(const char* data, std::size_t size) {
    std::memcpy(reserve(size), data, size);
    commit(size);
}

bool OutputBuffer::flush() {
    if (used_ > 0) {
        if (!failed_ && !sink_.write(data_.get(), used_)) failed_ = true;
        // The block is emptied even after a failure, so a coder that has not yet checked failed()
        // still finds room.
        used_ = 0;
    }
    return !failed_;
}

void OutputBuffer::makeRoom(std::size_t size) {
    // Once flushed, the block holds nothing committed and can be replaced without copying.
    // Pointers from an earlier reserve() no longer hold.
    flush();
    if (size > capacity_) {
        data_.reset(new char[size]);
        capacity_ = size;
    }
}

LineReader::LineReader(ByteSource& source, std::size_t bufferSize)
    : source_(&source), storage_(new char[bufferSize]), capacity_(bufferSize) {
    begin_ = pos_ = end_ = storage_.get();
}

LineReader::LineReader(std::string_view text) {
    begin_ = pos_ = text.data();
    end_ = text.data() + text.size();
    // With atEnd_ set from the start, refill never touches the null source_. The text must outlive
    // the reader.
    atEnd_ = true;
}

// Moves the unread tail to the front and reads behind it. False means that no bytes were added,
// either at the end of input or because the tail already fills the buffer.
bool LineReader::refill() {
    if (atEnd_) return false;
    char* base = storage_.get();
    std::size_t kept = std::size_t(end_ - pos_);
    if (pos_ != base && kept > 0) std::memmove(base, pos_, kept);
    pos_ = base;
    end_ = base + kept;
    if (kept == capacity_) return false;
    std::size_t n = source_->read(base + kept, capacity_ - kept);
    if (n == 0) {
        atEnd_ = true;
        return false;
    }
    end_ += n;
    return true;
}

bool LineReader::next(Line& line) {
    for (;;) {
        const char* stop = findLineEnd(pos_, end_);
        if (stop < end_) {
            if (*stop == '\r' && stop + 1 == end_ && !atEnd_) {
                // A CR at the end of the block: its LF may follow in the next one. The refill
                // moves the buffer, so the line end is looked for again (at the input's end too).
                if (refill() || atEnd_) continue;
            }
            line.text = std::string_view(pos_, std::size_t(stop - pos_));
            line.first = !midLine_;
            midLine_ = false;
            pos_ = stop + 1;
            if (*stop == '\r' && pos_ < end_ && *pos_ == '\n') ++pos_;
            return true;
        }
        if (!atEnd_) {
            // Only a full buffer with no line end in it forces a split; in other cases moving the
            // tail makes room. With a 4-byte buffer, "abcdef" comes as "abcd" with first true,
            // then "ef" with first false.
            bool full = pos_ == begin_ && std::size_t(end_ - begin_) == capacity_;
            if (!full) {
                refill();
                continue;
            }
            // A line longer than the whole buffer: hand it out piece by piece.
            line.text = std::string_view(pos_, std::size_t(end_ - pos_));
            line.first = !midLine_;
            midLine_ = true;
            pos_ = end_;
            return true;
        }
        // Input that ends with a line end gives no extra empty line, while a last line without one
        // is still handed out below.
        if (pos_ == end_) return false;
        line.text = std::string_view(pos_, std::size_t(end_ - pos_));
        line.first = !midLine_;
        midLine_ = false;
        pos_ = end_;
        return true;
    }
}

} // namespace codec
