#include "hub/shell/design_props.h"

#include "hub/shell/art.h"

#include <stdexcept>

namespace hub {

namespace {

template <class P>
void setCommon(P& p, const ControlRow& r) {
    p.Visible = !(r.flags & kHidden);
    p.Enabled = !(r.flags & kDisabled);
    p.ToolTipText = r.tip;
}

forms::Colour colourOr(std::int32_t designed, forms::Colour fallback) {
    return designed == kDesignColour ? fallback : static_cast<forms::Colour>(designed);
}

} // namespace

forms::Picture artPicture(const std::string& name) {
    static std::map<std::string, forms::Picture> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    const std::string_view bytes = artBytes(name);
    forms::Picture picture =
        bytes.empty() ? forms::Picture() : forms::LoadPictureFromBytes(std::string(bytes));
    cache.emplace(name, picture);
    return picture;
}

DesignTable::DesignTable(const std::vector<ControlRow>& rows, forms::Font formFont)
    : rows_(rows), formFont_(std::move(formFont)) {
    for (const ControlRow& r : rows_) byKey_[r.key()] = &r;
}

const ControlRow& DesignTable::row(const std::string& key) const {
    auto it = byKey_.find(key);
    if (it == byKey_.end()) throw std::logic_error("no design row for " + key);
    return *it->second;
}

const ControlRow& DesignTable::checked(const std::string& key, ControlKind kind, bool containerAgrees) const {
    const ControlRow& r = row(key);
    if (r.kind != kind)
        throw std::logic_error(key + " is declared as another kind of control than its design row");
    if (!containerAgrees)
        throw std::logic_error(key + " is declared in another container than its design row names");
    return r;
}

std::vector<const ControlRow*> DesignTable::elements(const std::string& arrayName) const {
    std::vector<const ControlRow*> out;
    for (const ControlRow& r : rows_)
        if (r.name == arrayName && r.index != kNoIndex) out.push_back(&r);
    return out;
}

forms::Rect DesignTable::place(const ControlRow& r) {
    return {r.left, r.top, r.width == kDesignSize ? 0 : r.width, r.height == kDesignSize ? 0 : r.height};
}

forms::Font DesignTable::fontOf(const ControlRow& r) const {
    forms::Font f = formFont_;
    if (!r.fontName.empty()) f.Name = r.fontName;
    if (r.fontSize > 0) f.Size = r.fontSize;
    return f;
}

forms::Label::Props DesignTable::label(const ControlRow& r) const {
    forms::Label::Props p;
    p.Caption = r.caption;
    p.BackColor = colourOr(r.backColour, p.BackColor);
    p.ForeColor = colourOr(r.foreColour, p.ForeColor);
    p.BackStyle = (r.flags & kTransparent) ? forms::vbTransparent : forms::vbOpaque;
    p.BorderStyle = (r.flags & kBordered) ? 1 : 0;
    p.Alignment = (r.flags & kCentred) ? forms::vbCenter : forms::vbLeftJustify;
    p.AutoSize = (r.flags & kAutoSize) != 0;
    p.Font = fontOf(r);
    setCommon(p, r);
    return p;
}

forms::Image::Props DesignTable::image(const ControlRow& r) const {
    forms::Image::Props p;
    p.Picture = artPicture(r.picture);
    p.Stretch = (r.flags & kStretch) != 0;
    setCommon(p, r);
    return p;
}

forms::PictureBox::Props DesignTable::pictureBox(const ControlRow& r) const {
    forms::PictureBox::Props p;
    p.BackColor = colourOr(r.backColour, p.BackColor);
    p.AutoRedraw = (r.flags & kAutoRedraw) != 0;
    p.ScaleMode = (r.flags & kPixelScale) ? forms::vbPixels : forms::vbTwips;
    p.Font = fontOf(r);
    p.Picture = artPicture(r.picture);
    p.BorderStyle = (r.flags & kBordered) ? 1 : 0;
    p.AutoSize = (r.flags & kAutoSize) != 0;
    setCommon(p, r);
    return p;
}

forms::CommandButton::Props DesignTable::button(const ControlRow& r) const {
    forms::CommandButton::Props p;
    p.Caption = r.caption;
    p.Font = fontOf(r);
    setCommon(p, r);
    return p;
}

forms::TextBox::Props DesignTable::textBox(const ControlRow& r) const {
    forms::TextBox::Props p;
    p.Text = r.caption;
    p.BackColor = colourOr(r.backColour, p.BackColor);
    p.ForeColor = colourOr(r.foreColour, p.ForeColor);
    p.Font = fontOf(r);
    setCommon(p, r);
    return p;
}

forms::CheckBox::Props DesignTable::checkBox(const ControlRow& r) const {
    forms::CheckBox::Props p;
    p.Caption = r.caption;
    p.BackColor = colourOr(r.backColour, p.BackColor);
    p.Font = fontOf(r);
    setCommon(p, r);
    return p;
}

forms::OptionButton::Props DesignTable::optionButton(const ControlRow& r) const {
    forms::OptionButton::Props p;
    p.Caption = r.caption;
    p.BackColor = colourOr(r.backColour, p.BackColor);
    p.Font = fontOf(r);
    setCommon(p, r);
    return p;
}

forms::Frame::Props DesignTable::frame(const ControlRow& r) const {
    forms::Frame::Props p;
    p.Caption = r.caption;
    p.BackColor = colourOr(r.backColour, p.BackColor);
    p.BorderStyle = (r.flags & kBordered) ? 1 : 0;
    p.Font = fontOf(r);
    setCommon(p, r);
    return p;
}

forms::ListBox::Props DesignTable::listBox(const ControlRow& r) const {
    forms::ListBox::Props p;
    p.Sorted = (r.flags & kSorted) != 0;
    p.Font = fontOf(r);
    setCommon(p, r);
    return p;
}

forms::ComboBox::Props DesignTable::comboBox(const ControlRow& r) const {
    forms::ComboBox::Props p;
    p.Text = r.caption;
    p.Font = fontOf(r);
    setCommon(p, r);
    return p;
}

forms::ScrollBar::Props DesignTable::scrollBar(const ControlRow& r) const {
    forms::ScrollBar::Props p;
    p.SmallChange = r.interval > 0 ? r.interval : 1;
    p.LargeChange = r.largeChange > 0 ? r.largeChange : 1;
    setCommon(p, r);
    return p;
}

forms::Timer::Props DesignTable::timer(const ControlRow& r) const {
    forms::Timer::Props p;
    p.Interval = r.interval;
    p.Enabled = !(r.flags & kDisabled);
    return p;
}

forms::Shape::Props DesignTable::shape(const ControlRow& r) const {
    forms::Shape::Props p;
    if (r.flags & kFilled) {
        p.FillStyle = forms::vbFSSolid;
        p.FillColor = colourOr(r.backColour, p.FillColor);
    }
    setCommon(p, r);
    return p;
}

} // namespace hub
