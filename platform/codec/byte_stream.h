#pragma once
// Block-wise byte input and output: one call moves a large block, never a single byte.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace codec {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `capacity` bytes into `dst`; 0 at the end (or on a read error).
    virtual std::size_t read(char* dst, std::size_t capacity) = 0;
};

class FileSource final : public ByteSource {
public:
    explicit FileSource(const std::string& hostPath);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // Length when opened; reads stop there so a file that grows while it is read still ends.
    std::uint64_t size() const { return size_; }
    std::size_t read(char* dst, std::size_t capacity) override;

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::uint64_t consumed_ = 0;
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual bool write(const char* data, std::size_t size) = 0;
};

class StringSink final : public ByteSink {
public:
    // Keeps at most `limit` bytes; the rest is counted but dropped.
    explicit StringSink(std::size_t limit = SIZE_MAX) : limit_(limit) {}
    bool write(const char* data, std::size_t size) override;
    const std::string& data() const { return data_; }

private:
    std::string data_;
    std::size_t limit_;
};

// Appends to an existing file, or creates it.
class AppendingFile final : public ByteSink {
public:
    explicit AppendingFile(const std::string& hostPath);
    ~AppendingFile() override;
    AppendingFile(const AppendingFile&) = delete;
    AppendingFile& operator=(const AppendingFile&) = delete;
    bool isOpen() const { return fd_ >= 0; }
    bool write(const char* data, std::size_t size) override;
    bool close();

private:
    int fd_ = -1;
};

// A new file written beside its final name and renamed over it by commit(), so an existing
// file of that name is replaced only once the new one is complete. Without commit() the
// partial file is removed. Created without executable bits.
class ReplacingFile final : public ByteSink {
public:
    explicit ReplacingFile(std::string finalPath);
    ~ReplacingFile() override;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    bool write(const char* data, std::size_t size) override;
    // Ends the writing but keeps the file staged, so that many can wait for their names without
    // holding a descriptor each; false when a write or the close failed.
    bool close();
    // The final name commit() and keepPartial() give the file, for a writer that learns it late.
    // It must lie on the staged file's file system.
    void retarget(std::string finalPath) { finalPath_ = std::move(finalPath); }
    bool commit();
    // After a failed write: what was written takes the final name unless a file holds it already.
    bool keepPartial();
    void discard();

private:
    std::string finalPath_;
    std::string tempPath_;
    int fd_ = -1;
    bool failed_ = false;
};

// Collects output in one large block and hands it to a sink when full. Coders reserve room,
// fill it and commit what they wrote; nothing reserved is flushed before it is committed.
class OutputBuffer {
public:
    explicit OutputBuffer(ByteSink& sink, std::size_t capacity = std::size_t(1) << 20);
    ~OutputBuffer();
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    char* reserve(std::size_t size) {
        if (capacity_ - used_ < size) makeRoom(size);
        return data_.get() + used_;
    }
    void commit(std::size_t size) { used_ += size; }
    void append(const char* data, std::size_t size);
    void append(std::string_view text) { append(text.data(), text.size()); }
    bool flush();
    bool failed() const { return failed_; }

private:
    void makeRoom(std::size_t size);

    ByteSink& sink_;
    std::unique_ptr<char[]> data_;
    std::size_t capacity_;
    std::size_t used_ = 0;
    bool failed_ = false;
};

// One line of text without its line end (LF, CR LF or a lone CR). A line longer than the
// reader's buffer comes in pieces: `first` is false on every piece after its first one.
struct Line {
    std::string_view text;
    bool first = true;
};

class LineReader {
public:
    static constexpr std::size_t defaultBufferSize = std::size_t(1) << 20;

    explicit LineReader(ByteSource& source, std::size_t bufferSize = defaultBufferSize);
    // Reads straight from memory, without copying.
    explicit LineReader(std::string_view text);

    bool next(Line& line);

    // What has been read but not handed out yet, starting at a line's start (empty in the middle
    // of a long line), for a decoder that takes many whole lines at once; it skips what it took.
    std::string_view buffered() const {
        return midLine_ ? std::string_view() : std::string_view(pos_, std::size_t(end_ - pos_));
    }
    void skip(std::size_t size) { pos_ += size; }

private:
    bool refill();

    ByteSource* source_ = nullptr;
    std::unique_ptr<char[]> storage_;
    std::size_t capacity_ = 0;
    const char* begin_ = nullptr;
    const char* pos_ = nullptr;
    const char* end_ = nullptr;
    bool atEnd_ = false;
    bool midLine_ = false;
};

} // namespace codec
