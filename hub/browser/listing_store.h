#pragma once
// The rows of the current listing in their shown order, with the list view's sort: a key (0 the
// row's text, else a sub-item), a direction and whether sorting is on. Every view reads the
// entries from here by position.
#include "hub/browser/listing_row.h"

#include <vector>

namespace hub {

class ListingStore {
public:
    void clear() { rows_.clear(); }
    void add(ListingRow row) { rows_.push_back(std::move(row)); }
    // Puts the rows in the current sort order (when sorting is on); call after adding.
    void arrange();

    int count() const { return static_cast<int>(rows_.size()); }
    const ListingRow& row(int index) const { return rows_.at(static_cast<std::size_t>(index)); }

    int sortKey() const { return sortKey_; }
    int sortOrder() const { return sortOrder_; }
    bool sorted() const { return sorted_; }
    void sortKey(int key) { sortKey_ = key; }
    void sortOrder(int order) { sortOrder_ = order; }
    void sorted(bool on) { sorted_ = on; }

private:
    std::vector<ListingRow> rows_;
    int sortKey_ = 0;
    int sortOrder_ = 0; // 0 ascending, 1 descending
    bool sorted_ = false;
};

// Text order of the list view's sort: without regard to letter case.
bool sortsBefore(const std::string& a, const std::string& b);

} // namespace hub
