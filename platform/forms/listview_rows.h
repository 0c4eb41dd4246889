#pragma once
// The rows of a list view without any window: text, key, small-icon key, tag, sub-items and
// selection of each row, kept in display order. With sorting on, rows are put in order lazily
// (on the next read by position), so filling a sorted view costs one sort, not one per row.
//
// The rows are packed, as a listing of 100,000 files must stay small: every text lives in one
// byte arena, each row is a fixed record pointing at a block of cells (offset and length into
// the arena; equal texts of a row, or of one column in rows added one after another, share their
// bytes), and small-icon keys are kept once and named by index. A changed text is added to
// the arena and the old bytes left behind; the arena is compacted once more than half of it is
// left behind.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace forms {

enum { lvwAscending = 0, lvwDescending = 1 };

class ListRows {
public:
    // A row's id stays the same while the row lives, whatever is added, removed or sorted. Ids
    // start again at 0 after a clear; generation() tells the fillings apart.
    using Id = std::uint32_t;
    static constexpr Id kNone = UINT32_MAX;

    ListRows() = default;
    ListRows(const ListRows&) = delete;
    ListRows& operator=(const ListRows&) = delete;

    // Inserts a row at a position from 0 (-1 or past the end: at the end); kNone when the key
    // is taken.
    Id add(int position, std::string_view key, std::string_view text, std::string_view smallIcon);
    bool remove(Id row);
    // Removes every row and hands their memory back.
    void clear();

    int count() const { return int(order_.size()); }
    std::uint32_t generation() const { return generation_; }
    bool live(Id row) const;
    // The row at a display position from 0 (kNone outside), sorting first when due.
    Id at(int position);
    // The row at a position as the rows stand now, without sorting (for painting).
    Id shownAt(int position) const;
    Id find(std::string_view key) const;
    // A row's position from 0 in display order (-1 for no live row), sorting first when due.
    int positionOf(Id row);

    // A row's texts; empty for no live row. The views stay valid until the rows next change.
    std::string_view text(Id row) const { return cell(row, kText); }
    std::string_view key(Id row) const { return cell(row, kKey); }
    std::string_view tag(Id row) const { return cell(row, kTag); }
    std::string_view smallIcon(Id row) const;
    // Sub-item n, from 1.
    std::string_view subItem(Id row, int n) const;
    // The small-icon key as an index into the keys kept (0: none), for caches of drawn icons.
    std::uint32_t smallIconIndex(Id row) const;
    std::size_t smallIconCount() const { return iconKeys_.size(); }
    const std::string& smallIconKey(std::uint32_t index) const;

    // Each setter reports whether the value changed.
    bool setText(Id row, std::string_view value) { return setCell(row, kText, value); }
    bool setTag(Id row, std::string_view value) { return setCell(row, kTag, value); }
    bool setSmallIcon(Id row, std::string_view key);
    bool setSubItem(Id row, int n, std::string_view value);

    bool selected(Id row) const;
    void setSelected(Id row, bool on);

    // The sort settings: key 0 is the row's text, n > 0 its sub-item n; order lvwAscending or
    // lvwDescending. Texts compare without regard to case (A-Z); equal texts keep their order.
    void setSort(bool sorted, int key, int order);
    bool sorted() const { return sorted_; }
    // Puts the rows in order now when sorting is on and something changed since the last sort.
    void ensureOrder();
    // The text a row is sorted by.
    std::string_view sortText(Id row, int key) const { return key == 0 ? text(row) : subItem(row, key); }

    // Every row's id in display order (after ensureOrder).
    const std::vector<Id>& order() const { return order_; }

    // The bytes held for texts, live and left behind (for tests of the compaction).
    std::size_t arenaBytes() const { return arena_.size(); }

private:
    enum Field : std::uint32_t { kText = 0, kKey = 1, kTag = 2, kFirstSubItem = 3 };
    static constexpr std::uint32_t kMaxCells = UINT16_MAX;
    struct Cell {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    struct Record {
        std::uint32_t firstCell = 0;
        std::uint16_t cells = 0;
        std::uint16_t flags = 0;
        std::uint32_t icon = 0;
        std::uint32_t position = 0;
    };
    enum : std::uint16_t { kLive = 1, kSelected = 2 };

    std::string_view cell(Id row, std::uint32_t field) const;
    bool setCell(Id row, std::uint32_t field, std::string_view value);
    // Gives a row room for `fields` cells, moving its block to the end of the cells.
    void widen(Record& record, std::uint32_t fields);
    // A text for a row's field: the bytes of an equal text already in the row or in the same
    // field of the row added before it (a listing repeats its types, sizes and dates, and a name
    // often stands twice in a row), else new ones. Stored bytes never change, so cells may share.
    Cell storeFor(Id row, std::uint32_t field, std::string_view value);
    Cell store(std::string_view value);
    std::uint32_t iconIndexOf(std::string_view key);
    void compactArena();
    void compactCells();
    void renumber(std::size_t from);

    std::vector<Record> records_; // by id
    std::vector<Cell> cells_;
    std::string arena_;
    std::vector<Id> order_; // display order
    std::unordered_map<std::string, Id> keys_;
    std::vector<std::string> iconKeys_{std::string()};
    std::unordered_map<std::string, std::uint32_t> iconIndexes_;
    std::uint32_t cellsPerRow_ = kFirstSubItem; // the widest row so far, so rows of a listing share one width
    std::size_t arenaLeftBehind_ = 0;
    std::size_t cellsLeftBehind_ = 0;
    std::uint32_t generation_ = 0;
    bool sorted_ = false;
    int sortKey_ = 0;
    int sortOrder_ = lvwAscending;
    bool dirty_ = false;
};

} // namespace forms
