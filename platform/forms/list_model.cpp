/*
 * Keeps a box's rows in two parallel vectors, items and selection flags, which adding, removing
 * and clearing change together so that one index serves both. Adding and removing also shift the
 * current index so it stays on its row. Reads at a bad index give empty text, zero or false, and
 * writes there are dropped.
 */
#include "platform/forms/list_model.h"

#include "platform/system/ascii_order.h"

#include <algorithm>

namespace forms {

bool listLess(const std::string& a, const std::string& b) { return sys::lessIgnoringAsciiCase(a, b); }

int ListModel::add(const std::string& text, int index) {
    int at;
    // An index in range wins over sorting, and count() itself appends. Otherwise upper_bound puts
    // equal texts in order of arrival.
    if (index >= 0 && index <= count())
        at = index;
    else if (sorted_)
        at = int(std::upper_bound(items_.begin(), items_.end(), text,
                                  [](const std::string& t, const Item& i) { return listLess(t, i.text); }) -
                 items_.begin());
    else
        at = count();
    items_.insert(items_.begin() + at, Item{text});
    selected_.insert(selected_.begin() + at, false);
    // With row 2 current, inserting at 2 makes it 3; inserting at 3 leaves it. No selection (-1)
    // stays -1, as at is never negative.
    if (listIndex_ >= at) ++listIndex_;
    newIndex_ = at;
    return at;
}

bool ListModel::remove(int index) {
    if (!valid(index)) return false;
    items_.erase(items_.begin() + index);
    selected_.erase(selected_.begin() + index);
    if (listIndex_ == index)
        listIndex_ = -1;
    else if (listIndex_ > index)
        --listIndex_;
    newIndex_ = -1;
    // Removing the last of 5 rows with top 4 gives 3; an emptied list gives 0.
    if (topIndex_ >= count()) topIndex_ = std::max(0, count() - 1);
    return true;
}

void ListModel::clear() {
    // The memory of a long list goes back at once, not when the next long one is listed.
    std::vector<Item>().swap(items_);
    std::vector<bool>().swap(selected_);
    listIndex_ = newIndex_ = -1;
    topIndex_ = 0;
}

const std::string& ListModel::text(int index) const {
    // Static, so the returned reference outlives the call.
    static const std::string empty;
    return valid(index) ? items_[size_t(index)].text : empty;
}

void ListModel::setText(int index, const std::string& text) {
    if (valid(index)) items_[size_t(index)].text = text;
}

long ListModel::itemData(int index) const { return valid(index) ? items_[size_t(index)].data : 0; }

void ListModel::setItemData(int index, long value) {
    if (valid(index)) items_[size_t(index)].data = value;
}

bool ListModel::selected(int index) const { return valid(index) && selected_[size_t(index)]; }

void ListModel::setSelected(int index, bool on) {
    if (valid(index)) selected_[size_t(index)] = on;
}

int ListModel::selCount() const { return int(std::count(selected_.begin(), selected_.end(), true)); }

} // namespace forms
