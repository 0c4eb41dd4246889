#pragma once
// The picture windows' slot numbers, and which picture a thumbnail slot stands for.
#include <cstdint>
#include <string>
#include <vector>

namespace decoder::viewer {

// `Module1.freeslot` over the free flags (index 0 unused; empty before the first window).
int freeslot(std::vector<std::int16_t>& picWindowFree);

// What a thumbnail slot stands for: the picture's path and its caption ("" for nothing).
struct SlotPicture {
    std::string path, name;
};
// `thumbnailPanel.Image7_MouseUp`'s step 2: the view's work-list entry under the slot ("" past the
// list's end). In mode 2 the entry is a stored thumbnail "...\!R29!" + name + ".bmp" and the
// picture is the extracted file of that name in the temporary folder.
SlotPicture slotPicture(const std::string& entry, int thumbMode, bool favourites,
                        const std::string& tempFolder);

} // namespace decoder::viewer
