#pragma once
// One row of an archive listing, as both programs show it: the first 15 characters of the date
// text, the compressed and the uncompressed size, the saving in percent followed by "%", and the
// name in lower case, separated by tabs.
#include "platform/zip/unzip_records.h"

#include <cstdint>
#include <string>

namespace common {

// (uncompressed - compressed) x 100 / uncompressed, rounded half to even; 0 for an empty entry
// and for one that grew. Exact for any 64-bit sizes.
int zipSavingPercent(std::uint64_t uncompressed, std::uint64_t compressed);

std::string zipListRow(const zipio::ZipItemInfo& item);

} // namespace common
