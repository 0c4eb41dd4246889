// "Set into registry" down to the entries on disk: the three writes of one association into a
// per-user registry file that already holds 10,000 keys.
#include "bench/support/own_drive.h"
#include "bench/support/run_benchmarks.h"
#include "common/association.h"

#include "platform/system/atomic_file.h"
#include "platform/system/drives.h"
#include "platform/system/registry_store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The store is filled and saved before the timed loop, so every timed write meets a registry file
// that already holds state.range(0) keys, .x0 to .x9999 for the registered argument.
void SetIntoRegistry(benchmark::State& state) {
    sys::RegistryStore store;
    for (int i = 0; i < state.range(0); ++i) {
        const std::string id = "prog" + std::to_string(i) + ".exe";
        store.setValue("HKEY_CLASSES_ROOT\\.x" + std::to_string(i), "", id);
    }
    const std::string file = sys::toHostPath("C:\\WINDOWS\\registry.reg");
    fs::create_directories(fs::path(file).parent_path());
    if (!sys::replaceFileContents(file, store.serialize())) state.SkipWithError("registry file not written");
    common::RegistryAssociationWriter writer;
    int n = 0;
    for (auto _ : state) {
        // The extension cycles through e0 to e49: write 51 uses e0 again. However many iterations
        // run, at most 50 extensions are added, so the file stays close to its starting size.
        const common::Association a{"C:\\Program Files\\Tools\\edit.exe", "edit.exe", "",
                                    "e" + std::to_string(n++ % 50)};
        if (!writer.write(a)) state.SkipWithError("write failed");
    }
}
BENCHMARK(SetIntoRegistry)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const bench::OwnDrive drive("association-bench");
    bench::runBenchmarks(argc, argv);
    return 0;
}
