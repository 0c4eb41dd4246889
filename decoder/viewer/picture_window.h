#pragma once
// A picture window: one picture in the viewer's frame, as many windows as pictures opened. It
// zooms by steps and by levels of the natural size, stretches to fit or scrolls, flips, copies
// the picture out through "Copy / save", and decodes a big picture in two steps: the part it
// shows first, the whole on a worker thread.
#include "decoder/viewer/directory_menus.h"
#include "decoder/viewer/favourites_menus.h"
#include "decoder/viewer/pic_layout.h"

#include "platform/forms/forms.h"
#include "platform/forms/picture_loading.h"

#include <memory>
#include <string>

namespace decoder::viewer {

class PictureWindow : public forms::Form {
public:
    PictureWindow();
    ~PictureWindow() override;

    // The viewing area (pixels) with the display box inside; the box's left and top are the
    // scroll offsets.
    forms::PictureBox Picture1{this, {0, 0, 4530, 2950}, {.ScaleMode = forms::vbPixels, .BorderStyle = 0}};
    forms::Image Image1{&Picture1, {0, 0, 4800, 3600}, {.Stretch = true}};
    forms::HScrollBar HScroll1{this,
                               {0, 2990, 4530, kBarThickness},
                               {.Min = 0, .Max = 1, .Value = 0, .LargeChange = 20, .Visible = false}};
    forms::VScrollBar VScroll1{this,
                               {4570, 0, kBarThickness, 2950},
                               {.Min = 0, .Max = 1, .Value = 0, .LargeChange = 20, .Visible = false}};
    // The picture as loaded, unflipped, at its natural size.
    forms::Image Image20{this, {0, 0, 15, 15}, {.Visible = false}};
    // The folder the picture was opened from ("" from a favourites list).
    forms::Label Label1{this, {0, 0, 1500, 255}, {.Visible = false}};

    forms::Menu fmen{this, {.Caption = "&File"}};
    forms::Menu fopen{&fmen, {.Caption = "Change the directory of pictures to open"}};
    forms::Menu adir{&fmen, {.Caption = "Add another directory to the left preview window"}};
    forms::Menu fsep1{&fmen, {.Caption = "-"}};
    forms::Menu rd{&fmen, {.Caption = "Recently opened directories"}};
    forms::ControlArray<forms::Menu> lastf{&rd, {{0, {}, {.Caption = ""}}}};
    forms::Menu fsep2{&fmen, {.Caption = "-"}};
    forms::ControlArray<forms::Menu> f{
        &fmen,
        {{2, {}, {.Caption = "Save as (Copy the file to outside of the PICS file)", .Shortcut = "Ctrl+S"}},
         {8, {}, {.Caption = "Scrollbars enabled on/off", .Checked = true}}}};
    forms::Menu fsep3{&fmen, {.Caption = "-"}};
    forms::Menu mend{&fmen, {.Caption = "Close"}};
    forms::Menu zi{this, {.Caption = "Zoom In"}};
    forms::Menu zox{this, {.Caption = "Zoom Out"}};
    forms::Menu zmen{this, {.Caption = "Zoom Level"}};
    forms::ControlArray<forms::Menu> zo{&zmen};
    forms::Menu favme{this, {.Caption = "Favorites"}};
    forms::Menu addcur{&favme, {.Caption = "Add this picture to current Favorites list"}};
    forms::Menu ddj{&favme, {.Caption = "-"}};
    forms::ControlArray<forms::Menu> favmen{&favme};
    forms::Menu admen{this, {.Caption = "Adust"}};
    forms::Menu fliph{&admen, {.Caption = "Flip horizontally"}};
    forms::Menu flipv{&admen, {.Caption = "Flip vertically"}};
    forms::Menu asep{&admen, {.Caption = "-"}};
    forms::ControlArray<forms::Menu> sm{
        &admen,
        {{1, {}, {.Caption = "Always stretch picture to fit"}},
         {2, {}, {.Caption = "Normal mode (scrollbars/zoom)", .Checked = true}}}};
    forms::Menu wins{this, {.Caption = "Window", .WindowList = true}};
    forms::Menu hlm{this, {.Caption = "Help"}};
    // The help page the menu once had is gone; only About is offered.
    forms::ControlArray<forms::Menu> h{&hlm, {{kAboutItem, {}, {.Caption = kAboutCaption}}}};
    // The popup menu on a right click (taken off the menu bar at load).
    forms::Menu ipu{this, {.Caption = "ipu"}};
    forms::ControlArray<forms::Menu> ipm{&ipu,
                                         {{1, {}, {.Caption = "Add this picture to current Favorites list"}},
                                          {2, {}, {.Caption = "-"}},
                                          {3, {}, {.Caption = "Zoom in"}},
                                          {4, {}, {.Caption = "Zoom out"}},
                                          {5, {}, {.Caption = "Zoom level"}}}};
    forms::ControlArray<forms::Menu> zl;
    forms::Menu psep1{&ipu, {.Caption = "-"}};
    forms::ControlArray<forms::Menu> scm{
        &ipu,
        {{1, {}, {.Caption = "Always stretch picture to fit window"}},
         {2, {}, {.Caption = "Normal mode (scrollbars/zoom)", .Checked = true}}}};
    forms::Menu psep2{&ipu, {.Caption = "-"}};
    forms::ControlArray<forms::Menu> fhv{
        &ipu, {{1, {}, {.Caption = "Flip horizontally"}}, {2, {}, {.Caption = "Flip vertically"}}}};

    // The opener's steps: the picture's size read from its header (the display box takes it, no
    // pixel decoded yet); then, once the window has its place, the shown part and the whole.
    Size openPicture(const std::string& path);
    void decodePicture();
    // The picture's natural size (0 x 0 when it could not be read), and whether the whole of
    // it is decoded by now.
    Size naturalSize() const { return natural_; }
    bool wholePicture() const;
    const std::string& picturePath() const { return path_; }
    DisplayMode mode() { return sm[1].Checked() ? DisplayMode::Stretch : DisplayMode::Normal; }
    bool flippedHorizontally() const { return flipH_; }
    bool flippedVertically() const { return flipV_; }
    // The display box's size in pixels, and the picture's offset inside the viewing area.
    Size displaySize() const;
    int offsetX() const;
    int offsetY() const;

    void Form_Activate();
    void Form_Resize();
    void HScroll1_Change();
    void VScroll1_Change();
    void zi_Click();
    void zox_Click();
    void zo_Click(int Index);
    void zl_Click(int Index);
    void sm_Click(int Index);
    void scm_Click(int Index);
    void fliph_Click();
    void flipv_Click();
    void fhv_Click(int Index);
    void f_Click(int Index);
    void fopen_Click();
    void mend_Click();
    void ipm_Click(int Index);
    void Image1_MouseUp(int Button, int Shift, float X, float Y);
    void Picture1_MouseUp(int Button, int Shift, float X, float Y);

    // The directory and help menus: their steps are shared with the thumbnail panel.
    void fmen_Click() { fillRecentItems(lastf); }
    void adir_Click() { addAnotherDirectory(); }
    void lastf_Click(int Index) { chooseRecentDirectory(MenuWindow::PictureWindow, lastf, Index); }
    void h_Click(int Index) { helpItemChosen(Index); }
    // The favourites items: their steps are shared with the thumbnail panel.
    void addcur_Click() { addPictureToFavourites(Label1.Caption(), Caption()); }
    void favmen_Click(int Index) { favouritesItemChosen(MenuWindow::PictureWindow, Index); }

private:
    void Form_Load();
    void Form_Unload(int& Cancel);
    void Image1_DblClick();
    void Picture1_DblClick();
    // The display box at a size in pixels (its offsets kept).
    void showDisplay(Size display);
    // Image1 shows Image20's picture as flipped.
    void showFlipped();
    void zoomed(bool changed);
    void popupAt(float X, float Y, forms::Control& over);

    std::string path_;
    Size natural_;
    Zoom zoom_;
    bool flipH_ = false, flipV_ = false;
    int stepX_ = 1, stepY_ = 1; // pixels a scroll value moves
    std::unique_ptr<forms::PictureDecode> decode_;
};

} // namespace decoder::viewer
