/*
 * Keeps list rows as packed records with an index by display position over them. A row's id is its
 * place in records_; its record points at a block in cells_, and those cells at bytes in arena_,
 * so replaced texts and moved blocks leave gaps that compactArena and compactCells squeeze out.
 * order_ maps position to id, a live record's position maps back, and renumber keeps the two in
 * step. Sort changes only mark the order dirty: at and positionOf call ensureOrder first, while
 * shownAt takes the order as it stands. Storing or widening can move the storage, so cells must be
 * looked up again afterwards.
 */
#include "platform/forms/listview_rows.h"

#include "platform/system/ascii_order.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace forms {

namespace {

// Byte order after folding A-Z to a-z (the order of sorted list boxes).
bool foldedLess(std::string_view a, std::string_view b) { return sys::lessIgnoringAsciiCase(a, b); }

// Some slack before compacting, so small lists never bother.
constexpr std::size_t kArenaSlack = 64 * 1024;
constexpr std::size_t kCellsSlack = 4096;
// How many cells of a row an equal text is looked for among.
constexpr std::uint32_t kSharedWithin = 16;

} // namespace

// The record goes in with empty cells before its texts are stored, because storeFor finds the row
// by id and can match the key against the text just stored. With "a.txt" as both text and key in
// an empty store, the text gets offset 0, length 5 and the key the same cell, so the arena grows
// by 5 bytes, not 10. An empty key is not registered, so several rows may go without one.
ListRows::Id ListRows::add(int position, std::string_view key, std::string_view text,
                           std::string_view smallIcon) {
    if (!key.empty() && keys_.count(std::string(key))) return kNone;
    // kNone is itself the largest Id, so it must not be handed out. Removed rows still count here,
    // as records_ shrinks only in clear.
    if (records_.size() >= kNone) throw std::length_error("list view rows");
    const Id id = Id(records_.size());
    Record record;
    record.flags = kLive;
    record.firstCell = std::uint32_t(cells_.size());
    record.cells = std::uint16_t(cellsPerRow_);
    cells_.resize(cells_.size() + cellsPerRow_);
    record.icon = iconIndexOf(smallIcon);
    records_.push_back(record);
    cells_[records_[id].firstCell + kText] = storeFor(id, kText, text);
    cells_[records_[id].firstCell + kKey] = storeFor(id, kKey, key);
    if (!key.empty()) keys_.emplace(std::string(key), id);

    // Appending leaves a due sort waiting, which keeps filling a sorted view cheap. A position
    // inside the list refers to display order, so the sort has to run before the insert: with
    // order 0, 1, 2, adding at position 1 gives 0, 3, 1, 2, renumbered from 1 on.
    if (position < 0 || position >= count()) {
        records_[id].position = std::uint32_t(order_.size());
        order_.push_back(id);
    } else {
        ensureOrder();
        order_.insert(order_.begin() + position, id);
        renumber(std::size_t(position));
    }
    // With sorting on, the place just given is provisional; the stable sort keeps it only relative
    // to rows with an equal sort text.
    if (sorted_) dirty_ = true;
    return id;
}

// The key and the cell lengths are read before the record is reset, since a row without kLive
// reads as empty. The blank record stays in records_, so the ids of other rows remain valid and
// this one is not reused before a clear.
bool ListRows::remove(Id row) {
    const int at = positionOf(row);
    if (at < 0) return false;
    Record& record = records_[row];
    if (const std::string_view k = key(row); !k.empty()) keys_.erase(std::string(k));
    for (std::uint32_t i = 0; i < record.cells; ++i) arenaLeftBehind_ += cells_[record.firstCell + i].length;
    cellsLeftBehind_ += record.cells;
    record = Record();
    order_.erase(order_.begin() + at);
    renumber(std::size_t(at));
    return true;
}

void ListRows::clear() {
    // Swapped out rather than cleared, so the memory goes back.
    std::vector<Record>().swap(records_);
    std::vector<Cell>().swap(cells_);
    std::string().swap(arena_);
    std::vector<Id>().swap(order_);
    std::unordered_map<std::string, Id>().swap(keys_);
    // Slot 0 has to hold the empty key even with no rows, because index 0 means no icon and
    // smallIconKey falls back on it.
    iconKeys_.assign(1, std::string());
    std::unordered_map<std::string, std::uint32_t>().swap(iconIndexes_);
    cellsPerRow_ = kFirstSubItem;
    arenaLeftBehind_ = cellsLeftBehind_ = 0;
    // Ids restart at 0 after this, so a handle kept from before could match a new row; the changed
    // generation tells them apart. The sort settings survive, and rows added later are sorted by
    // them.
    ++generation_;
    dirty_ = false;
}

// Also false for kNone, since records_ never holds more than kNone entries.
bool ListRows::live(Id row) const { return row < records_.size() && (records_[row].flags & kLive); }

ListRows::Id ListRows::at(int position) {
    ensureOrder();
    return shownAt(position);
}

ListRows::Id ListRows::shownAt(int position) const {
    return position >= 0 && position < count() ? order_[std::size_t(position)] : kNone;
}

ListRows::Id ListRows::find(std::string_view key) const {
    auto it = keys_.find(std::string(key));
    return it == keys_.end() ? kNone : it->second;
}

int ListRows::positionOf(Id row) {
    if (!live(row)) return -1;
    ensureOrder();
    return int(records_[row].position);
}

// A field past the row's block is not an error but reads as empty: a row keeps its narrow block
// while others grow wider.
std::string_view ListRows::cell(Id row, std::uint32_t field) const {
    if (!live(row)) return {};
    const Record& record = records_[row];
    if (field >= record.cells) return {};
    const Cell& c = cells_[record.firstCell + field];
    return std::string_view(arena_).substr(c.offset, c.length);
}

std::string_view ListRows::subItem(Id row, int n) const {
    return n >= 1 && std::uint32_t(n) < kMaxCells - kFirstSubItem
               ? cell(row, kFirstSubItem + std::uint32_t(n) - 1)
               : std::string_view();
}

std::string_view ListRows::smallIcon(Id row) const { return smallIconKey(smallIconIndex(row)); }

std::uint32_t ListRows::smallIconIndex(Id row) const { return live(row) ? records_[row].icon : 0; }

const std::string& ListRows::smallIconKey(std::uint32_t index) const {
    return index < iconKeys_.size() ? iconKeys_[index] : iconKeys_[0];
}

bool ListRows::setSmallIcon(Id row, std::string_view key) {
    if (!live(row)) return false;
    const std::uint32_t index = iconIndexOf(key);
    if (records_[row].icon == index) return false;
    records_[row].icon = index;
    return true;
}

// The bound keeps the cell count within the record's 16 bits: the largest n accepted is 65531,
// which is field 65533 in a block of at least 65534 cells.
bool ListRows::setSubItem(Id row, int n, std::string_view value) {
    if (n < 1 || std::uint32_t(n) >= kMaxCells - kFirstSubItem) return false;
    return setCell(row, kFirstSubItem + std::uint32_t(n) - 1, value);
}

bool ListRows::selected(Id row) const { return live(row) && (records_[row].flags & kSelected); }

void ListRows::setSelected(Id row, bool on) {
    if (!live(row)) return;
    std::uint16_t& flags = records_[row].flags;
    flags = std::uint16_t(on ? flags | kSelected : flags & ~kSelected);
}

bool ListRows::setCell(Id row, std::uint32_t field, std::string_view value) {
    if (!live(row) || cell(row, field) == value) return false;
    if (field >= records_[row].cells) {
        if (value.empty()) return false; // a missing cell already reads as empty
        widen(records_[row], field + 1);
    }
    // Stored before the cell is looked up again: storing can move the arena and the cells.
    const Cell stored = storeFor(row, field, value);
    Cell& c = cells_[records_[row].firstCell + field];
    arenaLeftBehind_ += c.length;
    c = stored;
    // Runs only once the cell holds its new bytes, because compaction rewrites the offsets in
    // cells_ and would leave `stored` stale. An arena of 200,000 bytes is packed at 100,001 left
    // behind; one of 60,000 is not, however much is dead, as the slack is 65,536.
    if (arenaLeftBehind_ > kArenaSlack && arenaLeftBehind_ > arena_.size() / 2) compactArena();
    return true;
}

// Uses the widest width so far, not just `fields`, so that rows of one listing move at most
// rarely. Setting sub-item 2 on a row of 3 cells needs field 4, so its block becomes 5 wide, and
// rows added later start with 5.
void ListRows::widen(Record& record, std::uint32_t fields) {
    cellsPerRow_ = std::max(cellsPerRow_, fields);
    const std::uint32_t first = std::uint32_t(cells_.size());
    cells_.resize(cells_.size() + cellsPerRow_);
    std::copy_n(cells_.begin() + record.firstCell, record.cells, cells_.begin() + first);
    cellsLeftBehind_ += record.cells;
    record.firstCell = first;
    record.cells = std::uint16_t(cellsPerRow_);
    // Safe for the caller's `record` because it lies in records_, where compactCells updates
    // firstCell in place.
    if (cellsLeftBehind_ > kCellsSlack && cellsLeftBehind_ > cells_.size() / 2) compactCells();
}

ListRows::Cell ListRows::storeFor(Id row, std::uint32_t field, std::string_view value) {
    if (value.empty()) return {};
    const auto holds = [&](const Cell& c) {
        return c.length == value.size() && std::string_view(arena_).substr(c.offset, c.length) == value;
    };
    const Record& record = records_[row];
    for (std::uint32_t i = 0; i < std::min(record.cells, std::uint16_t(kSharedWithin)); ++i)
        if (i != field && holds(cells_[record.firstCell + i])) return cells_[record.firstCell + i];
    // The neighbour is the row with the previous id, not the one shown above, so sharing does not
    // depend on sorting.
    if (row > 0 && live(row - 1) && field < records_[row - 1].cells) {
        const Cell& above = cells_[records_[row - 1].firstCell + field];
        if (holds(above)) return above;
    }
    return store(value);
}

// Offsets and lengths are 32-bit, so the arena may not grow past UINT32_MAX bytes. Near that limit
// it is compacted first, and the call repeats once with the copy, which by then is known to fit.
ListRows::Cell ListRows::store(std::string_view value) {
    if (value.empty()) return {};
    if (arena_.size() + value.size() > UINT32_MAX) {
        const std::string copy(value); // the value may lie in the arena being compacted
        compactArena();
        if (arena_.size() + copy.size() > UINT32_MAX) throw std::length_error("list view texts");
        return store(copy);
    }
    const Cell c{std::uint32_t(arena_.size()), std::uint32_t(value.size())};
    // std::less gives a total order even for pointers into unrelated buffers, which the built-in <
    // does not promise.
    const std::less<const char*> before;
    if (!before(value.data(), arena_.data()) && before(value.data(), arena_.data() + arena_.size())) {
        const std::string copy(value); // appending may move the arena under the value
        arena_.append(copy);
    } else {
        arena_.append(value);
    }
    return c;
}

// Each distinct key gets one index, from 1 up, so setSmallIcon can compare indexes instead of
// texts. Keys stay until clear, even when no row uses them.
std::uint32_t ListRows::iconIndexOf(std::string_view key) {
    if (key.empty()) return 0;
    auto [it, added] = iconIndexes_.try_emplace(std::string(key), std::uint32_t(iconKeys_.size()));
    if (added) iconKeys_.emplace_back(key);
    return it->second;
}

void ListRows::compactArena() {
    std::string packed;
    // Shared bytes are counted as left behind once per cell that drops them, so the count can
    // exceed the arena; the min stops the unsigned subtraction from wrapping.
    packed.reserve(arena_.size() - std::min(arenaLeftBehind_, arena_.size()));
    // Cells that shared their bytes share them again: within a row, and with the same field of
    // the live row before.
    std::vector<Cell> was, above, aboveWas;
    // `was` holds the row's cells before packing, since the loop overwrites them; `aboveWas` and
    // `above` are the previous live row before and after. If cells 0 and 3 both pointed at offset
    // 500, cell 0 is copied to, say, 40, and cell 3 then matches it in `was` and takes 40 too.
    for (const Record& record : records_) {
        if (!(record.flags & kLive)) continue;
        was.assign(cells_.begin() + record.firstCell, cells_.begin() + record.firstCell + record.cells);
        for (std::uint32_t i = 0; i < record.cells; ++i) {
            Cell& c = cells_[record.firstCell + i];
            if (c.length == 0) continue;
            const auto sameBytes = [&](const Cell& other) {
                return other.offset == was[i].offset && other.length == was[i].length;
            };
            const std::uint32_t within = std::min(i, kSharedWithin);
            const auto earlier = std::find_if(was.begin(), was.begin() + within, sameBytes);
            if (earlier != was.begin() + within) {
                c = cells_[record.firstCell + std::uint32_t(earlier - was.begin())];
            } else if (i < aboveWas.size() && sameBytes(aboveWas[i])) {
                c = above[i];
            } else {
                const std::uint32_t offset = std::uint32_t(packed.size());
                packed.append(arena_, c.offset, c.length);
                c.offset = offset;
            }
        }
        aboveWas.swap(was);
        above.assign(cells_.begin() + record.firstCell, cells_.begin() + record.firstCell + record.cells);
    }
    arena_.swap(packed);
    arenaLeftBehind_ = 0;
}

// Blocks are laid out again in id order, dropping those of removed rows and the old copies left by
// widen.
void ListRows::compactCells() {
    std::vector<Cell> packed;
    packed.reserve(cells_.size() - cellsLeftBehind_);
    for (Record& record : records_) {
        if (!(record.flags & kLive)) continue;
        const std::uint32_t first = std::uint32_t(packed.size());
        packed.insert(packed.end(), cells_.begin() + record.firstCell,
                      cells_.begin() + record.firstCell + record.cells);
        record.firstCell = first;
    }
    cells_.swap(packed);
    cellsLeftBehind_ = 0;
}

// Turning sorting off leaves the rows in their present order and drops a sort still due.
void ListRows::setSort(bool sorted, int key, int order) {
    if (sorted == sorted_ && key == sortKey_ && order == sortOrder_) return;
    sorted_ = sorted;
    sortKey_ = key;
    sortOrder_ = order;
    dirty_ = sorted;
}

void ListRows::ensureOrder() {
    if (!dirty_) return;
    dirty_ = false;
    // Descending swaps the arguments rather than reversing an ascending result, which would also
    // reverse equal texts: "b", "B", "a" stays as it is, where reversing would give "B", "b", "a".
    if (sortOrder_ == lvwDescending)
        std::stable_sort(order_.begin(), order_.end(), [this](Id a, Id b) {
            return foldedLess(sortText(b, sortKey_), sortText(a, sortKey_));
        });
    else
        std::stable_sort(order_.begin(), order_.end(), [this](Id a, Id b) {
            return foldedLess(sortText(a, sortKey_), sortText(b, sortKey_));
        });
    renumber(0);
}

// Must follow each shift in order_, from the first position affected, or positionOf would return
// old places.
void ListRows::renumber(std::size_t from) {
    for (std::size_t i = from; i < order_.size(); ++i) records_[order_[i]].position = std::uint32_t(i);
}

} // namespace forms
