// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#pragma once
// The listing part of the hub's main window: its four views (the label list with its icon strips,
// the picture grid, the details and small-icon views), the name box and the status rows, the
// folder, drive and file boxes behind them and the paging bar; with them the state behind the
// views. The browser core with the one selection, what a drag carries from its start to its
// release, the presses under way and the folder the rows were listed from. The name box, the size
// and date texts and the status line keep no state of their own: they are drawn from the selection
// and the rows.
#include "hub/browser/browser.h"
#include "hub/shell/design_props.h"

#include "platform/forms/forms.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/listview.h"

#include <optional>
#include <string>
#include <utility>

namespace hub {

class ListingPart {
public:
    ListingPart(FormParts& parts, BrowserView& view, forms::PictureBox& surface);

private:
    FormParts& parts_;
    forms::PictureBox& surface_;

public:
    Browser browser; // where the listing stands and which entries are selected
    // The entries a drag of the window's own carries, taken as it starts; its drop reads them
    // whatever the listing shows by then. Gone with the release.
    std::optional<ListingSelection> dragged;
    const forms::Control* draggedFrom = nullptr;     // the control whose drag carries them
    bool listing = false;                            // the rows are being rebuilt
    std::optional<std::pair<float, float>> rowPress; // where the left button went down on a row
    int pressedOnSelection = 0;                      // a label pressed plainly while selected, until its drop
    int hoveredPicture = 0;        // the thumbnail (1 to 15) the pointer last entered, 0 for none
    int dragIndex = 0;             // the Label20 or Image7 element last pressed
    std::string clickedPath;       // the item last pressed; in the label list a hyperlink's target
    std::string shownFolder;       // the folder last listed, where a refused move returns to
    bool returningToShown = false; // the boxes are being put back on it: nothing to list again

    // ---- The file area
    DesignedArray<forms::Label> Label20{parts_, "Label20"};
    forms::PictureBox Picture2 = parts_.make<forms::PictureBox>(&surface_, "Picture2");
    forms::Image Image11 = parts_.make<forms::Image>(&Picture2, "Image11");
    DesignedArray<forms::Image> Image7{parts_, "Image7"};
    DesignedArray<forms::Label> Lab{parts_, "Lab"};
    DesignedArray<forms::Label> Label18{parts_, "Label18"};
    // The store of every listing, shown itself as the details and small-icon views (several rows
    // may be selected); its columns are set up by the first listing.
    forms::ListView ListView1 =
        parts_.make<forms::ListView>(&surface_, "ListView1", {.View = forms::lvwReport, .MultiSelect = true, .Visible = false});

    // ---- The status rows and the file area's helpers on the surface
    forms::TextBox txtOpenSave = parts_.make<forms::TextBox>(&surface_, "txtOpenSave");
    DesignedArray<forms::Label> lblopensave{parts_, "lblopensave"};
    DesignedArray<forms::Label> Label3{parts_, "Label3"};
    forms::Label Label2 = parts_.make<forms::Label>(&surface_, "Label2");
    forms::Label Label14 = parts_.make<forms::Label>(&surface_, "Label14");
    forms::Label Label15 = parts_.make<forms::Label>(&surface_, "Label15");
    forms::Label Label41 = parts_.make<forms::Label>(&surface_, "Label41");
    forms::Label Label60 = parts_.make<forms::Label>(&surface_, "Label60");
    DesignedArray<forms::Label> Label6{parts_, "Label6"};
    forms::Label Label4 = parts_.make<forms::Label>(&surface_, "Label4");
    forms::Label selec = parts_.make<forms::Label>(&surface_, "selec"); // "Show files...", which opens that panel
    forms::Label Label38 = parts_.make<forms::Label>(&surface_, "Label38");
    forms::Label Label16 = parts_.make<forms::Label>(&surface_, "Label16");
    DesignedArray<forms::Label> Label7{parts_, "Label7"};
    forms::ComboBox lblo = parts_.make<forms::ComboBox>(&surface_, "lblo");
    // The folder shown, as the disk boxes hold it; both lie outside the visible area.
    forms::DirListBox dirOpenSave = parts_.make<forms::DirListBox>(&surface_, "dirOpenSave", {});
    forms::FileListBox File1 = parts_.make<forms::FileListBox>(&surface_, "File1", {});
    forms::CommandButton cmdopensave = parts_.make<forms::CommandButton>(&surface_, "cmdopensave");
    forms::PictureBox Picbuf1 = parts_.make<forms::PictureBox>(&surface_, "Picbuf1");
    forms::ListBox List6 = parts_.make<forms::ListBox>(&surface_, "List6");

    // ---- The listing's helpers on the window: the paging bar, the label list's icon strips
    forms::CommandButton Command15 = parts_.make<forms::CommandButton>(parts_.window(), "Command15");
    forms::CommandButton Command17 = parts_.make<forms::CommandButton>(parts_.window(), "Command17");
    forms::TextBox Text2 = parts_.make<forms::TextBox>(parts_.window(), "Text2");
    forms::PictureBox Picture12 = parts_.make<forms::PictureBox>(parts_.window(), "Picture12");
    forms::HScrollBar HScroll1 = parts_.make<forms::HScrollBar>(&Picture12, "HScroll1");
    DesignedArray<forms::PictureBox> Picture7{parts_, "Picture7"};
    DesignedArray<forms::Image> Image10{parts_, "Image10"}; // label-list icons, 20 in each icon strip
    forms::PictureBox Picture1 = parts_.make<forms::PictureBox>(parts_.window(), "Picture1");
    forms::PictureBox Picture9 = parts_.make<forms::PictureBox>(parts_.window(), "Picture9");
    forms::ImageList ImageList4 = parts_.make<forms::ImageList>(parts_.window(), "ImageList4", {});
    forms::Image Image2 = parts_.make<forms::Image>(parts_.window(), "Image2");
    forms::ListBox List2 = parts_.make<forms::ListBox>(parts_.window(), "List2");
    forms::PictureBox Picbuf2 = parts_.make<forms::PictureBox>(parts_.window(), "Picbuf2");
    forms::Timer Timer1 = parts_.make<forms::Timer>(parts_.window(), "Timer1"); // the 5-second check
};

} // namespace hub
