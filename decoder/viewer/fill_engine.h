#pragma once
// The thumbnail panel's fill rules apart from its window: the page size for a screen, the work
// lists of the three views, the scroll range and the page an engine run draws, and what a slot
// shows for an item, by the last three characters of its path.
#include <string>
#include <vector>

namespace decoder::viewer {

// Items a page shows for a screen height in twips (5 to 13; 7 is never used).
int pageSizeForScreenHeight(int screenHeightTwips);

// Which view fills the page: the Files view from directories, the PICS view from the frame's
// list of extracted names, the Favorites view from the current list file.
enum class FillView { Files, Pics, Favourites };

enum class SlotShows {
    Nothing,
    Picture,      // decoded and stretched over the slot
    PlainPicture, // loaded as it is, not stretched (icons)
    StockIcon,    // the icon of the file's type
};

// What a slot shows for an item of a view (the PICS view has no rows for text and documents).
SlotShows slotShows(const std::string& path, FillView view);

// The scroll bar's maximum: n − L; over the first half of the list (n / 2 − L, a half rounded
// to the even neighbour) for the Files view while a PICS file with stored thumbnails is open.
int scrollMaximum(int itemCount, int pageSize, bool firstHalfOnly);

struct PagePlan {
    int maximum = 0;
    bool barVisible = false;
    int value = 0; // the first item shown, within 0..maximum
    int first = 0; // items first .. first + count - 1 go to slots 0 .. count - 1
    int count = 0;
};
PagePlan planPage(int itemCount, int pageSize, int scrollValue, bool firstHalfOnly);

// The Files view: every picture of each directory in order, as "C:\" + name for a drive root and
// folder + "\" + name elsewhere. A directory that cannot be listed adds nothing.
inline constexpr const char* kFilesViewPattern = "*.bmp;*.gif;*.png;*.jpg;*.jpeg;*.dib;*.tif;*.tga";
std::vector<std::string> filesViewList(const std::vector<std::string>& directories);

// The PICS view: the extracted names placed in the temporary folder; in mode 2 only the stored
// thumbnails ("!R29!" and more), in mode 1 every name, in mode 0 none.
std::vector<std::string> picsViewList(const std::vector<std::string>& names, const std::string& tempFolder,
                                      int thumbMode);

// The Favorites view: the list file's lines (CR LF, CR or LF ends a line, surrounding quotes
// dropped) that name files of non-zero length. A missing list is created empty.
std::vector<std::string> favouritesViewList(const std::string& listPath);

} // namespace decoder::viewer
