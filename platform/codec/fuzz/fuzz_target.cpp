// libFuzzer target; FUZZ_ENTRY names the decoder it drives.
#include "platform/codec/fuzz/fuzz_entries.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!codec_fuzz::FUZZ_ENTRY(data, size)) std::abort();
    return 0;
}
