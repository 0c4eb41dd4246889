// yEnc decoding throughput: a 100 MB posting decoded from a file into a file, and the byte rules
// alone in memory. Throughput is counted in bytes of encoded input.
#include "common/yenc/byte_decoder.h"
#include "common/yenc/file_decoder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A single-part posting of `size` random bytes, 128 encoded characters a line, CR LF line ends.
std::string makePosting(std::size_t size) {
    std::mt19937_64 random(42);
    std::string text =
        "Subject: bench\r\n\r\n=ybegin line=128 size=" + std::to_string(size) + " name=bench.bin\r\n";
    text.reserve(size * 103 / 100 + 1000);
    std::size_t column = 0;
    for (std::size_t i = 0; i < size; ++i) {
        unsigned char c = static_cast<unsigned char>((random() & 0xFF) + 42);
        // As posting programs do: blanks, tabs and dots at a line's start and blanks and tabs at its
        // end are escaped too.
        const bool edge = column == 0 || column >= 126;
        const bool critical = c == 0 || c == '\n' || c == '\r' || c == '=' ||
                              ((c == ' ' || c == '\t') && edge) || (c == '.' && column == 0);
        if (critical) {
            text += '=';
            c = static_cast<unsigned char>(c + 64);
            ++column;
        }
        text += static_cast<char>(c);
        if (++column >= 128) {
            text += "\r\n";
            column = 0;
        }
    }
    text += "\r\n=yend size=" + std::to_string(size) + "\r\n";
    return text;
}

const std::string& posting() {
    static const std::string text = makePosting(100u << 20);
    return text;
}

const fs::path& workFolder() {
    static const fs::path folder = [] {
        fs::path p = fs::temp_directory_path() / "yenc-bench";
        fs::create_directories(p);
        std::ofstream(p / "posting.txt", std::ios::binary) << posting();
        return p;
    }();
    return folder;
}

void DecodeFileToFile(benchmark::State& state) {
    const fs::path folder = workFolder();
    const std::string input = (folder / "posting.txt").string();
    for (auto _ : state) {
        // Deleting the last run's output is not part of a decode.
        state.PauseTiming();
        fs::remove(folder / "bench.bin");
        state.ResumeTiming();
        yenc::DecodeResult result = yenc::decodeFile(input, folder.string(), {});
        benchmark::DoNotOptimize(result.bytesWritten);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * posting().size()));
}

void ByteRulesInMemory(benchmark::State& state) {
    const std::string& text = posting();
    std::vector<std::uint8_t> out(text.size());
    for (auto _ : state) {
        yenc::ByteDecoder decoder(state.range(0) != 0);
        std::size_t produced = 0;
        decoder.decode(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), true, out.data(),
                       produced);
        benchmark::DoNotOptimize(produced);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

} // namespace

BENCHMARK(DecodeFileToFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ByteRulesInMemory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
