#pragma once
// Where the label list and the picture grid put things, and how they page: three columns of
// twenty labels (eighteen once the listing needs paging), three icon strips beside them, and a
// grid of fifteen picture slots; the paging bar moves the window over the listing.
#include <cstdint>

namespace hub {

inline constexpr int kLabelsOnScreen = 60; // labels of an unpaged list
inline constexpr int kLabelsOnPage = 54;   // labels of a paged list (three columns of 18)
inline constexpr int kLabelRows = 20;
inline constexpr int kPagedLabelRows = 18;
inline constexpr int kPictureSlots = 15;      // three columns of five
inline constexpr int kFullStripHeight = 3890; // twips
inline constexpr int kStripRowHeight = 200;   // twips an icon row

struct TwipsPoint {
    int left = 0;
    int top = 0;
};

// Place of label element `index` (1 to 60) in the 20-row layout, or in the 18-row layout when
// `paged`; labels 55 to 60 of the paged layout are out of sight at top -100.
TwipsPoint labelPlace(int index, bool paged);

// Whether the listing of n entries is shown in pages in the label list (more than 60).
bool labelListPaged(std::int64_t n);

// The icon element beside the label at window position p: in the 18-row layout the middle and
// right columns skip the two icons below their eighteenth row.
int labelIconElement(int position, bool paged);

// Heights of the three icon strips for a listing of n entries; 0 means the strip stays hidden.
struct StripHeights {
    int strip[3] = {0, 0, 0};
};
StripHeights iconStripHeights(std::int64_t n);

// The paging bar's maximum: entries beyond one screen (n - 54 in the label list, n - 15 in the
// picture grid; negative for a listing that fits).
std::int64_t labelScrollMax(std::int64_t n);
std::int64_t pictureScrollMax(std::int64_t n);
// Whether the picture grid needs the paging bar (more than 15 entries).
bool picturesPaged(std::int64_t n);

// The range of listing indexes (0-based, end exclusive) a view draws: everything when it fits,
// else one screen from `firstShown`, never past the listing's end.
struct EntryWindow {
    std::int64_t first = 0;
    std::int64_t end = 0;
};
EntryWindow labelWindow(std::int64_t n, std::int64_t firstShown);
EntryWindow pictureWindow(std::int64_t n, std::int64_t firstShown);

// Window position (1-based) of listing index i: i - firstShown + 1.
inline std::int64_t windowPosition(std::int64_t index, std::int64_t firstShown) {
    return index - firstShown + 1;
}

// Picture slot k (1 to 15): the image's place and the caption's and text's places, in twips
// inside the grid's box.
struct SlotPlaces {
    TwipsPoint image;
    TwipsPoint caption;
    TwipsPoint text;
};
SlotPlaces pictureSlotPlaces(int slot);

// The paging bar's small and large steps of a view: 18 / 54 in the label list, 5 / 15 in the
// picture grid.
struct ScrollSteps {
    int small = 0;
    int large = 0;
};
inline constexpr ScrollSteps kLabelListSteps{18, 54};
inline constexpr ScrollSteps kPictureGridSteps{5, 15};

} // namespace hub
