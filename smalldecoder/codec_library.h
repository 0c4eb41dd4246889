#pragma once
// The Decode/Encode library as the platform provides it, shared with the decoder program.
#include "common/decodelib/codec_library.h"
#include "smalldecoder/decode_library.h"

namespace smalldecoder {
using decodelib::CodecLibrary;
} // namespace smalldecoder
