#include "platform/forms/listview_rows.h"

#include "platform/forms/list_model.h"
#include "platform/system/ascii_case.h"

#include <algorithm>

namespace forms {

const std::string& ListRow::subItem(int n) const {
    static const std::string empty;
    return n >= 1 && n <= int(subItems.size()) ? subItems[size_t(n - 1)] : empty;
}

void ListRow::setSubItem(int n, const std::string& value) {
    if (n < 1) return;
    if (int(subItems.size()) < n) subItems.resize(size_t(n));
    subItems[size_t(n - 1)] = value;
}

ListRow* ListRows::add(int position, const std::string& key, const std::string& text,
                       const std::string& smallIcon) {
    if (!key.empty() && keys_.count(key)) return nullptr;
    auto row = std::make_unique<ListRow>();
    row->text = text;
    row->key = key;
    row->smallIcon = smallIcon;
    ListRow* raw = row.get();
    if (!key.empty()) keys_[key] = raw;
    if (position < 0 || position >= count()) {
        raw->position = count();
        rows_.push_back(std::move(row));
    } else {
        ensureOrder();
        rows_.insert(rows_.begin() + position, std::move(row));
        renumber(size_t(position));
    }
    if (sorted_) dirty_ = true;
    return raw;
}

bool ListRows::remove(ListRow* row) {
    const int at = positionOf(row);
    if (at < 0) return false;
    if (!row->key.empty()) keys_.erase(row->key);
    rows_.erase(rows_.begin() + at);
    renumber(size_t(at));
    return true;
}

void ListRows::clear() {
    rows_.clear();
    keys_.clear();
    dirty_ = false;
}

ListRow* ListRows::at(int position) {
    ensureOrder();
    return position >= 0 && position < count() ? rows_[size_t(position)].get() : nullptr;
}

ListRow* ListRows::find(const std::string& key) const {
    auto it = keys_.find(key);
    return it == keys_.end() ? nullptr : it->second;
}

int ListRows::positionOf(const ListRow* row) {
    ensureOrder();
    if (!row || row->position < 0 || row->position >= count() || rows_[size_t(row->position)].get() != row)
        return -1;
    return row->position;
}

void ListRows::setSort(bool sorted, int key, int order) {
    if (sorted == sorted_ && key == sortKey_ && order == sortOrder_) return;
    sorted_ = sorted;
    sortKey_ = key;
    sortOrder_ = order;
    dirty_ = sorted;
}

const std::string& ListRows::sortText(const ListRow& row, int key) {
    return key == 0 ? row.text : row.subItem(key);
}

void ListRows::ensureOrder() {
    if (!dirty_) return;
    dirty_ = false;
    // Each text is folded once, so the sort compares plain bytes (the same order as listLess).
    struct Keyed {
        std::string folded;
        std::unique_ptr<ListRow> row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rows_.size());
    for (auto& row : rows_) {
        std::string folded = sys::lowerAscii(sortText(*row, sortKey_));
        keyed.push_back({std::move(folded), std::move(row)});
    }
    if (sortOrder_ == lvwDescending)
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const Keyed& a, const Keyed& b) { return b.folded < a.folded; });
    else
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const Keyed& a, const Keyed& b) { return a.folded < b.folded; });
    for (size_t i = 0; i < keyed.size(); ++i) rows_[i] = std::move(keyed[i].row);
    renumber(0);
}

void ListRows::renumber(size_t from) {
    for (size_t i = from; i < rows_.size(); ++i) rows_[i]->position = int(i);
}

} // namespace forms
