#pragma once
// The rows of a list view without any window: text, key, small-icon key, sub-items and
// selection of each row, kept in display order. With sorting on, rows are put in order lazily
// (on the next read by position), so filling a sorted view costs one sort, not one per row.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace forms {

enum { lvwAscending = 0, lvwDescending = 1 };

struct ListRow {
    std::string text, key, smallIcon, tag;
    std::vector<std::string> subItems; // sub-item n at n - 1
    bool selected = false;
    int position = 0; // from 0, valid while the rows are in order

    const std::string& subItem(int n) const;
    void setSubItem(int n, const std::string& value);
};

class ListRows {
public:
    // Inserts a row at a position from 0 (-1: at the end); nullptr when the key is taken.
    ListRow* add(int position, const std::string& key, const std::string& text, const std::string& smallIcon);
    bool remove(ListRow* row);
    void clear();

    int count() const { return int(rows_.size()); }
    // The row at a display position from 0 (nullptr outside), sorting first when due.
    ListRow* at(int position);
    ListRow* find(const std::string& key) const;
    // A row's position from 0 in display order, sorting first when due.
    int positionOf(const ListRow* row);

    // The sort settings: key 0 is the row's text, n > 0 its sub-item n; order lvwAscending or
    // lvwDescending. Texts compare without regard to case; equal texts keep their order.
    void setSort(bool sorted, int key, int order);
    bool sorted() const { return sorted_; }
    // Puts the rows in order now when sorting is on and something changed since the last sort.
    void ensureOrder();
    // The text a row is sorted by.
    static const std::string& sortText(const ListRow& row, int key);

    // Every row, in display order (after ensureOrder).
    const std::vector<std::unique_ptr<ListRow>>& rows() const { return rows_; }

private:
    void renumber(size_t from);
    std::vector<std::unique_ptr<ListRow>> rows_;
    std::unordered_map<std::string, ListRow*> keys_;
    bool sorted_ = false;
    int sortKey_ = 0;
    int sortOrder_ = lvwAscending;
    bool dirty_ = false;
};

} // namespace forms
