#pragma once
// The folder listing, shared with the decoder program.
#include "common/decodelib/folder_listing.h"

namespace smalldecoder {
using decodelib::listFiles;
} // namespace smalldecoder
