// Throughput of the codec on about 100 MB of encoded text, memory to file, beside Debian's own
// tools (sharutils uudecode/uuencode, coreutils base64, macutils binhex) run on the same data in
// the same run; and the peak memory of a whole-file decode at two input sizes.
#include "bench/support/child_process.h"
#include "bench/support/run_benchmarks.h"
#include "bench/support/work_folder.h"
#include "platform/codec/codec.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using codec::Encoding;

// The size must stay a multiple of 8, because rawBytes fills the buffer in whole 8-byte steps. 72
// << 20 is 75,497,472 bytes, or 9,437,184 such steps.
constexpr std::size_t rawSize = 72u << 20; // encodes to about 100 MB of text

// CODEC_BENCH_DIR picks the file system the outputs go to (/tmp when unset).
std::string workDir() {
    // The static runs workFolder once per process, so the outputs of the benchmarks and the
    // removal at the end of main agree on one folder.
    static const std::string dir = bench::workFolder("CODEC_BENCH_DIR", "codec-bench");
    return dir;
}

const std::string& rawBytes() {
    // Built on the first call and then shared. The generator is a 64-bit xorshift with a fixed
    // seed, so each run and each codec gets the same bytes. The seed must not be zero, since
    // xorshift would then yield zeros for ever.
    static const std::string bytes = [] {
        std::string b(rawSize, '\0');
        std::uint64_t x = 0x9E3779B97F4A7C15ull;
        for (std::size_t i = 0; i < b.size(); i += 8) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            // Writes 8 bytes at i. The last step starts at size - 8 and ends exactly at the end of
            // the string.
            std::memcpy(&b[i], &x, 8);
        }
        return b;
    }();
    return bytes;
}

// Hands out a string piece by piece through the codec's reading interface. It keeps a reference,
// so the string must outlive the source, and it cannot be rewound: a second pass needs a new
// object.
class MemorySource final : public codec::ByteSource {
public:
    explicit MemorySource(const std::string& data) : data_(data) {}
    std::size_t read(char* dst, std::size_t capacity) override {
        // pos_ never passes the size, so the subtraction cannot wrap. With 100 bytes and a
        // capacity of 64, successive calls return 64, 36 and then 0, and 0 means the end.
        std::size_t n = std::min(capacity, data_.size() - pos_);
        std::memcpy(dst, data_.data() + pos_, n);
        pos_ += n;
        return n;
    }

private:
    const std::string& data_;
    std::size_t pos_ = 0;
};

std::string encodeInMemory(const std::string& bytes, Encoding kind) {
    MemorySource source(bytes);
    codec::StringSink sink;
    codec::encodeStream(source, bytes.size(), sink, kind, "data.bin");
    return sink.data();
}

// Encodes the raw bytes once per encoding and keeps the result, so callers may hold the reference
// for the life of the process. An empty slot means not made yet. The enum value is the index, so
// an Encoding with a value above 4 needs a larger array, here and in encodedFile.
const std::string& encodedText(Encoding kind) {
    static std::string texts[5];
    std::string& t = texts[int(kind)];
    if (t.empty()) t = encodeInMemory(rawBytes(), kind);
    return t;
}

// The encoded text also as a file, for the outside tools (Base64: the bare body with LF line ends,
// as base64 -d takes it without being told to skip characters).
std::string encodedFile(Encoding kind) {
    // Same scheme as encodedText: an empty path means the file has not been written yet.
    static std::string paths[5];
    std::string& p = paths[int(kind)];
    if (p.empty()) {
        const std::string& text = encodedText(kind);
        std::string body = text;
        if (kind == Encoding::Base64) {
            body.clear();
            // The search for the blank line starts at Content-Disposition, so an earlier blank
            // line is not taken for the end of the part's headers. The 4 steps over the two CR LF
            // pairs to the first character of the body.
            for (std::size_t i = text.find("\r\n\r\n", text.find("Content-Disposition")) + 4; i < text.size();
                 ++i)
                if (text[i] != '\r') body += text[i];
        }
        p = workDir() + "/encoded." + std::to_string(int(kind));
        FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(body.data(), 1, body.size(), f);
        std::fclose(f);
    }
    return p;
}

// Writes the raw bytes to disk on the first call, as input for the outside encoders, which take a
// file and not memory.
std::string rawFile() {
    static const std::string p = [] {
        std::string path = workDir() + "/raw.bin";
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(rawBytes().data(), 1, rawBytes().size(), f);
        std::fclose(f);
        return path;
    }();
    return p;
}

// Times decoding from memory into a new file. The text is fetched before the loop, so a first-time
// encoding of 72 MB stays out of the figure. The rate counts encoded text, as it does for the
// outside decoders, so the two can be compared directly.
void decodeMemoryToFile(benchmark::State& state, Encoding kind) {
    const std::string& text = encodedText(kind);
    const std::string out = workDir() + "/decoded.bin";
    for (auto _ : state) {
        state.PauseTiming(); // the previous output goes outside the timing, as for the outside tools
        unlink(out.c_str());
        state.ResumeTiming();
        // The callback is given an index and a name and ignores both, so the output goes to the
        // fixed path whatever name the text carries.
        Encoding got = codec::decodeText(text, [&](std::size_t, const std::string&) { return out; });
        // decodeText returns the encoding it found, and anything but the one used to make the text
        // counts as a failure.
        if (got != kind) state.SkipWithError("decode failed");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    state.counters["input_MB"] = double(text.size()) / 1e6;
}

// Times encoding from memory into a file, including the commit. The rate counts raw bytes, the
// same measure the outside encoders get through rawSize.
void encodeMemoryToFile(benchmark::State& state, Encoding kind) {
    const std::string out = workDir() + "/encoded.out";
    for (auto _ : state) {
        state.PauseTiming();
        unlink(out.c_str());
        state.ResumeTiming();
        // A source is used up after one pass, so each iteration needs its own.
        MemorySource source(rawBytes());
        codec::ReplacingFile file(out);
        // The order matters: commit runs only after encodeStream has succeeded, so a failed
        // encoding is not committed.
        if (!codec::encodeStream(source, rawBytes().size(), file, kind, "data.bin") || !file.commit())
            state.SkipWithError("encode failed");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(rawBytes().size()));
}

// Runs an outside tool once per iteration and reports the seconds runTool returns. The deletions
// here are therefore not counted, but the benchmark must be registered with UseManualTime. The
// callers leave in or out empty where the tool gets that file through its arguments.
void debianTool(benchmark::State& state, const std::vector<std::string>& args, const std::string& in,
                const std::string& out, std::size_t bytes) {
    for (auto _ : state) {
        // Deletes an output that is named among the arguments, such as the theirs.bin that
        // uudecode gets after -o. Comparing the start of the path spares the inputs: encoded.0 and
        // raw.bin lie in the same folder but do not begin with "theirs".
        for (const std::string& a : args)
            if (a.rfind(workDir() + "/theirs", 0) == 0) unlink(a.c_str());
        if (!out.empty()) unlink(out.c_str());
        double seconds = bench::runTool(args, in, out);
        // A negative time is runTool's sign of failure. The loop ends at once, so that value never
        // reaches SetIterationTime.
        if (seconds < 0) {
            state.SkipWithError((args[0] + " failed or is not installed").c_str());
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}

void BM_Decode_Uue(benchmark::State& s) { decodeMemoryToFile(s, Encoding::Uue); }
void BM_Decode_Base64(benchmark::State& s) { decodeMemoryToFile(s, Encoding::Base64); }
void BM_Decode_Xxe(benchmark::State& s) { decodeMemoryToFile(s, Encoding::Xxe); }
void BM_Decode_BinHex(benchmark::State& s) { decodeMemoryToFile(s, Encoding::BinHex); }
void BM_Encode_Uue(benchmark::State& s) { encodeMemoryToFile(s, Encoding::Uue); }
void BM_Encode_Base64(benchmark::State& s) { encodeMemoryToFile(s, Encoding::Base64); }
void BM_Encode_Xxe(benchmark::State& s) { encodeMemoryToFile(s, Encoding::Xxe); }
void BM_Encode_BinHex(benchmark::State& s) { encodeMemoryToFile(s, Encoding::BinHex); }

void BM_Debian_uudecode(benchmark::State& s) {
    std::string in = encodedFile(Encoding::Uue);
    // uudecode writes to the file given with -o, so no output is redirected and debianTool finds
    // the old file through the arguments.
    debianTool(s, {"uudecode", "-o", workDir() + "/theirs.bin", in}, "", "",
               encodedText(Encoding::Uue).size());
}
void BM_Debian_base64_decode(benchmark::State& s) {
    std::string in = encodedFile(Encoding::Base64);
    debianTool(s, {"base64", "-d"}, in, workDir() + "/theirs.bin", encodedText(Encoding::Base64).size());
}
void BM_Debian_uuencode(benchmark::State& s) {
    // uuencode takes the input file and the name to put in its header, and writes to standard
    // output, hence the separate output path.
    debianTool(s, {"uuencode", rawFile(), "data.bin"}, "", workDir() + "/theirs.uue", rawSize);
}
void BM_Debian_base64_encode(benchmark::State& s) {
    debianTool(s, {"base64"}, rawFile(), workDir() + "/theirs.b64", rawSize);
}
void BM_Debian_binhex_encode(benchmark::State& s) {
    debianTool(s, {"binhex", "-d", rawFile()}, "", workDir() + "/theirs.hqx", rawSize);
}

// Peak resident memory (VmHWM) of a fresh process (this program, started with --decode-only) that decodes
// a UUE file of range(0) MB from disk to disk: the same at both sizes when memory is bounded.
void BM_PeakMemory_DecodeFile(benchmark::State& state) {
    // The argument is in MB of raw data: 10 gives 10,485,760 bytes. Below it is capped at the 72
    // MB that rawBytes holds, so a larger argument would measure the same input again.
    const std::size_t size = std::size_t(state.range(0)) << 20;
    const std::string in = workDir() + "/peak.uue";
    {
        // The inner block closes the input file before the child process opens it.
        MemorySource source(rawBytes());
        codec::ReplacingFile file(in);
        // The source holds the full 72 MB, so the length argument carries the limit for the
        // smaller size.
        codec::encodeStream(source, std::min(size, rawBytes().size()), file, Encoding::Uue, "data.bin");
        file.commit();
    }
    long peakKb = 0;
    for (auto _ : state) {
        const std::string out = in + ".out";
        // A fresh process is needed because this one already holds the raw bytes, and its
        // high-water mark would hide the decoder's. The child writes its figure to its output path
        // plus ".peak", so the name given here must keep that form.
        peakKb = bench::childPeakKb({"--decode-only", in, out}, out + ".peak");
        if (peakKb < 0) state.SkipWithError("no peak memory figure");
    }
    // 45 raw bytes make a UUE line of 63 characters: one for the length, 60 of data, and CR LF.
    // 10,485,760 bytes thus give 14,680,064, shown as 14.68; the header and trailer lines are not
    // counted.
    state.counters["input_MB"] = double(std::min(size, rawBytes().size()) * 63 / 45) / 1e6;
    state.counters["peak_rss_MB"] = double(peakKb) / 1024.0;
}

} // namespace

// Wall-clock time is used because writing a file also waits on the disk, which CPU time would
// miss. The outside tools run in child processes and report their own measured time instead.
BENCHMARK(BM_Decode_Uue)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_Debian_uudecode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Decode_Base64)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_Debian_base64_decode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Decode_Xxe)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_Decode_BinHex)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_Encode_Uue)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_Debian_uuencode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Encode_Base64)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_Debian_base64_encode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Encode_Xxe)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_Encode_BinHex)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_Debian_binhex_encode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
// One iteration per size is enough, since the result is a memory peak and not an average time.
BENCHMARK(BM_PeakMemory_DecodeFile)->Arg(10)->Arg(70)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Child mode, started by BM_PeakMemory_DecodeFile. It is handled before the benchmark library
    // sees the arguments and returns without touching workDir, so the child cannot remove the
    // folder its parent is still using.
    if (argc == 4 && std::string(argv[1]) == "--decode-only") {
        const std::string out = argv[3];
        codec::decodeFile(argv[2], [&](std::size_t, const std::string&) { return out; });
        // Written after the decode, so that the peak covers the whole of it.
        bench::writeOwnPeakKb(out + ".peak");
        return 0;
    }
    bench::runBenchmarks(argc, argv);
    std::error_code ignored;
    // The error_code form keeps a failed removal from throwing out of main.
    std::filesystem::remove_all(workDir(), ignored);
    return 0;
}
