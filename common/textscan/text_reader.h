#pragma once
// Buffered reader of a host file for the decode passes: whole lines and comma-separated items.
// A line ends at CR, at CR LF or, unless the runtime's Line Input rule is asked for, at LF alone,
// so files written on any system read alike. Items follow the runtime's rule: an item ends at a
// comma or a line end; blanks around it are trimmed and double quotes dropped (a comma inside a
// quoted stretch belongs to the item). Line and item reads may be mixed on one file; each goes
// on where the other stopped.
//
// Memory never grows with a line's length: readLine and readItem keep at most kKeptBytes of a
// line or item (lastLength() tells the whole length), and the stream calls hand every byte over
// in pieces for copies that must keep them all.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace textscan {

enum class LineEnds {
    AnyBreak, // CR, CR LF or LF
    CrOrCrLf, // the runtime's Line Input: a lone LF stays inside the line
};

class TextReader {
public:
    static constexpr std::size_t kBufferBytes = std::size_t(1) << 20;
    static constexpr std::size_t kKeptBytes = std::size_t(64) << 10;
    static constexpr std::size_t kFirstReadBytes = std::size_t(64) << 10;

    TextReader() = default;
    explicit TextReader(const std::string& hostPath, LineEnds ends = LineEnds::AnyBreak) {
        open(hostPath, ends);
    }
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    // Opens a regular file without ever waiting (a FIFO or a device is refused, not read).
    bool open(const std::string& hostPath, LineEnds ends = LineEnds::AnyBreak);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    // Whether a read failed: the reads then ended as at the end of the file, short of it.
    bool failed() const { return failed_; }
    bool atEnd() { return peek() < 0; }
    // Goes on reading from the byte at `offset` (a line's start); false when the file cannot seek.
    bool seek(std::uint64_t offset);

    // The next line without its line end (at most kKeptBytes of it). False at the end of the
    // file, the line left unchanged.
    bool readLine(std::string& line);
    // The same, without a copy: the view stays valid until the next read.
    bool nextLine(std::string_view& line);
    // Passes over the lines that do not begin with `letter` (a lower-case ASCII letter, matched in
    // either case) and stops at the start of the next one that does, the place where the reader
    // stands counting as a line's start; false at the end of the file. Fast on long files where
    // such lines are rare.
    bool skipToLineStartingWith(char letter) { return skipToLineStartingWith(letter, letter); }
    // The same for lines that begin with either of two such characters, in one pass.
    bool skipToLineStartingWith(char letter, char other);
    // The whole next line handed to `piece` in order; false at the end of the file.
    bool streamLine(const std::function<void(std::string_view)>& piece);

    // The next item (at most kKeptBytes of it). False at the end of the file, the item left
    // unchanged.
    bool readItem(std::string& item);
    // The whole next item handed to `piece` in order; false at the end of the file.
    bool streamItem(const std::function<void(std::string_view)>& piece);

    // The whole length of the last line or item read, and the bytes its line end took (0 when
    // the file ended or an item ended at a comma).
    std::uint64_t lastLength() const { return lastLength_; }
    unsigned lastLineEnd() const { return lastLineEnd_; }
    // Bytes read from the start of the file so far.
    std::uint64_t offset() const { return bufferStart_ + pos_; }

private:
    int peek() {
        if (pos_ == len_ && !more()) return -1;
        return static_cast<unsigned char>(buf_[pos_]);
    }
    // Keeps the unread bytes and reads more after them; false when nothing more came.
    bool more();
    const char* findBreak(const char* from, const char* to) const;
    // Consumes the line end at pos_ (a break character).
    void takeLineEnd();
    template <typename Take>
    bool scanLine(Take&& take);
    template <typename Take>
    bool scanItem(Take&& take);

    int fd_ = -1;
    LineEnds ends_ = LineEnds::AnyBreak;
    std::unique_ptr<char[]> buf_;
    std::string kept_;
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
    std::uint64_t bufferStart_ = 0;
    std::uint64_t lastLength_ = 0;
    unsigned lastLineEnd_ = 0;
    bool atEof_ = false;
    bool failed_ = false;
};

} // namespace textscan
