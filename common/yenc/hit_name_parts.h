#pragma once
// Parts of one posting saved in one file, one of whose names a transport hit: such a part is
// kept apart as a file of its own name unless everything else it carries ties it to the posting.
#include "common/yenc/header_scan.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace yenc {

// What decoding one part gives: its trailer line (empty when none was met), the CRC-32 and
// length of its data.
struct PartFacts {
    bool trailerMet = false;
    std::string trailer;
    std::uint32_t crc = 0;
    std::uint64_t length = 0;
};
using ReadPart = std::function<PartFacts(const HeaderScan& part)>;

// `parts` are the parts of one name, `others` the other headers of the file. The posting is the
// name with the most parts (it may be one of `others`, and then the two change places). A part of
// another name joins it only where it ties beyond doubt: its number is one the posting lacks,
// its count and the file's size are the posting's, its range fills the place its number leaves
// next to the posting's parts, its data agrees with its own lines (its pcrc32= given and met),
// and it gives the file's CRC-32 as the posting does. `read` decodes a part, for the checks that
// need its data; parts of numbers two candidates claim stay apart. Returns the posting's name.
std::string joinPartsOfHitNames(std::vector<HeaderScan>& parts, std::vector<HeaderScan>& others,
                                const ReadPart& read);

} // namespace yenc
