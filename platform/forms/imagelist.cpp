/*
 * Keeps pictures in a vector in the order they were added, beside a hash map from key to
 * zero-based position. Callers count from 1, so a lookup by key becomes an index and then takes
 * the same path as a lookup by index, with 0 standing for no such image. Adding, removing and
 * clearing must leave the map in step with the vector, and each raises the version.
 */
#include "platform/forms/imagelist.h"

#include "platform/forms/internal/collection_errors.h"
#include "platform/forms/surface.h"
#include "platform/runtime/err.h"

namespace forms {

ImageList::ImageList(Container* parent, Rect at, const Props& props)
    : Control(parent, at, CommonProps{false, props.Enabled, props.ToolTipText, props.Tag, props.TabIndex, 0}),
      p_(props) {}

ImageList::ImageList(Container* parent) : ImageList(parent, Rect{}, Props{}) {}

// p_ keeps the Tag and Enabled given at construction, so the base control's current values replace
// them in the copy.
ImageList::Props ImageList::snapshot() const {
    Props p = p_;
    p.Tag = Tag();
    p.Enabled = Enabled();
    return p;
}

int ImageList::Add(const forms::Picture& picture, const std::string& key) {
    if (picture.empty()) {
        rt::err().raise(481, "Invalid picture");
        return 0;
    }
    if (!key.empty() && byKey_.count(key)) {
        detail::raiseKeyNotUnique();
        return 0;
    }
    // Only a size of zero or less is filled in; the default of 16 stays, whatever the first
    // picture measures.
    if (images_.empty() && picture.widthPixels() > 0) {
        // The first image sets the size when none was designed.
        if (p_.ImageWidth <= 0) p_.ImageWidth = picture.widthPixels();
        if (p_.ImageHeight <= 0) p_.ImageHeight = picture.heightPixels();
    }
    images_.push_back({picture, key});
    // The new image is last, so a third image is stored under position 2 and returned as index 3.
    if (!key.empty()) byKey_[key] = int(images_.size()) - 1;
    ++version_;
    return int(images_.size());
}

bool ImageList::Remove(int index) {
    if (index < 1 || index > Count()) {
        detail::raiseIndexOutOfBounds();
        return false;
    }
    images_.erase(images_.begin() + (index - 1));
    // Later images have moved down one place: removing index 2 of 4 turns positions 2 and 3 into 1
    // and 2.
    reindex();
    ++version_;
    return true;
}

bool ImageList::Remove(const std::string& key) {
    const int i = IndexOf(key);
    if (i == 0) {
        detail::raiseElementNotFound();
        return false;
    }
    return Remove(i);
}

void ImageList::Clear() {
    images_.clear();
    byKey_.clear();
    ++version_;
}

void ImageList::reindex() {
    byKey_.clear();
    for (size_t i = 0; i < images_.size(); ++i)
        if (!images_[i].key.empty()) byKey_[images_[i].key] = int(i);
}

int ImageList::IndexOf(const std::string& key) const {
    auto it = byKey_.find(key);
    return it == byKey_.end() ? 0 : it->second + 1;
}

forms::Picture ImageList::Picture(int index) const {
    return index >= 1 && index <= Count() ? images_[size_t(index - 1)].picture : forms::Picture();
}

// An unknown key gives index 0, which the range check turns into an empty picture.
forms::Picture ImageList::Picture(const std::string& key) const { return Picture(IndexOf(key)); }

std::string ImageList::Key(int index) const {
    return index >= 1 && index <= Count() ? images_[size_t(index - 1)].key : std::string();
}

bool ImageList::Draw(int index, DrawingSurface& target, double x, double y) const {
    const forms::Picture pic = Picture(index);
    if (pic.empty()) return false;
    const double w = target.ScaleX(p_.ImageWidth, vbPixels, target.ScaleMode());
    const double h = target.ScaleY(p_.ImageHeight, vbPixels, target.ScaleMode());
    target.PaintPicture(pic, x, y, w, h);
    return true;
}

bool ImageList::Draw(const std::string& key, DrawingSurface& target, double x, double y) const {
    return Draw(IndexOf(key), target, x, y);
}

void ImageList::ImageWidth(int px) {
    if (images_.empty() && px > 0) p_.ImageWidth = px;
}

void ImageList::ImageHeight(int px) {
    if (images_.empty() && px > 0) p_.ImageHeight = px;
}

} // namespace forms
