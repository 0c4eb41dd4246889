#pragma once
// The new order the reorder panel builds from a playlist's old order: songs placed by dragging,
// the remaining ones added after them, or a random order. Songs are placed by their old-order
// row, so two songs of one name from different folders can both be placed.
#include <functional>
#include <string>
#include <vector>

namespace player {

class NewOrder {
public:
    // The old order: the song rows as the main window shows them, and their full paths.
    NewOrder(std::vector<std::string> oldRows, std::vector<std::string> oldPaths);

    // Appends the songs of the old-order rows, in the order given, that are not placed yet.
    void place(const std::vector<int>& oldRows);
    // Appends every song not placed yet, in old order.
    void placeRemaining();
    void clear();
    // A fresh random order of every song (`next` gives numbers in [0, 1)); the song numbers
    // drawn (from 1), in drawn order.
    std::vector<int> shuffle(const std::function<double()>& next);

    bool empty() const { return names_.empty(); }
    bool complete() const { return names_.size() == oldPaths_.size(); }
    const std::vector<std::string>& names() const { return names_; } // shown on the right
    const std::vector<std::string>& paths() const { return paths_; }
    // The main window's rows for the new order: " 1   Song".
    std::vector<std::string> rows() const;

private:
    std::vector<std::string> oldRows_, oldPaths_;
    std::vector<bool> placed_;
    std::vector<std::string> names_, paths_;
};

} // namespace player
