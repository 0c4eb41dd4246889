// A 100 MB yEnc posting and a 100 MB UUE file decoded from the launcher's first option (click to
// results list, offscreen), beside the small decoder started on the same file in the same run.
#include "bench/support/own_drive.h"
#include "bench/support/run_benchmarks.h"
#include "decoder/launcher/launcher_window.h"
#include "decoder/launcher/program.h"
#include "decoder/launcher/program_calls.h"
#include "smalldecoder/small_decoder_window.h"
#include "tests/smalldecoder/sample_encodings.h"

#include "platform/forms/app.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kInputBytes = std::size_t(100) << 20;
const std::string kFolder = "C:\\in";

std::string chunkOf(std::size_t size, std::size_t seed) {
    std::string data(size, '\0');
    for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<char>((i * 31 + seed * 7 + i / 253) & 0xFF);
    return data;
}

// Written a chunk at a time, so the bench itself needs no memory of the file's size.
void writeInputs(const std::string& hostFolder) {
    std::ofstream yenc(hostFolder + "/post.txt", std::ios::binary);
    yenc << "=ybegin line=128 size=" << kInputBytes << " name=out.bin\r\n";
    std::ofstream uue(hostFolder + "/post.uue", std::ios::binary);
    uue << "begin 644 out.uu\r\n";
    constexpr std::size_t kChunk = 45 * 23302; // whole UUE lines
    for (std::size_t done = 0, n = 0; done < kInputBytes; done += kChunk, ++n) {
        const std::string data = chunkOf(std::min(kChunk, kInputBytes - done), n);
        yenc << sample::yencLines(data, false);
        std::string lines = sample::uuLines(data);
        lines.resize(lines.size() - 3); // each chunk's closing "`" line, written once at the end
        uue << lines;
    }
    yenc << "=yend size=" << kInputBytes << "\r\n";
    uue << "`\r\nend\r\n";
}

void removeOutputs() {
    const std::string host = sys::toHostPath(kFolder);
    for (const char* name : {"out.bin", "out.uu"}) fs::remove(host + "/" + name);
}

void Launcher(benchmark::State& state, const std::string& name) {
    decoder::Program program;
    decoder::ProgramCalls calls;
    program.calls = &calls;
    decoder::useProgram(&program);
    decoder::LauncherWindow& f = *decoder::launcherWindow;
    f.Timer2.Enabled(false);
    f.Show();
    program.session.currentDir = kFolder;
    program.session.currentName = name;
    f.apt[1].Caption(decoder::kDecodePrefix + name);
    for (auto _ : state) {
        f.opt_Click(1);
        state.PauseTiming();
        removeOutputs();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations() * fs::file_size(sys::toHostPath(kFolder + "\\" + name))));
}

// The small decoder started with the file: its window loads, decodes and ends.
void SmallDecoder(benchmark::State& state, const std::string& name) {
    forms::setExitAction([](int) {});
    smalldecoder::setProgramArgument("*" + kFolder + "\\" + name);
    for (auto _ : state) {
        (void)*smalldecoder::smallDecoderWindow;
        state.PauseTiming();
        removeOutputs();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations() * fs::file_size(sys::toHostPath(kFolder + "\\" + name))));
}

BENCHMARK_CAPTURE(SmallDecoder, yenc, "post.txt")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Launcher, yenc, "post.txt")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(SmallDecoder, uue, "post.uue")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Launcher, uue, "post.uue")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    const bench::OwnDrive drive("quellion-decode-bench");
    fs::create_directories(sys::toHostPath(kFolder));
    writeInputs(sys::toHostPath(kFolder));
    drive.startAtHome();
    bench::runHeadlessBenchmarks(argc, argv);
    return 0;
}
