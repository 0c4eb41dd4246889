#pragma once
// The thumbnail panel "Left side picture preview": a column of thumbnails down the frame's left
// edge with the tabs "Files" and "Favorites". Its fills build a work list and draw one page;
// pictures decode on the loader's pool and arrive through a short polling timer.
#include "decoder/viewer/directory_menus.h"
#include "decoder/viewer/favourites_menus.h"
#include "decoder/viewer/fill_engine.h"
#include "decoder/viewer/thumbnail_loader.h"

#include "platform/forms/forms.h"

#include <memory>
#include <vector>

namespace decoder::viewer {

inline constexpr int kSlotCount = 14;
inline constexpr int kSlotWidth = 1455;
inline constexpr int kSlotHeight = 1200;

// The loader every panel uses (made on first use; a test can put its own in place).
ThumbnailLoader& thumbnailLoader();
void useThumbnailLoader(std::unique_ptr<ThumbnailLoader> loader);

class ThumbnailPanel : public forms::Form {
public:
    ThumbnailPanel();

    forms::ControlArray<forms::Label> Label1{this,
                                             {{0,
                                               {0, 0, 495, 255},
                                               {.Caption = "Files",
                                                .BackColor = 0xFFFF00,
                                                .ForeColor = 0,
                                                .BorderStyle = 1,
                                                .Alignment = forms::vbCenter}},
                                              {1,
                                               {480, 0, 735, 255},
                                               {.Caption = "Favorites",
                                                .BackColor = 0xFFFF00,
                                                .ForeColor = 0,
                                                .BackStyle = forms::vbTransparent,
                                                .Alignment = forms::vbCenter}}}};
    forms::ControlArray<forms::Image> Image1{this, {{0, {1280, 0, 165, 165}, {.Stretch = true}}}};
    forms::VScrollBar VScroll1{this, {1200, 240, 255, 9000}, {}};
    forms::ControlArray<forms::Image> Image7;
    // Over each slot: the words for a picture too large to show, hidden otherwise.
    forms::ControlArray<forms::Label> tooLarge;
    forms::ListBox List1{this, {3000, 240, 1200, 600}, {}};
    forms::ListBox List3{this, {3000, 960, 1200, 600}, {}};
    forms::ListBox List2{this, {3000, 1680, 1200, 600}, {}};
    forms::FileListBox File1{this, {3000, 2400, 1200, 600}, {.Pattern = kFilesViewPattern, .Visible = false}};
    forms::Timer Timer1{this, {.Interval = 1000, .Enabled = true}};
    forms::Timer thumbnailsArrive{this, {.Interval = 15, .Enabled = false}};

    forms::Menu fu{this, {.Caption = "File"}};
    forms::Menu sledir{&fu, {.Caption = "Change the directory of pictures to open"}};
    forms::Menu adir{&fu, {.Caption = "Add another directory to the left preview window"}};
    forms::Menu sep1{&fu, {.Caption = "-"}};
    forms::Menu rd{&fu, {.Caption = "Recently opened directories"}};
    forms::ControlArray<forms::Menu> lastf{&rd, {{0, {}, {}}}};
    forms::Menu sep2{&fu, {.Caption = "-"}};
    forms::ControlArray<forms::Menu> howf{
        &fu,
        {{0, {}, {.Caption = "Show files of current directory in left window", .Checked = true}},
         {1, {}, {.Caption = "Show a Favorites Pictures List in the left window"}}}};
    forms::Menu sep3{&fu, {.Caption = "-"}};
    forms::Menu eksi{&fu, {.Caption = "E&xit"}};
    forms::Menu vvuu{this, {.Caption = "&View"}};
    forms::Menu howlef{&vvuu,
                       {.Caption = "Show left picture preview window", .Checked = true, .Enabled = false}};
    forms::Menu fva{this, {.Caption = "&Favorites"}};
    forms::ControlArray<forms::Menu> fvmn{&fva};
    forms::Menu hh{this, {.Caption = "Help"}};
    forms::ControlArray<forms::Menu> hlp{&hh, {{kAboutItem, {}, {.Caption = kAboutCaption}}}};
    // The popup menu on a thumbnail's right button (taken off the menu bar at load).
    forms::Menu ze{this, {.Caption = "ze"}};
    forms::ControlArray<forms::Menu> remv{
        &ze,
        {{1, {}, {.Caption = "Remove this picture from the current Favorite Pictures List"}},
         {2, {}, {.Caption = "Delete this picture from the current directory"}}}};

    // The path of the picture the last release on a slot stood for ("" for none).
    std::string clickedPicture;

    // The fills.
    void imgrefresh();
    void getps();
    void loadfavourites();
    // Shows the pictures of the one directory on the Files tab, from the top.
    void showDirectory(const std::string& directory);

    void Label1_Click(int Index);
    void Label1_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void howf_Click(int Index);
    // A release on a thumbnail slot: the right button offers the popup, others open the picture.
    void Image7_MouseUp(int Index, int Button, int Shift, float X, float Y);
    void fvmn_Click(int Index) { favouritesItemChosen(MenuWindow::Panel, Index); }
    // The popup's items: take the picture off the current list, or delete its file.
    void remv_Click(int Index);
    void timer1_Timer();
    bool favouritesSelected() { return Label1[1].BackStyle() == forms::vbOpaque; }
    // Puts the decoded thumbnails of the current fill into their slots.
    void showArrivedThumbnails();
    // A slot's thumbnail, or the words for a picture too large to show when it has none.
    void showThumbnail(int slot, const forms::Picture& picture);
    int currentFill() const { return fill_; }
    int fillRuns() const { return fillRuns_; }
    // The work-list item slot k shows as a picture ("" for none).
    const std::string& slotItem(int k) const { return pageItems_[std::size_t(k)]; }

private:
    void Form_Load();
    void Form_Activate();
    void Form_Unload(int& Cancel);
    void VScroll1_Change();
    void Image1_Click(int Index);
    void eksi_Click();
    void fu_Click();
    void sledir_Click();
    void adir_Click();
    void lastf_Click(int Index);
    void hlp_Click(int Index);
    void fillPage(const std::vector<std::string>& items, FillView view, bool firstHalfOnly);

    int fillRuns_ = 0;                   // engine runs so far, to tell when a nested one took over
    int fill_ = 0;                       // the loader's number of the fill the page shows
    std::vector<std::string> pageItems_; // slot s shows pageItems_[s] ("" for none)
};

extern forms::FormRef<ThumbnailPanel> thumbnailPanel;

} // namespace decoder::viewer
