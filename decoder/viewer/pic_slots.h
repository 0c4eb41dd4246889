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
// `tittwo.Image7_MouseUp`'s step 2: work-list item `item` of the view. In mode 2 the item is a
// stored thumbnail "...\!R29!" + name + ".bmp" and the picture is the extracted file of that
// name in the temporary folder.
SlotPicture slotPicture(const std::vector<std::string>& list, int item, int thumbMode, bool favourites,
                        const std::string& tempFolder);

} // namespace decoder::viewer
