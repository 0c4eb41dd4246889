#pragma once
// A surface that can be drawn on: forms and picture boxes. Drawing (Line, Circle, PSet, Print,
// PaintPicture) goes into the surface's image, which persists; with AutoRedraw off the Paint
// event runs whenever the surface repaints, as the window system asks.
#include "platform/forms/container.h"
#include "platform/forms/device_context.h"
#include "platform/forms/picture.h"
#include "platform/forms/units.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace forms {

namespace detail {
struct Canvas;
}

constexpr Colour kDefaultColour = 0xFFFFFFFFu; // "the surface's ForeColor"
constexpr double kNone = NAN;                  // an argument left out

enum class LineBox { None, B, BF };

// One flag a pixel, row by row: which pixels of a surface something is painted over.
struct PixelMask {
    int width = 0, height = 0;
    std::vector<std::uint8_t> set;
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && set[y * width + x]; }
};

// Drawing modes (raster operations of the pen).
enum {
    vbBlackness = 1,
    vbNotMergePen,
    vbMaskNotPen,
    vbNotCopyPen,
    vbMaskPenNot,
    vbInvert,
    vbXorPen,
    vbNotMaskPen,
    vbMaskPen,
    vbNotXorPen,
    vbNop,
    vbMergeNotPen,
    vbCopyPen,
    vbMergePenNot,
    vbMergePen,
    vbWhiteness
};
// Fill styles.
enum {
    vbFSSolid = 0,
    vbFSTransparent = 1,
    vbHorizontalLine,
    vbVerticalLine,
    vbUpwardDiagonal,
    vbDownwardDiagonal,
    vbCross,
    vbDiagonalCross
};
// Draw (line) styles.
enum { vbSolid = 0, vbDash, vbDot, vbDashDot, vbDashDotDot, vbInvisible, vbInsideSolid };
// Raster operations of PaintPicture.
enum : std::uint32_t {
    vbSrcCopy = 0x00CC0020,
    vbSrcPaint = 0x00EE0086,
    vbSrcAnd = 0x008800C6,
    vbSrcInvert = 0x00660046,
    vbNotSrcCopy = 0x00330008,
    vbDstInvert = 0x00550009
};

// Drawing state a surface starts with.
struct SurfaceProps {
    Colour BackColor = vbButtonFace;
    Colour ForeColor = vbButtonText;
    Colour FillColor = vbBlack;
    int FillStyle = vbFSTransparent;
    int DrawWidth = 1;
    int DrawMode = vbCopyPen;
    int DrawStyle = vbSolid;
    bool AutoRedraw = false;
    int ScaleMode = vbTwips;
    forms::Font Font{};
    forms::Picture Picture{};
};

class DrawingSurface : public Container {
public:
    ~DrawingSurface() override;

    Colour BackColor() const;
    void BackColor(Colour c); // also clears the drawing
    Colour ForeColor() const;
    void ForeColor(Colour c);
    Colour FillColor() const;
    void FillColor(Colour c);
    int FillStyle() const;
    void FillStyle(int v);
    int DrawWidth() const;
    void DrawWidth(int v);
    int DrawMode() const;
    void DrawMode(int v);
    int DrawStyle() const;
    void DrawStyle(int v);
    bool AutoRedraw() const;
    void AutoRedraw(bool v);

    int ScaleMode() const;
    void ScaleMode(int mode);
    double ScaleLeft() const;
    double ScaleTop() const;
    double ScaleWidth() const;
    double ScaleHeight() const;
    void ScaleLeft(double v);
    void ScaleTop(double v);
    void ScaleWidth(double v);
    void ScaleHeight(double v);
    void Scale(double x1, double y1, double x2,
               double y2); // user scale: (x1,y1) top-left, (x2,y2) bottom-right
    void Scale();          // back to twips
    // Converts a length between scale modes (vbUser: this surface's user scale).
    double ScaleX(double width, int fromMode, int toMode) const;
    double ScaleY(double height, int fromMode, int toMode) const;

    double CurrentX() const;
    double CurrentY() const;
    void CurrentX(double v);
    void CurrentY(double v);

    void Cls();
    void Line(double x1, double y1, double x2, double y2, Colour c = kDefaultColour,
              LineBox box = LineBox::None);
    void LineTo(double x2, double y2, Colour c = kDefaultColour); // Line -(x2, y2) from CurrentX/Y
    // Angles in radians, counter-clockwise from the positive x axis as seen on screen.
    void Circle(double x, double y, double radius, Colour c = kDefaultColour, double start = kNone,
                double end = kNone, double aspect = 1.0);
    void PSet(double x, double y, Colour c = kDefaultColour);
    // The colour at a point, -1 outside the surface.
    std::int32_t Point(double x, double y) const;
    // The pixels that the surface's controls (windowless ones and child windows) cover as it
    // shows now, where they differ from its own drawing. A picture of the whole surface is made,
    // so call this when the controls change, not for every point.
    PixelMask coveredPixels() const;
    void Print(const std::string& text, bool newline = true);
    double TextWidth(const std::string& text) const;
    double TextHeight(const std::string& text) const;
    void PaintPicture(const forms::Picture& pic, double x, double y, double width = kNone,
                      double height = kNone, double srcX = kNone, double srcY = kNone,
                      double srcWidth = kNone, double srcHeight = kNone, std::uint32_t opcode = vbSrcCopy);

    // The background picture, drawn from the top-left corner and kept through Cls.
    forms::Picture Picture() const;
    void Picture(const forms::Picture& pic);
    // The surface's current image, drawing included.
    forms::Picture Image() const;
    // A device-context handle on the surface's image, for pixel calls (device_context.h).
    DeviceContext hDC();

    Event<> Paint, Resize;

protected:
    DrawingSurface(Container* parent, Rect at, const CommonProps& common, const SurfaceProps& props);
    void writeSurface(SurfaceProps& p) const;
    // Pixel size of the drawable client area changed.
    void clientResized(int widthPx, int heightPx);
    forms::Font* fontSlot() override;
    void fontChanged() override;

private:
    friend struct detail::Access;
    std::unique_ptr<detail::Canvas> canvas_;
};

} // namespace forms
