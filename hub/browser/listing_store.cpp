/*
 * Orders the listing's rows by one column, comparing texts byte by byte with ASCII case ignored.
 */
#include "hub/browser/listing_store.h"

#include <algorithm>

namespace hub {

namespace {

unsigned char folded(char c) {
    // Unsigned, so bytes above 127 sort after ASCII characters whether or not plain char is
    // signed. Only A to Z are folded.
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

} // namespace

bool sortsBefore(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return folded(x) < folded(y); });
}

void ListingStore::arrange() {
    if (!sorted_)
        return;
    const int key = sortKey_;
    auto keyOf = [key](const ListingRow& r) -> const std::string& { return key == 0 ? r.text : r.subItem(key); };
    // Descending order swaps the arguments instead of reversing the result, so rows with equal
    // keys keep their earlier order in both directions.
    if (sortOrder_ == 0)
        std::stable_sort(rows_.begin(), rows_.end(),
                         [&](const ListingRow& a, const ListingRow& b) { return sortsBefore(keyOf(a), keyOf(b)); });
    else
        std::stable_sort(rows_.begin(), rows_.end(),
                         [&](const ListingRow& a, const ListingRow& b) { return sortsBefore(keyOf(b), keyOf(a)); });
}

} // namespace hub
