#pragma once
// ImageList: an invisible store of pictures for list views and drawing, each reachable by its
// 1-based index and, when it has one, by its key. Keys are compared exactly: two file names
// that differ only in case are two keys.
#include "platform/forms/control.h"
#include "platform/forms/picture.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace forms {

class DrawingSurface;

class ImageList : public Control {
public:
    using Place = Rect;
    using Owner = Container;
    static constexpr bool kLoadHidden = false;
    struct Props {
        int ImageWidth = 16;  // pixels
        int ImageHeight = 16; // pixels
        Colour BackColor = vbWindowBackground;
        Colour MaskColor = 0xC0C0C0;
        bool UseMaskColor = false;
        std::string Tag{};
        // (Image lists take the common fields so arrays of them work like other controls.)
        bool Visible = false;
        bool Enabled = true;
        std::string ToolTipText{};
        int TabIndex = -1;
        int MousePointer = 0;
    };
    explicit ImageList(Container* parent);
    ImageList(Container* parent, const Props& props) : ImageList(parent, Rect{}, props) {}
    ImageList(Container* parent, Rect at, const Props& props);

    // Adds a picture at the end; returns its index (from 1), or 0 when the key is already taken
    // (Err 35602) or the picture is empty (Err 481).
    int Add(const forms::Picture& picture, const std::string& key = {});
    bool Remove(int index);
    bool Remove(const std::string& key);
    void Clear();
    int Count() const { return int(images_.size()); }
    // Index of a key (from 1), 0 when no image has it.
    int IndexOf(const std::string& key) const;
    bool exists(const std::string& key) const { return IndexOf(key) != 0; }
    forms::Picture Picture(int index) const;
    forms::Picture Picture(const std::string& key) const;
    std::string Key(int index) const;

    // Draws an image at (x, y) in the target's scale, at the list's image size. False when
    // there is no such image.
    bool Draw(int index, DrawingSurface& target, double x, double y) const;
    bool Draw(const std::string& key, DrawingSurface& target, double x, double y) const;

    int ImageWidth() const { return p_.ImageWidth; }
    int ImageHeight() const { return p_.ImageHeight; }
    // The size can change only while the list is empty.
    void ImageWidth(int px);
    void ImageHeight(int px);
    Colour BackColor() const { return p_.BackColor; }
    void BackColor(Colour c) { p_.BackColor = c; }
    Colour MaskColor() const { return p_.MaskColor; }
    void MaskColor(Colour c) { p_.MaskColor = c; }
    bool UseMaskColor() const { return p_.UseMaskColor; }
    void UseMaskColor(bool v) { p_.UseMaskColor = v; }
    void Visible(bool) override {}
    using Control::Visible;

    // Grows whenever the images change, so views can tell when their cached pixmaps are stale.
    unsigned version() const { return version_; }
    Props snapshot() const;

protected:
    bool takesMouseAt(int, int) const override { return false; }

private:
    struct Entry {
        forms::Picture picture;
        std::string key;
    };
    void reindex();
    Props p_;
    std::vector<Entry> images_;
    std::unordered_map<std::string, int> byKey_; // key -> position from 0
    unsigned version_ = 0;
};

} // namespace forms
