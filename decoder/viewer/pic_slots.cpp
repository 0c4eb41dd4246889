#include "decoder/viewer/pic_slots.h"

namespace decoder::viewer {

int freeslot(std::vector<std::int16_t>& picWindowFree) {
    const int n = picWindowFree.empty() ? 0 : int(picWindowFree.size()) - 1;
    for (int k = 1; k <= n; ++k) {
        if (picWindowFree[std::size_t(k)] != 0) {
            picWindowFree[std::size_t(k)] = 0;
            return k;
        }
    }
    picWindowFree.resize(std::size_t(n + 2), 0);
    return n + 1;
}

} // namespace decoder::viewer

namespace decoder::viewer {

SlotPicture slotPicture(const std::vector<std::string>& list, int item, int thumbMode, bool favourites,
                        const std::string& tempFolder) {
    if (item < 0 || item >= int(list.size())) return {};
    const std::string& entry = list[std::size_t(item)];
    const auto afterLastBackslash = [](const std::string& path) {
        const auto cut = path.rfind('\\');
        return cut == std::string::npos ? path : path.substr(cut + 1);
    };
    if (favourites || thumbMode != 2)
        return entry.empty() ? SlotPicture{} : SlotPicture{entry, afterLastBackslash(entry)};
    // "...\!R29!" + name + ".bmp": the extracted picture of that name.
    const auto at = entry.find("\\!R29!");
    if (at == std::string::npos) return {};
    const std::string tail = entry.substr(at + 1);
    if (tail.size() <= 9) return {};
    const std::string name = tail.substr(5, tail.size() - 9);
    return {tempFolder + "\\" + name, name};
}

} // namespace decoder::viewer
