/*
 * Builds a new play order while the old one stays unchanged. names_ and paths_ grow in step, so
 * one index means the same song in both, and placed_ marks the old rows already used; place,
 * shuffle and clear must keep all three in agreement.
 */
#include "player/reorder.h"

#include "player/playlist.h"

namespace player {

NewOrder::NewOrder(std::vector<std::string> oldRows, std::vector<std::string> oldPaths)
    : oldRows_(std::move(oldRows)), oldPaths_(std::move(oldPaths)), placed_(oldPaths_.size(), false) {
    // Rows are matched to the paths in number, blank ones added or extra ones cut, so an index
    // valid for oldPaths_ is valid for oldRows_ too.
    oldRows_.resize(oldPaths_.size());
}

void NewOrder::place(const std::vector<int>& rows) {
    for (const int row : rows) {
        if (row < 0 || row >= static_cast<int>(oldPaths_.size()) || placed_[static_cast<std::size_t>(row)])
            continue;
        const auto i = static_cast<std::size_t>(row);
        placed_[i] = true;
        names_.push_back(nameOfSongRow(oldRows_[i]));
        paths_.push_back(oldPaths_[i]);
    }
}

void NewOrder::placeRemaining() {
    std::vector<int> all;
    for (int i = 0; i < static_cast<int>(oldPaths_.size()); ++i) all.push_back(i);
    place(all);
}

void NewOrder::clear() {
    names_.clear();
    paths_.clear();
    placed_.assign(oldPaths_.size(), false);
}

std::vector<int> NewOrder::shuffle(const std::function<double()>& next) {
    clear();
    const std::vector<int> drawn = shuffledOrder(static_cast<int>(oldPaths_.size()), next);
    for (const int k : drawn) {
        // Drawn song numbers count from 1, so song 1 is index 0.
        const auto i = static_cast<std::size_t>(k - 1);
        placed_[i] = true;
        paths_.push_back(oldPaths_[i]);
        names_.push_back(fileNameOf(oldPaths_[i]));
    }
    return drawn;
}

std::vector<std::string> NewOrder::rows() const {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < names_.size(); ++i)
        rows.push_back(" " + std::to_string(i + 1) + "   " + names_[i]);
    return rows;
}

} // namespace player
