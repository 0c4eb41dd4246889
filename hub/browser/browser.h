#pragma once
// The file browser's core, apart from the window: where the listing stands (the folders it
// counted, the first entry on screen, the start of a range selection) and which entries are
// selected. The window draws what the browser decides and answers its questions through the
// narrow BrowserView; file operations and toolbars ask the browser what is selected.
#include "hub/browser/label_selection.h"

#include <string>
#include <vector>

namespace hub {

// What the browser reads back from the window.
class BrowserView {
public:
    virtual ~BrowserView() = default;

    // The view shown: 1 label list, 2 picture grid, 3 details, 4 small icons, 5 pictures only.
    virtual int currentView() = 0;
    // The listing's entries counted from 1 in listing order, as the list view stores them.
    virtual int listingCount() = 0;
    virtual std::string listingName(int n) = 0; // a file's name, or "\" and a folder's name
    virtual std::string listingText(int n) = 0; // the text the list view shows
    virtual bool listingSelected(int n) = 0;
    virtual void listingSelect(int n, bool on) = 0;
    // Selects exactly the entries marked (element 0 for entry 1), in one step.
    virtual void listingSelectOnly(const std::vector<bool>& marks) = 0;
    // The selection marks of the label list (positions 1 to kLabelsOnScreen) and of the picture
    // grid's captions (slots 0 to kPictureSlots - 1).
    virtual bool labelMarked(int position) = 0;
    virtual bool captionMarked(int slot) = 0;
    // The list view's current row (from 1), 0 for none.
    virtual int currentRow() = 0;
};

// The listing's one selection, taken as a value at the moment the user acts: every command,
// the name box and the drag read it.
struct ListingSelection {
    std::vector<std::string> entries; // names on disk, in listing order
    // The entry the name box names: the label last pressed or the list view's current row when
    // it is selected, otherwise the first selected entry; empty when nothing is selected.
    std::string current;

    bool empty() const { return entries.empty(); }
    bool operator==(const ListingSelection&) const = default;
};

// Where the listing stands.
struct BrowserPlace {
    int listedDirCount = 0;        // folders at the last listing
    int listedEntries = 0;         // entries of the listing the last drawing read
    int firstShown = 0;            // the label list and the picture grid show entries from firstShown + 1
    int rangeAnchor = 0;           // start of a Shift range selection; every drawing clears it
    bool skipScrollRedraw = false; // the next change of the paging bar only records its value

    bool operator==(const BrowserPlace&) const = default;
};

class Browser {
public:
    explicit Browser(BrowserView& view) : view_(view) {}

    const BrowserPlace& place() const { return place_; }

    // A listing counted these folders.
    void listed(int folders) { place_.listedDirCount = folders; }
    // A drawing of the label list or picture grid read the listing afresh.
    void drawn(int folders, int entries);
    // A rebuild starts at the listing's first entry; when it moves the paging bar back to its
    // start, that change only records its value since the rebuild draws the view itself.
    void rebuilding(bool barMovesBack);
    // The paging bar now stands at `first`; true when the view is to be drawn again.
    [[nodiscard]] bool scrolledTo(int first);

    // The label list's marks after a press, which becomes the start of the next range.
    [[nodiscard]] LabelMarks pressLabel(const LabelMarks& before, const LabelPress& press);

    // The entry at a window position of the label list (1-based) or picture grid (1-based).
    std::string entryAt(int position) { return view_.listingName(place_.firstShown + position); }

    // The current view's selection. Labels past the listing's end select nothing.
    ListingSelection selection();
    std::vector<std::string> selectedEntries() { return selection().entries; }

    // Selects every file of the listing and no folder (in the list view, which stores it).
    void selectAllFiles();

private:
    BrowserView& view_;
    BrowserPlace place_;
};

} // namespace hub
