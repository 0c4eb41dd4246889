#pragma once
// Measures: twips (1440 to the inch, 15 to a pixel at 96 dpi) and the scale modes of forms and
// picture boxes, which map a surface's own units onto its pixels.
namespace forms {

constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(double twips) {
    return static_cast<int>(twips >= 0 ? twips / kTwipsPerPixel + 0.5 : twips / kTwipsPerPixel - 0.5);
}
constexpr int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

enum ScaleModeKind {
    vbUser = 0,
    vbTwips = 1,
    vbPoints = 2,
    vbPixels = 3,
    vbCharacters = 4,
    vbInches = 5,
    vbMillimeters = 6,
    vbCentimeters = 7,
};

// Twips in one unit of a fixed scale mode (characters: 120 across, 240 down).
double twipsPerUnit(int scaleMode, bool vertical);

// A surface's coordinate system: ScaleLeft/Top at the top-left pixel, ScaleWidth/Height across
// the client area. Plain arithmetic, no window needed.
class ScaleMapping {
public:
    // A surface of the given client size in pixels, in twips.
    explicit ScaleMapping(int widthPx = 0, int heightPx = 0);

    void resize(int widthPx, int heightPx); // keeps a user scale's units, recomputes the others
    void setMode(int scaleMode);            // a fixed mode; vbUser keeps the current numbers
    void setUser(double left, double top, double width, double height);

    int mode() const { return mode_; }
    double left() const { return left_; }
    double top() const { return top_; }
    double width() const { return width_; }
    double height() const { return height_; }
    int widthPx() const { return widthPx_; }
    int heightPx() const { return heightPx_; }

    double toPixelX(double x) const;
    double toPixelY(double y) const;
    double fromPixelX(double px) const;
    double fromPixelY(double py) const;
    // Lengths (no origin): units to pixels and back.
    double lengthToPixelsX(double w) const;
    double lengthToPixelsY(double h) const;

private:
    int widthPx_, heightPx_;
    int mode_ = vbTwips;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

} // namespace forms
