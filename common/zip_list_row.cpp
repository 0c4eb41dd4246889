/*
 * Builds the tab-separated text row for one archive entry, with a saving worked out in integers
 * only.
 */
#include "common/zip_list_row.h"

#include "platform/system/ascii_case.h"

namespace common {

int zipSavingPercent(std::uint64_t uncompressed, std::uint64_t compressed) {
    if (uncompressed == 0 || compressed >= uncompressed) return 0;
    // The product with 100 can pass 64 bits.
    const unsigned __int128 scaled = static_cast<unsigned __int128>(uncompressed - compressed) * 100;
    auto quotient = static_cast<std::uint64_t>(scaled / uncompressed);
    const auto twiceRest = static_cast<unsigned __int128>(scaled % uncompressed) * 2;
    // 200 bytes packed to 199 save 0.5, which stays 0; packed to 197 they save 1.5, which becomes
    // 2.
    if (twiceRest > uncompressed || (twiceRest == uncompressed && quotient % 2 == 1)) ++quotient;
    return static_cast<int>(quotient);
}

std::string zipListRow(const zipio::ZipItemInfo& item) {
    const std::uint64_t size = item.uncompressedSize(), compressed = item.compressedSize();
    return std::string(item.dateText().substr(0, 15)) + '\t' + std::to_string(compressed) + '\t' +
           std::to_string(size) + '\t' + std::to_string(zipSavingPercent(size, compressed)) + "%\t" +
           sys::lowerAscii(item.name());
}

} // namespace common
