/*
 * Works out what a page of thumbnails holds without touching a window. A view function builds the
 * ordered list of paths, planPage turns its length and the scroll position into a range of items,
 * and slotShows tells how a path is drawn. The functions share no state: they work from their
 * arguments and, for the Files and Favorites views, from what is on disk.
 */
#include "decoder/viewer/fill_engine.h"

#include "decoder/books/favourite_lists.h"

#include "common/list_file.h"
#include "platform/forms/disk_entries.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/host_paths.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace decoder::viewer {

// The first limit that fits wins, so the tests must stay in rising order. A limit belongs to the
// next size up, except the last: 12999 gives 9 and 13000 gives 10, but 17990 still gives 12.
int pageSizeForScreenHeight(int h) {
    if (h < 7900) return 5;
    if (h < 11000) return 6;
    if (h < 12950) return 8;
    if (h < 13000) return 9;
    if (h < 15000) return 10;
    if (h < 15400) return 11;
    if (h <= 17990) return 12;
    return 13;
}

namespace {

// A path shorter than count is used whole. Taking each byte as unsigned char matters because
// tolower is undefined for negative values other than EOF.
std::string lowerTail(const std::string& path, std::size_t count) {
    std::string tail = path.size() >= count ? path.substr(path.size() - count) : path;
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return tail;
}

bool oneOf(const std::string& key, std::initializer_list<const char*> keys) {
    return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
}

} // namespace

SlotShows slotShows(const std::string& path, FillView view) {
    // Three characters are compared without looking for a dot, so a four-letter extension matches
    // by its end: "tml" for .html, "peg" for .jpeg or .mpeg.
    const std::string key = lowerTail(path, 3);
    if (view != FillView::Pics && oneOf(key, {"txt", "txx", "wri", "doc", "dox"}))
        return SlotShows::StockIcon;
    if (oneOf(key, {"htm", "tml", "htx", "xls", "mdb", "hlp", "bmx"})) return SlotShows::StockIcon;
    if (key == "peg") {
        // The character before "peg" tells a film from a picture; a path of just "peg" has none
        // and shows nothing.
        const std::string fourth = path.size() >= 4 ? lowerTail(path, 4).substr(0, 1) : "";
        if (fourth == "m") return SlotShows::StockIcon;
        return fourth == "j" ? SlotShows::Picture : SlotShows::Nothing;
    }
    if (oneOf(key, {"avi", "mpg", "mov", "fli", "url", "web", "zip", "mim", "mme", "uue", "xxe"}))
        return SlotShows::StockIcon;
    if (oneOf(key, {"jpg", "gif", "pcx", "png", "fif", "tga", "tif", "dib", "bmp"}))
        return SlotShows::Picture;
    if (oneOf(key, {"ico", "hpp"})) return SlotShows::PlainPicture;
    return SlotShows::Nothing;
}

int scrollMaximum(int n, int pageSize, bool firstHalfOnly) {
    if (!firstHalfOnly) return n - pageSize;
    // With 10 items a page, 25 items give 2.5 and so 2, while 27 give 3.5 and so 4.
    return int(std::nearbyint(double(n) / 2.0 - pageSize)); // the default rounding: a half to even
}

PagePlan planPage(int n, int pageSize, int scrollValue, bool firstHalfOnly) {
    PagePlan plan;
    plan.maximum = scrollMaximum(n, pageSize, firstHalfOnly);
    // A list shorter than a page makes the maximum negative, 3 - 5 = -2, and clamp needs an upper
    // bound no lower than 0. Scroll value 15 over 20 items, 8 a page, becomes 12, so items 12 to
    // 19 are drawn.
    plan.value = std::clamp(scrollValue, 0, std::max(0, plan.maximum));
    if (n > pageSize) {
        plan.barVisible = true;
        plan.first = plan.value;
        plan.count = std::min(pageSize, n - plan.value);
    } else {
        plan.first = 0;
        plan.count = n;
    }
    return plan;
}

std::vector<std::string> filesViewList(const std::vector<std::string>& directories) {
    std::vector<std::string> items;
    for (const std::string& directory : directories) {
        const std::string folder = forms::existingFolder(directory);
        if (folder.empty()) continue;
        // A three-character folder is a drive root such as "C:\", which already ends in a
        // backslash.
        const std::string prefix = folder.size() == 3 ? folder : folder + "\\";
        for (const std::string& name : forms::matchingFiles(folder, kFilesViewPattern, forms::FileFilter{}))
            items.push_back(prefix + name);
    }
    return items;
}

std::vector<std::string> picsViewList(const std::vector<std::string>& names, const std::string& tempFolder,
                                      int thumbMode) {
    std::vector<std::string> items;
    for (const std::string& name : names) {
        // Mode 2 asks for more than five characters, so a name that is only the prefix is left
        // out.
        const bool listed =
            thumbMode == 1 || (thumbMode == 2 && name.size() > 5 && name.compare(0, 5, "!R29!") == 0);
        if (listed) items.push_back(tempFolder + "\\" + name);
    }
    return items;
}

std::vector<std::string> favouritesViewList(const std::string& listPath) {
    std::vector<std::string> items;
    common::touchFile(listPath);
    for (std::string& path : books::readFavourites(listPath))
        if (!path.empty() && rt::fileLen(path) > 0) items.push_back(std::move(path));
    return items;
}

} // namespace decoder::viewer
