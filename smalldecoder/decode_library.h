#pragma once
// The Decode/Encode library's calls, shared with the decoder program.
#include "common/decodelib/decode_library.h"

namespace smalldecoder {
using decodelib::DecodeLibrary;
using decodelib::decodeThroughLibrary;
using decodelib::kBase64Result;
using decodelib::LibraryDecode;
} // namespace smalldecoder
