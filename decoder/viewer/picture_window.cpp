#include "decoder/viewer/picture_window.h"

#include "common/path_parts.h"
#include "decoder/launcher/program.h"
#include "decoder/viewer/picture_folder_chooser.h"
#include "decoder/viewer/thumbnail_panel.h"
#include "decoder/viewer/too_large.h"
#include "decoder/viewer/viewer.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace decoder::viewer {

namespace {

TwipsPerPixel screenTwips() { return {forms::Screen::TwipsPerPixelX(), forms::Screen::TwipsPerPixelY()}; }

// The display box as designed, kept by a window whose picture could not be read.
constexpr Size kEmptyDisplay{320, 240};

// A picture this many times the shown part or more decodes in two steps.
constexpr std::int64_t kPartFirstRatio = 2;

} // namespace

PictureWindow::PictureWindow() : Form({.Width = 4800, .Height = 3600, .MDIChild = true}) {
    for (int i = 1; i <= int(kZoomLevels.size()); ++i)
        zo.add(i, {}, {.Caption = kZoomLevels[std::size_t(i - 1)].caption});
    on(Load, &PictureWindow::Form_Load);
    on(Activate, &PictureWindow::Form_Activate);
    on(Unload, &PictureWindow::Form_Unload);
    on(Resize, &PictureWindow::Form_Resize);
    on(HScroll1.Change, &PictureWindow::HScroll1_Change);
    on(VScroll1.Change, &PictureWindow::VScroll1_Change);
    on(zi.Click, &PictureWindow::zi_Click);
    on(zox.Click, &PictureWindow::zox_Click);
    on(zo, &forms::Menu::Click, &PictureWindow::zo_Click);
    on(zl, &forms::Menu::Click, &PictureWindow::zl_Click);
    on(sm, &forms::Menu::Click, &PictureWindow::sm_Click);
    on(scm, &forms::Menu::Click, &PictureWindow::scm_Click);
    on(fliph.Click, &PictureWindow::fliph_Click);
    on(flipv.Click, &PictureWindow::flipv_Click);
    on(fhv, &forms::Menu::Click, &PictureWindow::fhv_Click);
    on(f, &forms::Menu::Click, &PictureWindow::f_Click);
    on(fopen.Click, &PictureWindow::fopen_Click);
    on(mend.Click, &PictureWindow::mend_Click);
    on(ipm, &forms::Menu::Click, &PictureWindow::ipm_Click);
    on(Image1.DblClick, &PictureWindow::Image1_DblClick);
    on(Picture1.DblClick, &PictureWindow::Picture1_DblClick);
    on(Image1.MouseUp, &PictureWindow::Image1_MouseUp);
    on(Picture1.MouseUp, &PictureWindow::Picture1_MouseUp);
    on(fmen.Click, &PictureWindow::fmen_Click);
    on(adir.Click, &PictureWindow::adir_Click);
    on(lastf, &forms::Menu::Click, &PictureWindow::lastf_Click);
    on(h, &forms::Menu::Click, &PictureWindow::h_Click);
    on(addcur.Click, &PictureWindow::addcur_Click);
    createFavouritesItems(favmen);
    on(favmen, &forms::Menu::Click, &PictureWindow::favmen_Click);
}

PictureWindow::~PictureWindow() = default;

void PictureWindow::Form_Load() {
    ipu.Visible(false);
    if (program().session.dirChooserLoaded == 1) (void)pictureFolderChooser.unload();
    for (int i = 1; i <= int(kZoomLevels.size()); ++i)
        zl.add(i, &ipm[5], {}, {.Caption = kZoomLevels[std::size_t(i - 1)].caption});
    createRecentItems(lastf);
}

void PictureWindow::Form_Activate() { addcur.Enabled(!Label1.Caption().empty()); }

void PictureWindow::Form_Unload(int&) { decode_.reset(); }

Size PictureWindow::openPicture(const std::string& path) {
    path_ = path;
    const std::optional<forms::PictureSize> size = forms::pictureFileSize(path);
    natural_ = size ? Size{size->width, size->height} : Size{};
    const Size display = natural_.width > 0 ? natural_ : kEmptyDisplay;
    zoom_ = {double(display.width), double(display.height)};
    showDisplay(display);
    return display;
}

// The part the window shows comes first, at full resolution; a big picture's whole follows from
// a worker thread and replaces it, flips and all. Only a format whose reader decodes a part on its
// own takes that path: for the others the part would cost a whole decode as well.
void PictureWindow::decodePicture() {
    if (natural_.width <= 0) {
        // Never decoded, a picture past the pixel limit is named with its size.
        if (const std::optional<std::string> size = tooLargeSize(path_))
            forms::MsgBox(tooLargeMessage(Caption(), *size));
        return;
    }
    const TwipsPerPixel tpp = screenTwips();
    const Size area{Picture1.Width() / tpp.x + 1, Picture1.Height() / tpp.y + 1};
    const std::int64_t shown = std::int64_t(area.width) * area.height;
    if (std::int64_t(natural_.width) * natural_.height < kPartFirstRatio * shown ||
        !forms::pictureDecodesPartAlone(path_)) {
        Image20.Picture(forms::LoadPicture(path_));
        showFlipped();
        return;
    }
    Image20.Picture(forms::LoadPicturePart(path_, offsetX(), offsetY(), area.width, area.height));
    showFlipped();
    decode_ = forms::PictureDecode::start(path_, [this](forms::Picture whole, forms::PictureError) {
        decode_.reset();
        if (whole.empty()) return; // the shown part stays
        Image20.Picture(whole);
        showFlipped();
    });
}

bool PictureWindow::wholePicture() const { return !decode_ && !Image20.Picture().isPart(); }

Size PictureWindow::displaySize() const {
    const TwipsPerPixel tpp = screenTwips();
    return {Image1.Width() / tpp.x, Image1.Height() / tpp.y};
}

int PictureWindow::offsetX() const { return -Image1.Left() / screenTwips().x; }
int PictureWindow::offsetY() const { return -Image1.Top() / screenTwips().y; }

void PictureWindow::showDisplay(Size display) {
    const TwipsPerPixel tpp = screenTwips();
    Image1.Move(forms::kKeep, forms::kKeep, display.width * tpp.x, display.height * tpp.y);
}

void PictureWindow::showFlipped() {
    Image1.Picture(forms::mirroredPicture(Image20.Picture(), flipH_, flipV_));
}

namespace {

void applyBar(forms::ScrollBar& bar, const BarLayout& b, bool horizontal) {
    if (!b.visible) {
        bar.Visible(false);
        return;
    }
    if (horizontal)
        bar.Move(0, b.place, b.length, kBarThickness);
    else
        bar.Move(b.place, 0, kBarThickness, b.length);
    bar.Visible(true);
    bar.Min(1);
    bar.Max(b.max);
    bar.SmallChange(1);
    bar.LargeChange(20);
    bar.Value(1);
}

} // namespace

void PictureWindow::Form_Resize() {
    const TwipsPerPixel tpp = screenTwips();
    const PicLayout l = layoutPicture({Width(), Height()}, displaySize(), tpp, mode(), f[8].Checked());
    Picture1.Move(forms::kKeep, forms::kKeep, std::max(0, l.area.width), std::max(0, l.area.height));
    if (mode() == DisplayMode::Stretch) {
        HScroll1.Visible(false);
        VScroll1.Visible(false);
        // The whole picture fits the area, so it starts at the area's corner.
        Image1.Move(0, 0, l.display.width * tpp.x, l.display.height * tpp.y);
        zoom_ = {double(l.display.width), double(l.display.height)};
        return;
    }
    if (!l.barsTouched) {
        HScroll1.Visible(false);
        VScroll1.Visible(false);
        return;
    }
    stepX_ = l.h.step;
    stepY_ = l.v.step;
    // An axis that needs no bar shows the picture from its edge.
    if (!l.h.visible) Image1.Move(0);
    if (!l.v.visible) Image1.Move(forms::kKeep, 0);
    applyBar(HScroll1, l.h, true);
    applyBar(VScroll1, l.v, false);
    // A bar already at its first value runs no Change: the picture still goes where it says.
    if (l.h.visible) Image1.Move(-HScroll1.Value() * stepX_ * tpp.x);
    if (l.v.visible) Image1.Move(forms::kKeep, -VScroll1.Value() * stepY_ * tpp.y);
}

void PictureWindow::HScroll1_Change() {
    Picture1.SetFocus();
    Image1.Move(-HScroll1.Value() * stepX_ * screenTwips().x);
}

void PictureWindow::VScroll1_Change() {
    Picture1.SetFocus();
    Image1.Move(forms::kKeep, -VScroll1.Value() * stepY_ * screenTwips().y);
}

void PictureWindow::zoomed(bool changed) {
    if (!changed) return;
    showDisplay(zoom_.shown());
    Form_Resize();
}

void PictureWindow::zi_Click() { zoomed(zoomStep(zoom_, 1.1)); }
void PictureWindow::zox_Click() { zoomed(zoomStep(zoom_, 0.9)); }
void PictureWindow::zo_Click(int Index) { zoomed(zoomLevel(zoom_, natural_, Index)); }
void PictureWindow::zl_Click(int Index) { zo_Click(Index); }

void PictureWindow::sm_Click(int) {
    if (mode() == DisplayMode::Stretch) {
        sm[2].Checked(true);
        sm[1].Checked(false);
        const Size display = natural_.width > 0 ? natural_ : kEmptyDisplay;
        zoom_ = {double(display.width), double(display.height)};
        showDisplay(display);
        const Size window = windowForDisplay(display, screenTwips());
        Move(forms::kKeep, forms::kKeep, window.width, window.height);
        Form_Resize(); // also when the size stayed as it was
    } else {
        sm[1].Checked(true);
        sm[2].Checked(false);
        Form_Resize();
    }
    scm[1].Checked(sm[1].Checked());
    scm[2].Checked(sm[2].Checked());
}

void PictureWindow::scm_Click(int Index) { sm_Click(Index); }

void PictureWindow::fliph_Click() {
    flipH_ = !flipH_;
    showFlipped();
}

void PictureWindow::flipv_Click() {
    flipV_ = !flipV_;
    showFlipped();
}

void PictureWindow::fhv_Click(int Index) {
    if (Index == 1) fliph_Click();
    if (Index == 2) flipv_Click();
}

void PictureWindow::f_Click(int Index) {
    if (Index == 2) {
        // A picture from a favourites list is copied from its own folder.
        viewerCalls().copyPictureOut(Caption(), Label1.Caption().empty() ? common::splitPath(path_).folder
                                                                         : Label1.Caption());
    } else if (Index == 8) {
        f[8].Checked(!f[8].Checked());
        Form_Resize();
    }
}

void PictureWindow::fopen_Click() { changeDirectoryOfPictures(MenuWindow::PictureWindow); }

void PictureWindow::mend_Click() { forms::Unload(*this); }
void PictureWindow::Image1_DblClick() { forms::Unload(*this); }
void PictureWindow::Picture1_DblClick() { forms::Unload(*this); }

void PictureWindow::ipm_Click(int Index) {
    if (Index == 1) addcur_Click();
    if (Index == 3) zi_Click();
    if (Index == 4) zox_Click();
}

void PictureWindow::popupAt(float X, float Y, forms::Control& over) {
    // X and Y are the control's own twips; the popup goes where the pointer is on the form.
    int left = over.Left(), top = over.Top();
    for (forms::Control* c = over.Parent(); c && c != this; c = c->Parent()) {
        left += c->Left();
        top += c->Top();
    }
    PopupMenu(ipu, left + int(X), top + int(Y));
}

void PictureWindow::Image1_MouseUp(int Button, int, float X, float Y) {
    if (Button == forms::vbRightButton) popupAt(X, Y, Image1);
}

void PictureWindow::Picture1_MouseUp(int Button, int, float X, float Y) {
    // The box measures in pixels, so its mouse places come in pixels.
    const TwipsPerPixel tpp = screenTwips();
    if (Button == forms::vbRightButton) popupAt(X * float(tpp.x), Y * float(tpp.y), Picture1);
}

} // namespace decoder::viewer
