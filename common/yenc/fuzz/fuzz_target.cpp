// libFuzzer target for the yEnc byte decoder.
#include "common/yenc/fuzz/byte_rules_fuzz.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!yenc_fuzz::byteDecoderMatches(data, size)) std::abort();
    return 0;
}
