/*
 * Makes sample data, encodes it in memory, and wraps the file and shell access that codec tests
 * need. For encoding, a source hands the input over in pieces to the stream encoder, and a string
 * sink gathers the text that is returned.
 */
#include "tests/platform/codec/codec_test_support.h"

#include "platform/system/atomic_file.h"

#include <cstdlib>
#include <fstream>

namespace codec_test {

namespace {

// A source over a string, handed out in small blocks to exercise the encoders' carry-over.
class SmallBlockSource final : public codec::ByteSource {
public:
    // Keeps a reference, so the string must outlive the source.
    explicit SmallBlockSource(const std::string& data) : data_(data) {}
    std::size_t read(char* dst, std::size_t capacity) override {
        // With ample capacity, 2500 bytes go out as 1000, 1000, 500 and then 0, which marks the
        // end. As 1000 is not a multiple of 3, three-byte groups straddle two reads.
        std::size_t n = std::min({capacity, data_.size() - pos_, std::size_t(1000)});
        data_.copy(dst, n, pos_);
        pos_ += n;
        return n;
    }

private:
    const std::string& data_;
    std::size_t pos_ = 0;
};

} // namespace

std::string sampleBytes(std::size_t size) {
    std::string bytes(size, '\0');
    // 131 is odd, so 256 successive bytes take each value once; i / 256 shifts the next block by
    // one, so byte 0 is 0 and byte 256 is 1.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = char((i * 131 + i / 256) & 0xFF);
    return bytes;
}

std::string encodeToText(const std::string& bytes, codec::Encoding kind, const std::string& name) {
    SmallBlockSource source(bytes);
    codec::StringSink sink;
    codec::encodeStream(source, bytes.size(), sink, kind, name);
    return sink.data();
}

::testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    // If one string is a prefix of the other, the offset reported is the shorter length.
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    return ::testing::AssertionFailure() << "got " << actual.size() << " bytes, expected " << expected.size()
                                         << ", first difference at offset " << at;
}

std::string readFile(const std::string& path) { return sys::readHostFile(path); }

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool run(const std::string& commandLine) { return std::system(commandLine.c_str()) == 0; }

bool haveTool(const std::string& name) { return run("command -v " + name + " >/dev/null 2>&1"); }

std::string fixturePath(const std::string& relative) { return std::string(CODEC_FIXTURES) + "/" + relative; }

} // namespace codec_test
