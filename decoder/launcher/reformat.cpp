#include "decoder/launcher/reformat.h"

#include "common/decodelib/mime_wrapper.h"
#include "common/fallback/working_files.h"
#include "platform/system/ascii_case.h"
#include "platform/system/atomic_file.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace decoder {

namespace {

// Copies bytes to a file through a buffer; remembers a failed write.
class Output {
public:
    explicit Output(std::FILE* file) : file_(file) { buffer_.reserve(kSize); }
    void put(const char* data, std::size_t size) {
        if (buffer_.size() + size > kSize) flush();
        if (size >= kSize) {
            write(data, size);
            return;
        }
        buffer_.insert(buffer_.end(), data, data + size);
    }
    void put(std::string_view text) { put(text.data(), text.size()); }
    bool close() {
        flush();
        if (std::fflush(file_) != 0) failed_ = true;
        if (std::fclose(file_) != 0) failed_ = true;
        return !failed_;
    }

private:
    static constexpr std::size_t kSize = 1 << 20;
    void flush() {
        write(buffer_.data(), buffer_.size());
        buffer_.clear();
    }
    void write(const char* data, std::size_t size) {
        if (size && std::fwrite(data, 1, size, file_) != size) failed_ = true;
    }
    std::FILE* file_;
    std::vector<char> buffer_;
    bool failed_ = false;
};

// Turns the input's bytes into lines: a line ends at CR, CR LF or "<BR>" (a lone LF stays in the
// line), and every line is written with CR LF. Text after the last line end, or a mark at the
// very end, makes one more line.
class BreakSplitter {
public:
    explicit BreakSplitter(Output& out) : out_(out) {}

    void feed(const char* data, std::size_t size) {
        std::size_t i = 0;
        while (i < size) {
            if (afterCr_) {
                afterCr_ = false;
                if (data[i] == '\n') {
                    ++i;
                    continue;
                }
            }
            if (matched_ > 0) {
                i += continueMark(data[i]);
                continue;
            }
            // Copy the run up to the next byte that may start a mark or end a line.
            std::size_t end = i;
            while (end < size && data[end] != '<' && data[end] != '\r') ++end;
            if (end > i) {
                out_.put(data + i, end - i);
                lineOpen_ = true;
                i = end;
                continue;
            }
            if (data[i] == '\r') {
                out_.put("\r\n");
                lineOpen_ = false;
                afterCr_ = true;
            } else {
                matched_ = 1;
            }
            ++i;
        }
    }

    void finish() {
        flushPartialMark();
        if (lineOpen_) out_.put("\r\n");
    }

private:
    static constexpr std::string_view kMark = "<BR>";

    // Takes one byte while part of a mark is held; returns 1 when it used the byte, 0 when the
    // byte is to be looked at again on its own.
    std::size_t continueMark(char c) {
        if (c == kMark[matched_]) {
            if (++matched_ == kMark.size()) {
                matched_ = 0;
                out_.put("\r\n");
                lineOpen_ = true; // what follows the mark is a line, even an empty last one
            }
            return 1;
        }
        flushPartialMark();
        return 0;
    }

    void flushPartialMark() {
        if (matched_ == 0) return;
        out_.put(kMark.data(), matched_);
        lineOpen_ = true;
        matched_ = 0;
    }

    Output& out_;
    std::size_t matched_ = 0;
    bool lineOpen_ = false;
    bool afterCr_ = false;
};

} // namespace

bool isRepairedName(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    return sys::lowerAscii(slash == std::string::npos ? path : path.substr(slash + 1)) == kRepairedName;
}

bool writeHeaderRepair(const std::string& sourceHost, const std::string& targetHost) {
    return decodelib::writeMimeWrapper(sourceHost, kTempName, targetHost,
                                       decodelib::ExistingWrapper::Replace);
}

bool writeBreakRepair(const std::string& sourceHost, const std::string& targetHost) {
    const int in = ::open(sourceHost.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    fallback::WorkingFiles scratch(std::filesystem::path(targetHost).parent_path().string());
    std::string scratchPath;
    std::FILE* file = scratch.create("new", ".tmp", scratchPath);
    if (!file) {
        ::close(in);
        return false;
    }
    Output out(file);
    BreakSplitter splitter(out);
    std::vector<char> chunk(1 << 20);
    bool readFailed = false;
    for (;;) {
        const ssize_t got = ::read(in, chunk.data(), chunk.size());
        if (got < 0) {
            readFailed = true;
            break;
        }
        if (got == 0) break;
        splitter.feed(chunk.data(), static_cast<std::size_t>(got));
    }
    ::close(in);
    splitter.finish();
    if (!out.close() || readFailed) return false;
    // The scratch file goes when `scratch` does, unless the rename took it into place.
    return sys::renameStagedOver(scratchPath, targetHost, sys::Replacing::NewDocument);
}

} // namespace decoder
