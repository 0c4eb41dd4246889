#include "decoder/viewer/frm_pic.h"

#include "common/path_parts.h"
#include "decoder/launcher/program.h"
#include "decoder/viewer/frm_open.h"
#include "decoder/viewer/tittwo.h"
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

FrmPic::FrmPic() : Form({.Width = 4800, .Height = 3600, .MDIChild = true}) {
    for (int i = 1; i <= int(kZoomLevels.size()); ++i)
        zo.add(i, {}, {.Caption = kZoomLevels[std::size_t(i - 1)].caption});
    on(Load, &FrmPic::Form_Load);
    on(Activate, &FrmPic::Form_Activate);
    on(Unload, &FrmPic::Form_Unload);
    on(Resize, &FrmPic::Form_Resize);
    on(HScroll1.Change, &FrmPic::HScroll1_Change);
    on(VScroll1.Change, &FrmPic::VScroll1_Change);
    on(zi.Click, &FrmPic::zi_Click);
    on(zox.Click, &FrmPic::zox_Click);
    on(zo, &forms::Menu::Click, &FrmPic::zo_Click);
    on(zl, &forms::Menu::Click, &FrmPic::zl_Click);
    on(sm, &forms::Menu::Click, &FrmPic::sm_Click);
    on(scm, &forms::Menu::Click, &FrmPic::scm_Click);
    on(fliph.Click, &FrmPic::fliph_Click);
    on(flipv.Click, &FrmPic::flipv_Click);
    on(fhv, &forms::Menu::Click, &FrmPic::fhv_Click);
    on(f, &forms::Menu::Click, &FrmPic::f_Click);
    on(fopen.Click, &FrmPic::fopen_Click);
    on(mend.Click, &FrmPic::mend_Click);
    on(ipm, &forms::Menu::Click, &FrmPic::ipm_Click);
    on(Image1.DblClick, &FrmPic::Image1_DblClick);
    on(Picture1.DblClick, &FrmPic::Picture1_DblClick);
    on(Image1.MouseUp, &FrmPic::Image1_MouseUp);
    on(Picture1.MouseUp, &FrmPic::Picture1_MouseUp);
    on(fmen.Click, &FrmPic::fmen_Click);
    on(adir.Click, &FrmPic::adir_Click);
    on(lastf, &forms::Menu::Click, &FrmPic::lastf_Click);
    on(h, &forms::Menu::Click, &FrmPic::h_Click);
    on(addcur.Click, &FrmPic::addcur_Click);
    createFavouritesItems(favmen);
    on(favmen, &forms::Menu::Click, &FrmPic::favmen_Click);
}

FrmPic::~FrmPic() = default;

void FrmPic::Form_Load() {
    ipu.Visible(false);
    if (program().session.dirChooserLoaded == 1) (void)frmOpen.unload();
    for (int i = 1; i <= int(kZoomLevels.size()); ++i)
        zl.add(i, &ipm[5], {}, {.Caption = kZoomLevels[std::size_t(i - 1)].caption});
    createRecentItems(lastf);
}

void FrmPic::Form_Activate() { addcur.Enabled(!Label1.Caption().empty()); }

void FrmPic::Form_Unload(int&) { decode_.reset(); }

Size FrmPic::openPicture(const std::string& path) {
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
void FrmPic::decodePicture() {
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

bool FrmPic::wholePicture() const { return !decode_ && !Image20.Picture().isPart(); }

Size FrmPic::displaySize() const {
    const TwipsPerPixel tpp = screenTwips();
    return {Image1.Width() / tpp.x, Image1.Height() / tpp.y};
}

int FrmPic::offsetX() const { return -Image1.Left() / screenTwips().x; }
int FrmPic::offsetY() const { return -Image1.Top() / screenTwips().y; }

void FrmPic::showDisplay(Size display) {
    const TwipsPerPixel tpp = screenTwips();
    Image1.Move(forms::kKeep, forms::kKeep, display.width * tpp.x, display.height * tpp.y);
}

void FrmPic::showFlipped() { Image1.Picture(forms::mirroredPicture(Image20.Picture(), flipH_, flipV_)); }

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

void FrmPic::Form_Resize() {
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

void FrmPic::HScroll1_Change() {
    Picture1.SetFocus();
    Image1.Move(-HScroll1.Value() * stepX_ * screenTwips().x);
}

void FrmPic::VScroll1_Change() {
    Picture1.SetFocus();
    Image1.Move(forms::kKeep, -VScroll1.Value() * stepY_ * screenTwips().y);
}

void FrmPic::zoomed(bool changed) {
    if (!changed) return;
    showDisplay(zoom_.shown());
    Form_Resize();
}

void FrmPic::zi_Click() { zoomed(zoomStep(zoom_, 1.1)); }
void FrmPic::zox_Click() { zoomed(zoomStep(zoom_, 0.9)); }
void FrmPic::zo_Click(int Index) { zoomed(zoomLevel(zoom_, natural_, Index)); }
void FrmPic::zl_Click(int Index) { zo_Click(Index); }

void FrmPic::sm_Click(int) {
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

void FrmPic::scm_Click(int Index) { sm_Click(Index); }

void FrmPic::fliph_Click() {
    flipH_ = !flipH_;
    showFlipped();
}

void FrmPic::flipv_Click() {
    flipV_ = !flipV_;
    showFlipped();
}

void FrmPic::fhv_Click(int Index) {
    if (Index == 1) fliph_Click();
    if (Index == 2) flipv_Click();
}

void FrmPic::f_Click(int Index) {
    if (Index == 2) {
        // A picture from a favourites list is copied from its own folder.
        viewerCalls().copyPictureOut(Caption(), Label1.Caption().empty() ? common::splitPath(path_).folder
                                                                         : Label1.Caption());
    } else if (Index == 8) {
        f[8].Checked(!f[8].Checked());
        Form_Resize();
    }
}

void FrmPic::fopen_Click() { changeDirectoryOfPictures(MenuWindow::PictureWindow); }

void FrmPic::mend_Click() { forms::Unload(*this); }
void FrmPic::Image1_DblClick() { forms::Unload(*this); }
void FrmPic::Picture1_DblClick() { forms::Unload(*this); }

void FrmPic::ipm_Click(int Index) {
    if (Index == 1) addcur_Click();
    if (Index == 3) zi_Click();
    if (Index == 4) zox_Click();
}

void FrmPic::popupAt(float X, float Y, forms::Control& over) {
    // X and Y are the control's own twips; the popup goes where the pointer is on the form.
    int left = over.Left(), top = over.Top();
    for (forms::Control* c = over.Parent(); c && c != this; c = c->Parent()) {
        left += c->Left();
        top += c->Top();
    }
    PopupMenu(ipu, left + int(X), top + int(Y));
}

void FrmPic::Image1_MouseUp(int Button, int, float X, float Y) {
    if (Button == forms::vbRightButton) popupAt(X, Y, Image1);
}

void FrmPic::Picture1_MouseUp(int Button, int, float X, float Y) {
    // The box measures in pixels, so its mouse places come in pixels.
    const TwipsPerPixel tpp = screenTwips();
    if (Button == forms::vbRightButton) popupAt(X * float(tpp.x), Y * float(tpp.y), Picture1);
}

} // namespace decoder::viewer
