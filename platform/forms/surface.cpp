/*
 * Draws into an off-screen image held by a Canvas and shows that image through a SurfaceWidget.
 * Drawing calls turn scale coordinates into pixels, paint into the image, mostly move the current
 * point, then call changed() to have the widget repaint. The widget copies the image to the window
 * and paints the windowless controls on top, so they never become part of the drawing. The Canvas
 * exists from construction, the widget only later, so drawing also works before there is a window.
 * Colours, pen, fill and font are read from the canvas properties at each call.
 */
#include "platform/forms/surface.h"

#include "platform/forms/internal/qt.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace forms {

using detail::Access;
using detail::Canvas;

namespace detail {

// Fits the canvas to a new client size. The scale takes the exact size, while the image only
// grows, so shrinking a window and enlarging it again loses no drawing. For example, a 300 by 200
// image asked for 200 by 250 becomes 300 by 250. Code that needs the visible size must therefore
// ask the scale, not the image.
void Canvas::resize(int w, int h) {
    // A size of zero or less would give a null image, which can't be painted on.
    w = std::max(w, 1);
    h = std::max(h, 1);
    scale.resize(w, h);
    if (!image.isNull() && image.width() >= w && image.height() >= h) return;
    QImage grown(std::max(w, image.isNull() ? 0 : image.width()),
                 std::max(h, image.isNull() ? 0 : image.height()), QImage::Format_RGB32);
    // The new strip takes the background colour, and the old drawing is then copied over the
    // top-left part.
    grown.fill(qcolour(props.BackColor));
    if (!image.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, image);
    }
    image = std::move(grown);
}

// Erases to the background colour, draws the background picture again and puts the current point
// back at the scale's top-left corner, which is (0, 0) only while the scale starts there.
void Canvas::clear() {
    image.fill(qcolour(props.BackColor));
    if (const QImage* pic = imageOf(props.Picture)) {
        QPainter p(&image);
        p.drawImage(0, 0, *pic);
    }
    currentX = scale.left();
    currentY = scale.top();
    changed();
}

// Maps a pen mode to Qt's raster operation. Modes without a case paint as a plain copy: that suits
// vbCopyPen, and also vbBlackness and vbWhiteness, whose colour applyDrawMode replaces beforehand.
static QPainter::CompositionMode compositionFor(int drawMode) {
    switch (drawMode) {
    case vbNotMergePen: return QPainter::RasterOp_NotSourceAndNotDestination;
    case vbMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
    case vbNotCopyPen: return QPainter::RasterOp_NotSource;
    case vbMaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
    case vbInvert: return QPainter::RasterOp_NotDestination;
    case vbXorPen: return QPainter::RasterOp_SourceXorDestination;
    case vbNotMaskPen: return QPainter::RasterOp_NotSourceOrNotDestination;
    case vbMaskPen: return QPainter::RasterOp_SourceAndDestination;
    case vbNotXorPen: return QPainter::RasterOp_NotSourceXorDestination;
    case vbMergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
    case vbMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
    case vbMergePen: return QPainter::RasterOp_SourceOrDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// Changes the caller's colour as well as the painter, so the pen or brush must be made from the
// colour after this call.
void applyDrawMode(QPainter& p, int drawMode, QColor& colour) {
    if (drawMode == vbBlackness)
        colour = Qt::black;
    else if (drawMode == vbWhiteness)
        colour = Qt::white;
    p.setCompositionMode(compositionFor(drawMode));
}

Qt::PenStyle penStyleFor(int style, int width) {
    if (width > 1) return Qt::SolidLine; // wide lines draw solid whatever their style
    switch (style) {
    case vbDash: return Qt::DashLine;
    case vbDot: return Qt::DotLine;
    case vbDashDot: return Qt::DashDotLine;
    case vbDashDotDot: return Qt::DashDotDotLine;
    case vbInvisible: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

// vbFSTransparent falls to the default and gives no brush, so shapes show their outline only.
QBrush brushFor(int fillStyle, QColor colour) {
    switch (fillStyle) {
    case vbFSSolid: return QBrush(colour);
    case vbHorizontalLine: return QBrush(colour, Qt::HorPattern);
    case vbVerticalLine: return QBrush(colour, Qt::VerPattern);
    case vbUpwardDiagonal: return QBrush(colour, Qt::BDiagPattern);
    case vbDownwardDiagonal: return QBrush(colour, Qt::FDiagPattern);
    case vbCross: return QBrush(colour, Qt::CrossPattern);
    case vbDiagonalCross: return QBrush(colour, Qt::DiagCrossPattern);
    default: return Qt::NoBrush;
    }
}

// Takes the colour by value, because applyDrawMode may turn it black or white; the caller's own
// copy stays as it was. The pen width counts in pixels, whatever the scale.
void Canvas::setupPen(QPainter& p, QColor c) const {
    applyDrawMode(p, props.DrawMode, c);
    QPen pen(c);
    // The constructor takes its properties unchecked, so the width is raised to 1 here too.
    pen.setWidth(std::max(1, props.DrawWidth));
    pen.setStyle(penStyleFor(props.DrawStyle, props.DrawWidth));
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
}

void Canvas::applyMode(QPainter& p) const { p.setRenderHint(QPainter::Antialiasing, false); }

// Asks for a repaint of the whole widget. While the Paint event runs, nothing is asked for: the
// image is shown right after it anyway, and an update from there would bring on another Paint, and
// so on without end.
void Canvas::changed() {
    if (host && !painting) host->update();
}

void Canvas::changed(const QRect& area) {
    if (host && !painting) host->update(area);
}

SurfaceWidget::SurfaceWidget(DrawingSurface& o, QWidget* parent) : QWidget(parent), owner(o) {
    // paintEvent covers the area with the image, so Qt need not erase the background first, which
    // would flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt reports mouse moves only while a button is held.
    setMouseTracking(true);
    // From here on, changed() reaches this widget.
    Access::canvas(owner).host = this;
}

// With AutoRedraw off, the Paint handlers draw into the image first, and only then is the image
// copied to the window. The painting flag keeps their drawing from asking for more repaints and
// keeps a nested paint from raising Paint again.
void SurfaceWidget::paintEvent(QPaintEvent* e) {
    Canvas& cv = Access::canvas(owner);
    if (!cv.props.AutoRedraw && !cv.painting) {
        cv.painting = true;
        owner.Paint();
        cv.painting = false;
    }
    QPainter p(this);
    // A part repainted (points of an animation) is clipped, so the controls elsewhere are skipped.
    if (e && e->rect() != rect()) p.setClipRegion(e->region());
    p.drawImage(0, 0, cv.image);
    // Must come after the image, which would otherwise cover the windowless controls.
    paintWindowless(owner, p);
}

void SurfaceWidget::resizeEvent(QResizeEvent*) {
    Canvas& cv = Access::canvas(owner);
    // The canvas is resized before Resize is raised, so handlers already find the new size and can
    // draw on the added area.
    cv.resize(width(), height());
    owner.Resize();
}

void SurfaceWidget::mousePressEvent(QMouseEvent* e) { routeMouse(owner, this, e, captured, true); }
void SurfaceWidget::mouseMoveEvent(QMouseEvent* e) { routeMouse(owner, this, e, captured, true); }
void SurfaceWidget::mouseReleaseEvent(QMouseEvent* e) { routeMouse(owner, this, e, captured, true); }
void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* e) { routeMouse(owner, this, e, captured, true); }

bool SurfaceWidget::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) return routeToolTip(owner, this, e);
    return QWidget::event(e);
}

} // namespace detail

// The order matters: the properties must be in place before resize, which fills the new image with
// BackColor, and the image must exist before clear() paints on it and sets the current point from
// the scale.
DrawingSurface::DrawingSurface(Container* parent, Rect at, const CommonProps& common,
                               const SurfaceProps& props)
    : Container(parent, at, common), canvas_(std::make_unique<Canvas>()) {
    detail::ensureApplication();
    canvas_->owner = this;
    canvas_->props = props;
    canvas_->props.Font = inheritFont(parent, props.Font);
    canvas_->resize(twipsToPixels(at.Width), twipsToPixels(at.Height));
    // A user scale needs its own rectangle, which the properties don't hold, so such a surface
    // starts in twips.
    canvas_->scale.setMode(props.ScaleMode == vbUser ? vbTwips : props.ScaleMode);
    canvas_->clear();
}

// Defined here because the header only declares Canvas, and unique_ptr needs the full type to
// delete it.
DrawingSurface::~DrawingSurface() = default;

void DrawingSurface::writeSurface(SurfaceProps& p) const { p = canvas_->props; }

void DrawingSurface::clientResized(int widthPx, int heightPx) { canvas_->resize(widthPx, heightPx); }

forms::Font* DrawingSurface::fontSlot() { return &canvas_->props.Font; }

// Drawing reads the font from the properties at each call; only the widget, if there is one yet,
// has to be told.
void DrawingSurface::fontChanged() {
    if (canvas_->host) canvas_->host->setFont(detail::qfont(canvas_->props.Font));
}

Colour DrawingSurface::BackColor() const { return canvas_->props.BackColor; }
void DrawingSurface::BackColor(Colour c) {
    canvas_->props.BackColor = c;
    // This also puts the current point back at the top-left corner. The other colours affect later
    // drawing only.
    canvas_->clear();
}
Colour DrawingSurface::ForeColor() const { return canvas_->props.ForeColor; }
void DrawingSurface::ForeColor(Colour c) { canvas_->props.ForeColor = c; }
Colour DrawingSurface::FillColor() const { return canvas_->props.FillColor; }
void DrawingSurface::FillColor(Colour c) { canvas_->props.FillColor = c; }
int DrawingSurface::FillStyle() const { return canvas_->props.FillStyle; }
void DrawingSurface::FillStyle(int v) { canvas_->props.FillStyle = v; }
int DrawingSurface::DrawWidth() const { return canvas_->props.DrawWidth; }
void DrawingSurface::DrawWidth(int v) { canvas_->props.DrawWidth = std::max(1, v); }
int DrawingSurface::DrawMode() const { return canvas_->props.DrawMode; }
void DrawingSurface::DrawMode(int v) { canvas_->props.DrawMode = v; }
int DrawingSurface::DrawStyle() const { return canvas_->props.DrawStyle; }
void DrawingSurface::DrawStyle(int v) { canvas_->props.DrawStyle = v; }
bool DrawingSurface::AutoRedraw() const { return canvas_->props.AutoRedraw; }
void DrawingSurface::AutoRedraw(bool v) { canvas_->props.AutoRedraw = v; }

int DrawingSurface::ScaleMode() const { return canvas_->scale.mode(); }
// The mode is also kept in the properties, so that writeSurface hands it on.
void DrawingSurface::ScaleMode(int mode) {
    canvas_->scale.setMode(mode);
    canvas_->props.ScaleMode = mode;
}
double DrawingSurface::ScaleLeft() const { return canvas_->scale.left(); }
double DrawingSurface::ScaleTop() const { return canvas_->scale.top(); }
double DrawingSurface::ScaleWidth() const { return canvas_->scale.width(); }
double DrawingSurface::ScaleHeight() const { return canvas_->scale.height(); }
// Each of these four setters changes one value of the user rectangle and passes the other three on
// as they are now.
void DrawingSurface::ScaleLeft(double v) {
    auto& s = canvas_->scale;
    s.setUser(v, s.top(), s.width(), s.height());
}
void DrawingSurface::ScaleTop(double v) {
    auto& s = canvas_->scale;
    s.setUser(s.left(), v, s.width(), s.height());
}
void DrawingSurface::ScaleWidth(double v) {
    auto& s = canvas_->scale;
    s.setUser(s.left(), s.top(), v, s.height());
}
void DrawingSurface::ScaleHeight(double v) {
    auto& s = canvas_->scale;
    s.setUser(s.left(), s.top(), s.width(), v);
}
// Width and height keep their sign, so an axis can run the other way: Scale(-10, 10, 10, -10)
// gives left -10, top 10, width 20 and height -20, with y growing upwards.
void DrawingSurface::Scale(double x1, double y1, double x2, double y2) {
    canvas_->scale.setUser(x1, y1, x2 - x1, y2 - y1);
}
void DrawingSurface::Scale() { ScaleMode(vbTwips); }

// How many units of a mode make one twip. For the user scale it depends on the surface's present
// size: 100 units across 3000 twips give 1/30. A surface of no size gives 1, which avoids a
// division by zero.
static double unitsPerTwip(const ScaleMapping& s, int mode, bool vertical) {
    if (mode == vbUser) {
        const double twips = pixelsToTwips(vertical ? s.heightPx() : s.widthPx());
        const double units = vertical ? s.height() : s.width();
        return twips == 0 ? 1 : units / twips;
    }
    return 1.0 / twipsPerUnit(mode, vertical);
}

// Goes from the first mode to twips and on to the second. With the 1/30 above, 300 twips become 10
// user units. Only lengths are converted, so ScaleLeft plays no part.
double DrawingSurface::ScaleX(double width, int fromMode, int toMode) const {
    return width / unitsPerTwip(canvas_->scale, fromMode, false) *
           unitsPerTwip(canvas_->scale, toMode, false);
}
double DrawingSurface::ScaleY(double height, int fromMode, int toMode) const {
    return height / unitsPerTwip(canvas_->scale, fromMode, true) * unitsPerTwip(canvas_->scale, toMode, true);
}

double DrawingSurface::CurrentX() const { return canvas_->currentX; }
double DrawingSurface::CurrentY() const { return canvas_->currentY; }
void DrawingSurface::CurrentX(double v) { canvas_->currentX = v; }
void DrawingSurface::CurrentY(double v) { canvas_->currentY = v; }

void DrawingSurface::Cls() { canvas_->clear(); }

// Drawing lands on whole pixels, the same ones Point reads.
static QPointF pixelAt(const ScaleMapping& s, double x, double y) {
    // Rounding down, not towards zero, keeps -0.5 outside at pixel -1 rather than drawing it in
    // column 0.
    return QPointF(std::floor(s.toPixelX(x)), std::floor(s.toPixelY(y)));
}

// A colour left out is looked up at the time of drawing, so it follows the latest ForeColor.
static QColor penColour(const SurfaceProps& p, Colour c) {
    return detail::qcolour(c == kDefaultColour ? p.ForeColor : c);
}

// The pixels a shape drawn within `shape` can touch with a pen of that width: only they are shown
// anew, so an animation of lines and circles never repaints the whole surface.
static QRect penBox(const QRectF& shape, int drawWidth, const QImage& surface) {
    // More than half the pen width, so round caps and the extra pixel of a filled box fit in too.
    // A one-pixel line from (10, 10) to (20, 10) gives a box at (8, 8), 14 by 4 pixels.
    const double margin = std::max(1, drawWidth) + 1;
    return shape.adjusted(-margin, -margin, margin, margin)
        .intersected(QRectF(surface.rect()))
        .toAlignedRect();
}

void DrawingSurface::Line(double x1, double y1, double x2, double y2, Colour c, LineBox box) {
    Canvas& cv = *canvas_;
    // compositionFor has no case for vbNop and would paint it as a plain copy, so it must stop
    // here.
    if (cv.props.DrawMode == vbNop) return;
    const auto& s = cv.scale;
    const QPointF a = pixelAt(s, x1, y1), b = pixelAt(s, x2, y2);
    QPainter p(&cv.image);
    cv.applyMode(p);
    const QColor colour = penColour(cv.props, c);
    cv.setupPen(p, colour);
    if (box == LineBox::None) {
        p.drawLine(a, b);
    } else {
        // The corners may come in any order; normalizing puts the top-left one first.
        const QRectF r = QRectF(a, b).normalized();
        if (box == LineBox::BF) {
            // A filled box takes the pen colour, not FillColor. The mode is applied again because
            // setupPen changed only its own copy of the colour.
            QColor fill = colour;
            detail::applyDrawMode(p, cv.props.DrawMode, fill);
            // The far edge belongs to the box: corners at 2 and 5 are 3 apart but cover 4 pixels,
            // hence the added 1.
            p.fillRect(r.adjusted(0, 0, 1, 1), fill);
        } else {
            p.setBrush(detail::brushFor(cv.props.FillStyle, detail::qcolour(cv.props.FillColor)));
            p.drawRect(r);
        }
    }
    // The end point is kept in scale units as given, so a chain of LineTo calls doesn't gather
    // rounding errors.
    cv.currentX = x2;
    cv.currentY = y2;
    cv.changed(penBox(QRectF(a, b).normalized(), cv.props.DrawWidth, cv.image));
}

void DrawingSurface::LineTo(double x2, double y2, Colour c) {
    Line(canvas_->currentX, canvas_->currentY, x2, y2, c);
}

void DrawingSurface::Circle(double x, double y, double radius, Colour c, double start, double end,
                            double aspect) {
    Canvas& cv = *canvas_;
    if (cv.props.DrawMode == vbNop) return;
    const auto& s = cv.scale;
    const QPointF centre = pixelAt(s, x, y);
    // The radius is measured along the x scale for both axes; abs covers a scale that runs from
    // right to left.
    double rx = std::abs(s.lengthToPixelsX(radius)), ry = rx;
    // The longer axis keeps the radius and the other shrinks. With 40 pixels, aspect 0.5 gives 40
    // across and 20 down from the centre, and aspect 2 gives 20 and 40.
    if (aspect < 1.0)
        ry = rx * aspect;
    else if (aspect > 1.0)
        rx = ry / aspect;
    QPainter p(&cv.image);
    cv.applyMode(p);
    const QColor colour = penColour(cv.props, c);
    cv.setupPen(p, colour);
    const QRectF box(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    // An ellipse this small might leave no mark, so its centre is drawn as a point.
    if (rx < 0.5 && ry < 0.5) {
        p.drawPoint(centre);
    } else if (std::isnan(start) && std::isnan(end)) {
        p.setBrush(detail::brushFor(cv.props.FillStyle, detail::qcolour(cv.props.FillColor)));
        p.drawEllipse(box);
    } else {
        // The sign only asks for a spoke, so the arc uses the absolute angles. A missing start
        // means 0 and a missing end a full turn.
        const double a0 = std::isnan(start) ? 0.0 : std::abs(start);
        const double a1 = std::isnan(end) ? 2 * M_PI : std::abs(end);
        // Arcs run counter-clockwise, so an end at or before the start goes on past zero: from
        // 3π/2 to π/2 the difference is -π, which becomes π. Equal angles give the whole circle.
        double span = a1 - a0;
        while (span <= 0) span += 2 * M_PI;
        // Qt measures arcs in sixteenths of a degree: π/2 becomes 1440.
        const auto sixteenths = [](double rad) { return int(std::lround(rad * 180.0 / M_PI * 16.0)); };
        p.drawArc(box, sixteenths(a0), sixteenths(span));
        // A negative angle also draws the radius to that end of the arc.
        const auto spoke = [&](double a) {
            // The sine is subtracted because pixel rows count downwards while angles turn
            // counter-clockwise.
            p.drawLine(centre, QPointF(centre.x() + rx * std::cos(a), centre.y() - ry * std::sin(a)));
        };
        // An angle left out is NaN, which is never less than zero, so it draws no spoke.
        if (start < 0) spoke(a0);
        if (end < 0) spoke(a1);
    }
    cv.currentX = x;
    cv.currentY = y;
    cv.changed(penBox(box, cv.props.DrawWidth, cv.image));
}

void DrawingSurface::PSet(double x, double y, Colour c) {
    Canvas& cv = *canvas_;
    const auto& s = cv.scale;
    if (cv.props.DrawMode == vbCopyPen && cv.props.DrawWidth <= 1) {
        // A plain one-pixel point is written straight into the image (animations set many).
        const QPointF at = pixelAt(s, x, y);
        const int px = int(at.x()), py = int(at.y());
        // setPixel needs a position inside the image; a point beyond it draws nothing but still
        // moves the current point.
        if (px >= 0 && py >= 0 && px < cv.image.width() && py < cv.image.height())
            cv.image.setPixel(px, py, penColour(cv.props, c).rgb());
        cv.currentX = x;
        cv.currentY = y;
        // Only the point is shown anew: an animation of points never repaints the whole surface.
        cv.changed(QRect(px, py, 1, 1));
        return;
    }
    // Wider points and other modes need the painter for the pen's size and raster operation; the
    // whole surface is then shown anew.
    QPainter p(&cv.image);
    cv.applyMode(p);
    cv.setupPen(p, penColour(cv.props, c));
    p.drawPoint(pixelAt(s, x, y));
    cv.currentX = x;
    cv.currentY = y;
    cv.changed();
}

std::int32_t DrawingSurface::Point(double x, double y) const {
    const auto& s = canvas_->scale;
    const int px = int(std::floor(s.toPixelX(x))), py = int(std::floor(s.toPixelY(y)));
    // Tests the surface's present size, since the image may still hold pixels beyond it from when
    // it was larger.
    if (px < 0 || py < 0 || px >= s.widthPx() || py >= s.heightPx()) return -1;
    return std::int32_t(detail::fromQColor(QColor(canvas_->image.pixel(px, py))));
}

// The handle gets a plain pointer to the canvas, which this surface owns, so it must not be used
// after the surface is gone.
DeviceContext DrawingSurface::hDC() { return DeviceContext(canvas_.get()); }

// Compares what the widget shows with the image, pixel by pixel. A control's pixel that has the
// same colour as the drawing beneath it is not marked. Without a widget the mask is empty, and its
// at() is false everywhere.
PixelMask DrawingSurface::coveredPixels() const {
    PixelMask mask;
    const Canvas& cv = *canvas_;
    if (!cv.host) return mask;
    // Grabbing renders the widget, so with AutoRedraw off the Paint handlers may draw into the
    // image first. The format makes each pixel a 32-bit value, as the row pointers below expect.
    const QImage shown = cv.host->grab().toImage().convertToFormat(QImage::Format_RGB32);
    mask.width = std::min(shown.width(), cv.image.width());
    mask.height = std::min(shown.height(), cv.image.height());
    mask.set.assign(std::size_t(mask.width) * mask.height, 0);
    for (int y = 0; y < mask.height; ++y) {
        const auto* seen = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* drawn = reinterpret_cast<const QRgb*>(cv.image.constScanLine(y));
        // The top byte holds no colour in this format and is left out of the comparison.
        for (int x = 0; x < mask.width; ++x)
            mask.set[std::size_t(y) * mask.width + x] = (seen[x] & 0xFFFFFF) != (drawn[x] & 0xFFFFFF);
    }
    return mask;
}

void DrawingSurface::Print(const std::string& text, bool newline) {
    Canvas& cv = *canvas_;
    const auto& s = cv.scale;
    QPainter p(&cv.image);
    const QFont f = detail::qfont(cv.props.Font);
    p.setFont(f);
    p.setPen(detail::qcolour(cv.props.ForeColor));
    const QFontMetrics fm(f);
    const QString t = detail::qstr(text);
    // The current point is the text's top-left corner, but Qt places text by its baseline, so the
    // ascent is added: with an ascent of 12, text at pixel row 0 has its baseline at row 12.
    p.drawText(QPointF(s.toPixelX(cv.currentX), s.toPixelY(cv.currentY) + fm.ascent()), t);
    // A new line starts at the scale's left edge; otherwise the current point moves to the end of
    // the text, where the next Print carries on.
    if (newline) {
        cv.currentX = s.left();
        cv.currentY += TextHeight(text);
    } else {
        cv.currentX += TextWidth(text);
    }
    cv.changed();
}

double DrawingSurface::TextWidth(const std::string& text) const {
    const QFontMetrics fm(detail::qfont(canvas_->props.Font));
    // fromPixelX gives a position, so the left edge is taken off to get a length. With the left
    // edge at 100 and 15 units a pixel, 30 pixels map to 550, and the width is 450.
    return canvas_->scale.fromPixelX(fm.horizontalAdvance(detail::qstr(text))) - canvas_->scale.left();
}

// The height of one line in the current font, whatever the text.
double DrawingSurface::TextHeight(const std::string&) const {
    const QFontMetrics fm(detail::qfont(canvas_->props.Font));
    return canvas_->scale.fromPixelY(fm.height()) - canvas_->scale.top();
}

// Copies a part of the picture, stretched to the target size. Sizes left out mean the whole
// picture for the source, and the source's size in pixels for the target. An empty picture draws
// nothing, and the current point stays where it is.
void DrawingSurface::PaintPicture(const forms::Picture& pic, double x, double y, double width, double height,
                                  double srcX, double srcY, double srcWidth, double srcHeight,
                                  std::uint32_t opcode) {
    const QImage* img = detail::imageOf(pic);
    if (!img) return;
    Canvas& cv = *canvas_;
    const auto& s = cv.scale;
    // Given lengths are converted from scale units; the defaults are in pixels already.
    const auto lenX = [&](double v, double dflt) { return std::isnan(v) ? dflt : s.lengthToPixelsX(v); };
    const auto lenY = [&](double v, double dflt) { return std::isnan(v) ? dflt : s.lengthToPixelsY(v); };
    QRectF src(lenX(srcX, 0), lenY(srcY, 0), lenX(srcWidth, img->width()), lenY(srcHeight, img->height()));
    QRectF dst(s.toPixelX(x), s.toPixelY(y), lenX(width, src.width()), lenY(height, src.height()));
    QImage part = img->copy(src.normalized().toRect());
    // Negative sizes flip the picture.
    const bool flipX = (dst.width() < 0) != (src.width() < 0),
               flipY = (dst.height() < 0) != (src.height() < 0);
    if (flipX || flipY) part = part.mirrored(flipX, flipY);
    QPainter p(&cv.image);
    // An opcode without a case here, vbSrcCopy among them, paints as a plain copy.
    switch (opcode) {
    case vbSrcPaint: p.setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
    case vbSrcAnd: p.setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
    case vbSrcInvert: p.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case vbNotSrcCopy: p.setCompositionMode(QPainter::RasterOp_NotSource); break;
    case vbDstInvert: p.setCompositionMode(QPainter::RasterOp_NotDestination); break;
    default: break;
    }
    p.drawImage(dst.normalized(), part);
    cv.changed();
}

forms::Picture DrawingSurface::Picture() const { return canvas_->props.Picture; }

void DrawingSurface::Picture(const forms::Picture& pic) {
    // Kept in the properties so that clear() can draw it again.
    canvas_->props.Picture = pic;
    if (const QImage* img = detail::imageOf(pic)) {
        QPainter p(&canvas_->image);
        p.drawImage(0, 0, *img);
    } else {
        canvas_->image.fill(detail::qcolour(canvas_->props.BackColor));
    }
    canvas_->changed();
}

forms::Picture DrawingSurface::Image() const {
    const auto& s = canvas_->scale;
    // Cut to the surface's present size, as the image may be larger; the copy doesn't change with
    // later drawing.
    return detail::makePicture(canvas_->image.copy(0, 0, s.widthPx(), s.heightPx()));
}

} // namespace forms
