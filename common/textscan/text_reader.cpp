#include "common/textscan/text_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace textscan {

TextReader::~TextReader() { close(); }

bool TextReader::open(const std::string& hostPath, LineEnds ends) {
    close();
    ends_ = ends;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
#ifdef POSIX_FADV_SEQUENTIAL
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    fd_ = fd;
    if (!buf_) buf_ = std::make_unique_for_overwrite<char[]>(kBufferBytes);
    return true;
}

void TextReader::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    pos_ = len_ = 0;
    bufferStart_ = 0;
    lastLength_ = 0;
    lastLineEnd_ = 0;
    atEof_ = false;
    failed_ = false;
}

bool TextReader::seek(std::uint64_t offset) {
    if (fd_ < 0 || ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) return false;
    bufferStart_ = offset;
    pos_ = len_ = 0;
    atEof_ = false;
    kept_.clear();
    return true;
}

bool TextReader::more() {
    if (fd_ < 0 || atEof_) return false;
    if (pos_ > 0) {
        std::memmove(buf_.get(), buf_.get() + pos_, len_ - pos_);
        bufferStart_ += pos_;
        len_ -= pos_;
        pos_ = 0;
    }
    if (len_ == kBufferBytes) return false;
    for (;;) {
        // A look at a file's start reads little; a scan reads the buffer full, in few calls.
        const std::size_t want =
            bufferStart_ + len_ == 0 ? std::min(kBufferBytes - len_, kFirstReadBytes) : kBufferBytes - len_;
        const ssize_t got = ::read(fd_, buf_.get() + len_, want);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            failed_ = got < 0;
            atEof_ = true;
            return false;
        }
        len_ += static_cast<std::size_t>(got);
        return true;
    }
}

const char* TextReader::findBreak(const char* p, const char* end) const {
    if (ends_ == LineEnds::CrOrCrLf) {
        const void* cr = std::memchr(p, '\r', static_cast<std::size_t>(end - p));
        return cr ? static_cast<const char*>(cr) : end;
    }
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (p < end && *p != '\r' && *p != '\n') ++p;
    return p;
}

namespace {

bool isBreak(char c) { return c == '\r' || c == '\n'; }

bool isLetterInAnyCase(char c, char lower) { return (static_cast<unsigned char>(c) | 0x20) == lower; }

bool isEitherLetter(char c, char lower, char other) {
    return isLetterInAnyCase(c, lower) || isLetterInAnyCase(c, other);
}

// The first line break in [p, end - 1) whose next byte is either letter in either case; null if
// none.
const char* findBreakBeforeLetter(const char* p, const char* end, char lower, char other) {
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    const __m128i fold = _mm_set1_epi8(0x20), letter = _mm_set1_epi8(lower), second = _mm_set1_epi8(other);
    while (end - p >= 17) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i next = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1)), fold);
        const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(here, cr), _mm_cmpeq_epi8(here, lf));
        const __m128i starts = _mm_or_si128(_mm_cmpeq_epi8(next, letter), _mm_cmpeq_epi8(next, second));
        const int mask = _mm_movemask_epi8(_mm_and_si128(breaks, starts));
        if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    for (; end - p >= 2; ++p)
        if (isBreak(*p) && isEitherLetter(p[1], lower, other)) return p;
    return nullptr;
}

} // namespace

bool TextReader::skipToLineStartingWith(char letter, char other) {
    if (ends_ != LineEnds::AnyBreak) {
        // A lone LF does not end a line here: line by line.
        std::string_view line;
        for (int c; (c = peek()) >= 0; nextLine(line))
            if (isEitherLetter(static_cast<char>(c), letter, other)) return true;
        return false;
    }
    for (;;) {
        if (peek() < 0) return false;
        if (isEitherLetter(buf_[pos_], letter, other)) return true;
        const char* from = buf_.get() + pos_;
        const char* end = buf_.get() + len_;
        if (const char* at = findBreakBeforeLetter(from, end, letter, other)) {
            pos_ += static_cast<std::size_t>(at + 1 - from);
            return true;
        }
        // A break at the very end keeps its place until the byte after it has been read.
        pos_ = len_ - (isBreak(end[-1]) ? 1 : 0);
        if (!more()) {
            pos_ = len_;
            return false;
        }
    }
}

void TextReader::takeLineEnd() {
    const char c = buf_[pos_++];
    lastLineEnd_ = 1;
    if (c == '\r' && peek() == '\n') {
        ++pos_;
        lastLineEnd_ = 2;
    }
}

template <typename Take>
bool TextReader::scanLine(Take&& take) {
    if (peek() < 0) return false;
    lastLength_ = 0;
    lastLineEnd_ = 0;
    for (;;) {
        const char* from = buf_.get() + pos_;
        const char* to = buf_.get() + len_;
        const char* brk = findBreak(from, to);
        const std::size_t n = static_cast<std::size_t>(brk - from);
        if (n > 0) take(std::string_view(from, n));
        lastLength_ += n;
        pos_ += n;
        if (brk < to) {
            takeLineEnd();
            return true;
        }
        if (!more()) return true; // the file ends the line
    }
}

template <typename Take>
bool TextReader::scanItem(Take&& take) {
    if (peek() < 0) return false;
    auto isBlank = [](int c) { return c == ' ' || c == '\t'; };
    while (isBlank(peek())) ++pos_;
    lastLength_ = 0;
    lastLineEnd_ = 0;
    bool quoted = false;
    // Blanks are held back until something follows them: at the item's end they are trimmed.
    std::string blanks;
    auto put = [&](char c) {
        if (!blanks.empty()) {
            take(std::string_view(blanks));
            lastLength_ += blanks.size();
            blanks.clear();
        }
        take(std::string_view(&c, 1));
        ++lastLength_;
    };
    for (int c; (c = peek()) >= 0;) {
        if (c == '\r' || c == '\n') {
            lastLineEnd_ = 1;
            ++pos_;
            if (c == '\r' && peek() == '\n') {
                ++pos_;
                lastLineEnd_ = 2;
            }
            break;
        }
        ++pos_;
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (c == ',' && !quoted) break;
        if (!quoted && isBlank(c) && blanks.size() < kKeptBytes) {
            blanks.push_back(static_cast<char>(c));
            continue;
        }
        put(static_cast<char>(c));
    }
    return true;
}

bool TextReader::readLine(std::string& line) {
    std::string_view view;
    if (!nextLine(view)) return false;
    line.assign(view);
    return true;
}

bool TextReader::nextLine(std::string_view& line) {
    if (peek() < 0) return false;
    // Most lines lie whole in the buffer and are seen in place.
    for (;;) {
        const char* from = buf_.get() + pos_;
        const char* end = buf_.get() + len_;
        const char* brk = findBreak(from, end);
        // A CR at the buffer's end needs the next byte first (it may be the LF of a pair).
        if (brk < end && (*brk != '\r' || brk + 1 < end || atEof_)) {
            const std::size_t n = static_cast<std::size_t>(brk - from);
            if (n > kKeptBytes) break;
            line = std::string_view(from, n);
            lastLength_ = n;
            pos_ += n;
            takeLineEnd(); // reads nothing more: the byte after the break is buffered or the file ended
            return true;
        }
        if (len_ - pos_ > kKeptBytes || !more()) break;
    }
    // A line longer than what is kept, or the file's last line: kept in part, the rest counted.
    kept_.clear();
    scanLine([this](std::string_view piece) {
        if (kept_.size() < kKeptBytes) kept_.append(piece.substr(0, kKeptBytes - kept_.size()));
    });
    line = kept_;
    return true;
}

bool TextReader::streamLine(const std::function<void(std::string_view)>& piece) { return scanLine(piece); }

bool TextReader::readItem(std::string& item) {
    std::string text;
    if (!scanItem([&text](std::string_view piece) {
            if (text.size() < kKeptBytes) text.append(piece.substr(0, kKeptBytes - text.size()));
        }))
        return false;
    item = std::move(text);
    return true;
}

bool TextReader::streamItem(const std::function<void(std::string_view)>& piece) {
    // Bytes come one by one from the item rules; they are handed on in larger pieces.
    std::string pending;
    const bool got = scanItem([&](std::string_view bytes) {
        pending.append(bytes);
        if (pending.size() >= kKeptBytes) {
            piece(pending);
            pending.clear();
        }
    });
    if (!pending.empty()) piece(pending);
    return got;
}

} // namespace textscan
