#pragma once
// The items of a list or combo box, without any window: text, ItemData, selection, sorting,
// ListIndex, NewIndex and TopIndex as the boxes expose them.
#include <string>
#include <vector>

namespace forms {

class ListModel {
public:
    explicit ListModel(bool sorted = false) : sorted_(sorted) {}

    // Inserts at index (-1: at the end, or in order when sorted); returns where it went.
    int add(const std::string& text, int index = -1);
    bool remove(int index);
    void clear();

    int count() const { return int(items_.size()); }
    bool valid(int index) const { return index >= 0 && index < count(); }
    const std::string& text(int index) const;
    void setText(int index, const std::string& text);
    long itemData(int index) const;
    void setItemData(int index, long value);
    bool selected(int index) const;
    void setSelected(int index, bool on);
    int selCount() const;

    int listIndex() const { return listIndex_; }
    void setListIndex(int index) { listIndex_ = valid(index) ? index : -1; }
    int newIndex() const { return newIndex_; }
    int topIndex() const { return topIndex_; }
    void setTopIndex(int index) { topIndex_ = valid(index) ? index : (count() ? count() - 1 : 0); }
    bool sorted() const { return sorted_; }

private:
    struct Item {
        std::string text;
        long data = 0;
    };
    bool sorted_;
    std::vector<Item> items_;
    std::vector<bool> selected_; // beside the items, which a folder's 100,000 names keep small
    int listIndex_ = -1;
    int newIndex_ = -1;
    int topIndex_ = 0;
};

// Sorted lists order items as text without regard to case.
bool listLess(const std::string& a, const std::string& b);

} // namespace forms
