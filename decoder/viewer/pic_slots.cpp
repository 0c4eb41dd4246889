/*
 * Hands out picture window numbers from a table of free flags, and maps a thumbnail's list entry
 * to the picture to open.
 */
#include "decoder/viewer/pic_slots.h"

#include "common/path_parts.h"
#include "decoder/books/pics_format.h"

#include <optional>

namespace decoder::viewer {

int freeslot(std::vector<std::int16_t>& picWindowFree) {
    // The last index is the highest slot so far; a nonzero flag marks a slot free, and the lowest
    // free one is reused.
    const int n = picWindowFree.empty() ? 0 : int(picWindowFree.size()) - 1;
    for (int k = 1; k <= n; ++k) {
        if (picWindowFree[std::size_t(k)] != 0) {
            picWindowFree[std::size_t(k)] = 0;
            return k;
        }
    }
    // The added flag is 0, so the new slot is already taken: an empty table grows to two entries
    // and gives 1.
    picWindowFree.resize(std::size_t(n + 2), 0);
    return n + 1;
}

} // namespace decoder::viewer

namespace decoder::viewer {

SlotPicture slotPicture(const std::string& entry, int thumbMode, bool favourites,
                        const std::string& tempFolder) {
    const std::string name = common::splitPath(entry).name;
    if (favourites || thumbMode != 2) return entry.empty() ? SlotPicture{} : SlotPicture{entry, name};
    // A stored thumbnail stands for the extracted picture of its name.
    const std::optional<std::string> picture = books::pictureNameOfThumbnail(name);
    if (!picture) return {};
    return {tempFolder + "\\" + *picture, *picture};
}

} // namespace decoder::viewer
