/*
 * Puts an entry at the head of a recent list held in a file. recordRecentEntry reads the old
 * items, has updatedRecentList build the new list in memory, then writes it back.
 */
#include "common/recent_list.h"

#include "common/list_file.h"
#include "platform/runtime/files.h"
#include "platform/system/name_case.h"

#include <algorithm>

namespace common {

namespace {

constexpr std::size_t kRecentItemsHeld = 100;
constexpr std::size_t kRecentOldItemsKept = 20;

} // namespace

std::vector<std::string> updatedRecentList(const std::vector<std::string>& oldItems,
                                           const std::string& entry) {
    const std::size_t held = std::min(oldItems.size(), kRecentItemsHeld);
    const std::size_t kept = std::min(held, kRecentOldItemsKept);
    std::vector<std::string> list{entry};
    // An old copy of the entry uses up one of the 20 places: with 30 old items and the entry
    // third, the list gets 1 + 19 = 20 lines.
    for (std::size_t i = 0; i < kept; ++i)
        if (!sys::sameNameIgnoringCase(oldItems[i], entry)) list.push_back(oldItems[i]);
    return list;
}

void recordRecentEntry(const std::string& listPath, const std::string& entry) {
    rt::closeAllFiles();
    // Comes before the read, so that a first run finds a file.
    touchFile(listPath);
    writeListLines(listPath, updatedRecentList(readListItems(listPath, kRecentItemsHeld), entry));
}

} // namespace common
