/*
 * Runs the thumbnail column: tab, scroll and menu events choose one of three list builders, and
 * each hands its work list to one page-drawing routine. That routine draws kept thumbnails at once
 * and leaves the others to the loader; a polling timer moves them into the slots with the same
 * path while a slot is empty and the fill has work left. The selected tab is read back from a
 * label's back style and the source from the session's thumbMode, and together they decide what a
 * scroll refills and which list a click reads.
 */
#include "decoder/viewer/thumbnail_panel.h"

#include "common/path_parts.h"
#include "decoder/launcher/program.h"
#include "decoder/viewer/picture_folder_chooser.h"
#include "decoder/viewer/picture_windows.h"
#include "decoder/viewer/too_large.h"
#include "decoder/viewer/viewer.h"
#include "decoder/viewer/viewer_frame.h"

#include <algorithm>

namespace decoder::viewer {

forms::FormRef<ThumbnailPanel> thumbnailPanel;

namespace {
std::unique_ptr<ThumbnailLoader>& loaderSlot() {
    static std::unique_ptr<ThumbnailLoader> loader;
    return loader;
}
} // namespace

ThumbnailLoader& thumbnailLoader() {
    auto& slot = loaderSlot();
    // The worker threads start here, at the first request, not at program start.
    if (!slot) slot = std::make_unique<ThumbnailLoader>();
    return *slot;
}

// Replacing a loader destroys the old one, which blocks here until its running decodes have ended.
// Fill numbers from the old loader mean nothing to the new one.
void useThumbnailLoader(std::unique_ptr<ThumbnailLoader> loader) { loaderSlot() = std::move(loader); }

ThumbnailPanel::ThumbnailPanel()
    : Form({.Caption = "Left side picture preview",
            .Width = 1455,
            .Height = 9000,
            .BorderStyle = forms::vbBSNone,
            .MDIChild = true}),
      Image7(this), tooLarge(this) {
    // Image and label share one rectangle: slot 2 starts at 240 + 1200 * 2 = 2640 twips.
    for (int k = 0; k < kSlotCount; ++k) {
        Image7.add(k, {0, 240 + kSlotHeight * k, kSlotWidth, kSlotHeight}, {});
        tooLarge.add(k, {0, 240 + kSlotHeight * k, kSlotWidth, kSlotHeight},
                     {.BackStyle = forms::vbTransparent,
                      .Alignment = forms::vbCenter,
                      .WordWrap = true,
                      .Visible = false});
    }
    Image1[0].Picture(forms::shellIcon("x.exe", 16)); // a small closing mark
    on(Load, &ThumbnailPanel::Form_Load);
    on(Activate, &ThumbnailPanel::Form_Activate);
    on(Unload, &ThumbnailPanel::Form_Unload);
    on(Timer1.Tick, &ThumbnailPanel::timer1_Timer);
    on(thumbnailsArrive.Tick, &ThumbnailPanel::showArrivedThumbnails);
    on(VScroll1.Change, &ThumbnailPanel::VScroll1_Change);
    on(Label1, &forms::Label::Click, &ThumbnailPanel::Label1_Click);
    on(Label1, &forms::Label::MouseDown, &ThumbnailPanel::Label1_MouseDown);
    on(howf, &forms::Menu::Click, &ThumbnailPanel::howf_Click);
    on(Image1, &forms::Image::Click, &ThumbnailPanel::Image1_Click);
    on(eksi.Click, &ThumbnailPanel::eksi_Click);
    on(fu.Click, &ThumbnailPanel::fu_Click);
    on(sledir.Click, &ThumbnailPanel::sledir_Click);
    on(adir.Click, &ThumbnailPanel::adir_Click);
    on(lastf, &forms::Menu::Click, &ThumbnailPanel::lastf_Click);
    on(hlp, &forms::Menu::Click, &ThumbnailPanel::hlp_Click);
    on(Image7, &forms::Image::MouseUp, &ThumbnailPanel::Image7_MouseUp);
    // The words lie over the whole slot: a click on them is a click on the slot.
    on(tooLarge, &forms::Label::MouseUp, &ThumbnailPanel::Image7_MouseUp);
    createFavouritesItems(fvmn);
    on(fvmn, &forms::Menu::Click, &ThumbnailPanel::fvmn_Click);
    on(remv, &forms::Menu::Click, &ThumbnailPanel::remv_Click);
}

void ThumbnailPanel::Form_Load() {
    Session& s = program().session;
    createRecentItems(lastf);
    ze.Visible(false);
    Move(0, 0);
    Move(forms::kKeep, forms::kKeep, VScroll1.Left() + VScroll1.Width(), viewerFrame->Height() - 1320);
    VScroll1.Height(Height() - VScroll1.Top());
    // fillPage takes its page size from LargeChange, so this has to be set before the first fill
    // below.
    VScroll1.LargeChange(pageSizeForScreenHeight(forms::Screen::Height()));
    List2.Clear();
    List3.Clear();
    // The chooser's directories are copied before it is unloaded; List2 is then the panel's own
    // source for the Files tab.
    if (s.dirChooserLoaded == 1) {
        for (int i = 0; i < pictureFolderChooser->List1.ListCount(); ++i)
            List2.AddItem(pictureFolderChooser->List1.List(i));
        (void)pictureFolderChooser.unload();
    }
    if (s.thumbMode == 1 || s.thumbMode == 2)
        getps();
    else
        imgrefresh();
    Show();
    List1.SetFocus();
}

// Turning the timer off and on restarts its full second, so the panel goes to the back one
// interval after the latest activation.
void ThumbnailPanel::Form_Activate() {
    Timer1.Enabled(false);
    Timer1.Enabled(true);
    if (VScroll1.Visible()) List1.SetFocus();
}

void ThumbnailPanel::timer1_Timer() {
    ZOrder(1);
    Timer1.Enabled(false);
}

void ThumbnailPanel::Form_Unload(int&) {
    thumbnailsArrive.Enabled(false);
    cleartempfiles();
}

// thumbMode is tested before the tab: while it is not 0, scrolling pages through the temporary
// files whichever tab is marked.
void ThumbnailPanel::VScroll1_Change() {
    if (program().session.thumbMode != 0)
        getps();
    else if (favouritesSelected())
        loadfavourites();
    else
        imgrefresh();
    List1.SetFocus();
}

void ThumbnailPanel::Label1_Click(int Index) {
    // Going back to the top may run a fill through the scroll change while the old tab is still
    // marked; the fill at the end of this method replaces it.
    VScroll1.Value(0);
    VScroll1.Visible(false);
    for (int i : {0, 1}) {
        Label1[i].BorderStyle(0);
        Label1[i].BackStyle(forms::vbTransparent);
        howf[i].Checked(false);
    }
    Label1[Index].BorderStyle(1);
    // favouritesSelected reads this back style, so the tab must be marked before the fill, where a
    // nested scroll change may ask for it.
    Label1[Index].BackStyle(forms::vbOpaque);
    howf[Index].Checked(true);
    if (Index == 0) {
        imgrefresh();
    } else {
        cleartempfiles();
        loadfavourites();
    }
}

void ThumbnailPanel::Label1_MouseDown(int Index, int Button, int, float, float) {
    if (Index == 1 && Button == forms::vbRightButton) viewerCalls().favouriteListsFace();
}

void ThumbnailPanel::howf_Click(int Index) { Label1_Click(Index); }

// A slot stands for work-list item slot + scroll value, drawn or not.
void ThumbnailPanel::Image7_MouseUp(int Index, int Button, int, float X, float Y) {
    const Session& s = program().session;
    const bool favourites = favouritesSelected();
    // List1 holds the work list of the favourites and temporary-file fills, List3 that of the
    // Files fill. Slot 3 at scroll value 14 stands for item 17.
    const forms::ListBox& list = favourites || s.thumbMode != 0 ? List1 : List3;
    const SlotPicture picture =
        slotPicture(list.List(Index + VScroll1.Value()), s.thumbMode, favourites, tempFolder());
    // Kept in a member because the popup's handler gets just an item index and needs to know which
    // picture was meant.
    clickedPicture = picture.path;
    if (picture.path.empty()) return;
    if (Button == forms::vbRightButton) {
        // Removing from a list makes sense on the Favorites tab alone, and deleting the file is
        // offered on the other views alone.
        remv[1].Enabled(favourites);
        remv[2].Enabled(!favourites);
        // X and Y count from the slot's corner, so the slot's position is added to get a place on
        // the panel.
        PopupMenu(ze, Image7[Index].Left() + int(X), Image7[Index].Top() + int(Y));
        return;
    }
    // The label names the picture's own folder, which is the current one while the panel shows
    // one folder and stays right when it shows several.
    (void)openPictureWindow({.path = picture.path,
                             .name = picture.name,
                             .folder = favourites ? std::string() : common::splitPath(picture.path).folder,
                             .saveAsEnabled = s.thumbMode != 0,
                             .opener = Opener::Panel});
}

void ThumbnailPanel::remv_Click(int Index) {
    if (Index == 1) {
        removePictureFromFavourites(clickedPicture);
        // The list is read again so that the slots match what is left in it; a file deletion below
        // refreshes the page just when it succeeded.
        loadfavourites();
    } else if (Index == 2 && deletePictureFile(clickedPicture)) {
        imgrefresh();
    }
}

void ThumbnailPanel::Image1_Click(int) { forms::Unload(*this); }

void ThumbnailPanel::eksi_Click() { (void)viewerFrame.unload(); }

// The recent items are filled again on each click of the File menu, so directories recorded since
// the panel loaded can appear.
void ThumbnailPanel::fu_Click() { fillRecentItems(lastf); }

void ThumbnailPanel::sledir_Click() { changeDirectoryOfPictures(MenuWindow::Panel); }

void ThumbnailPanel::adir_Click() { addAnotherDirectory(); }

void ThumbnailPanel::lastf_Click(int Index) { chooseRecentDirectory(MenuWindow::Panel, lastf, Index); }

void ThumbnailPanel::hlp_Click(int Index) { helpItemChosen(Index); }

namespace {

std::vector<std::string> listItems(const forms::ListBox& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
    return items;
}

void setListItems(forms::ListBox& list, const std::vector<std::string>& items) {
    list.Clear();
    for (const std::string& item : items) list.AddItem(item);
}

} // namespace

// Builds the work list from the directories in List2 and copies it to List3, where a click looks
// up its path. The two must hold the same order, since slots are matched to items by position.
void ThumbnailPanel::imgrefresh() {
    const std::vector<std::string> items = filesViewList(listItems(List2));
    setListItems(List3, items);
    fillPage(items, FillView::Files, program().session.thumbMode == 2);
}

// List2 is replaced first because selecting the Files tab rebuilds the page from it.
void ThumbnailPanel::showDirectory(const std::string& directory) {
    List2.Clear();
    List2.AddItem(directory);
    Label1_Click(0);
}

// Lists the extracted temporary files by the current thumbMode; List1 gets the same items as the
// page so that clicks find them.
void ThumbnailPanel::getps() {
    const Session& s = program().session;
    const std::vector<std::string> items = picsViewList(viewerFrame->tempNames(), tempFolder(), s.thumbMode);
    setListItems(List1, items);
    fillPage(items, FillView::Pics, false);
}

void ThumbnailPanel::loadfavourites() {
    const std::vector<std::string> items = favouritesViewList(program().session.favouritesListPath);
    setListItems(List1, items);
    fillPage(items, FillView::Favourites, false);
}

// Draws a page: slots cleared, the range set (which may run a nested fill through the scroll
// change; the nested one then owns the page), icons at once, pictures from the loader's
// keeping or, once decoded, as they arrive.
void ThumbnailPanel::fillPage(const std::vector<std::string>& items, FillView view, bool firstHalfOnly) {
    // The run number is remembered so that, after the range is set, a changed counter shows that a
    // nested fill has taken over.
    const int run = ++fillRuns_;
    for (int k = 0; k < kSlotCount; ++k) {
        Image7[k].Picture(forms::Picture{});
        tooLarge[k].Visible(false);
    }
    // Forgetting the old paths keeps thumbnails that arrive late from landing in slots of the new
    // page.
    pageItems_.assign(kSlotCount, "");
    const int n = int(items.size());
    const int pageSize = VScroll1.LargeChange();
    PagePlan plan = planPage(n, pageSize, VScroll1.Value(), firstHalfOnly);
    // A short list may plan a negative maximum, which is raised to 0 for the scroll bar.
    VScroll1.Max(std::max(0, plan.maximum));
    if (fillRuns_ != run) return;
    // Planned a second time because setting the range may have changed the scroll value that the
    // first plan was based on.
    plan = planPage(n, pageSize, VScroll1.Value(), firstHalfOnly);
    VScroll1.Visible(plan.barVisible);

    const int tpp = forms::Screen::TwipsPerPixelX();
    // Slots are measured in twips but the loader wants pixels: at 15 twips per pixel a slot is
    // 1455 / 15 = 97 by 1200 / 15 = 80. The same numbers go to the lookup and to the fill, as size
    // is part of the loader's key.
    const int width = kSlotWidth / tpp, height = kSlotHeight / tpp;
    std::vector<std::string> page, rest;
    for (int k = 0; k < plan.count; ++k) {
        const std::string& path = items[std::size_t(plan.first + k)];
        forms::Image& slot = Image7[k];
        switch (slotShows(path, view)) {
        case SlotShows::Picture:
            if (view == FillView::Pics) Show();
            slot.Stretch(true);
            // Recorded before showThumbnail, which looks up the path here when the picture is
            // empty. Icons and plain pictures leave the entry "", so the polling passes over them.
            pageItems_[std::size_t(k)] = path;
            if (auto kept = thumbnailLoader().kept(path, width, height))
                showThumbnail(k, *kept);
            else
                page.push_back(path);
            break;
        case SlotShows::PlainPicture: slot.Picture(forms::LoadPicture(path)); break;
        case SlotShows::StockIcon:
            slot.Stretch(false);
            slot.Picture(forms::shellIcon(path, 32));
            break;
        case SlotShows::Nothing: break;
        }
    }
    // The rest of the list decodes in the background, the pages after this one first.
    for (int i = plan.first + plan.count; i < n; ++i)
        if (slotShows(items[std::size_t(i)], view) == SlotShows::Picture)
            rest.push_back(items[std::size_t(i)]);
    // Then the items before this page: with 40 items and a page of 14 starting at 14, the order is
    // 28 to 39, then 0 to 13.
    for (int i = 0; i < plan.first; ++i)
        if (slotShows(items[std::size_t(i)], view) == SlotShows::Picture)
            rest.push_back(items[std::size_t(i)]);
    // Called even when both lists are empty, since a new fill number also drops the work an older
    // page had waiting. The timer runs just for missing pictures of this page; the rest is decoded
    // for later paging.
    fill_ = thumbnailLoader().beginFill(page, rest, width, height);
    thumbnailsArrive.Enabled(!page.empty());
}

void ThumbnailPanel::showThumbnail(int slot, const forms::Picture& picture) {
    Image7[slot].Picture(picture);
    // An empty picture means that decoding gave nothing. The words appear if the file counts as
    // too large; otherwise the slot stays blank.
    if (!picture.empty()) return;
    if (const std::optional<std::string> size = tooLargeSize(pageItems_[std::size_t(slot)])) {
        tooLarge[slot].Caption(tooLargeThumbnailText(*size));
        tooLarge[slot].Visible(true);
    }
}

void ThumbnailPanel::showArrivedThumbnails() {
    for (ThumbnailLoader::Ready& ready : thumbnailLoader().takeReady()) {
        if (ready.fill != fill_) continue; // an older fill's page is gone
        // All slots are checked because a path may stand in the list more than once; slots already
        // filled are left alone.
        for (int k = 0; k < kSlotCount; ++k)
            if (pageItems_[std::size_t(k)] == ready.path && Image7[k].Picture().empty())
                showThumbnail(k, ready.picture);
    }
    // A failed picture leaves its slot empty for good, so an empty slot alone must not keep the
    // timer going. As busy also counts the background work, polling then lasts until that is done.
    bool waiting = false;
    for (int k = 0; k < kSlotCount; ++k)
        waiting = waiting || (!pageItems_[std::size_t(k)].empty() && Image7[k].Picture().empty() &&
                              thumbnailLoader().busy(fill_));
    if (!waiting) thumbnailsArrive.Enabled(false);
}

} // namespace decoder::viewer
