// libFuzzer target: arbitrary bytes listed and extracted as an archive.
#include "platform/zip/fuzz/unzip_fuzz_entry.h"

#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The suite's C: drive of the run lives in a temporary folder, never in the real home.
    static std::string drive = (std::filesystem::temp_directory_path() / "unzip-fuzz-drive").string();
    std::filesystem::create_directories(drive);
    setenv("TORVANE_DRIVE_C", drive.c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!zip_fuzz::listAndExtract(data, size)) std::abort();
    return 0;
}
