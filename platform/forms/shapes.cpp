/*
 * Draws rectangles, ovals and lines with their container's painter. The setters store a value and
 * ask for a repaint, and painting works the geometry, pen and brushes out afresh from what is
 * stored. Moving an end of a line also recomputes the box the control occupies, before the repaint
 * is requested. Both kinds of control get their outline from one pen helper, which changes the
 * painter's draw mode as well.
 */
#include "platform/forms/shapes.h"

#include "platform/forms/internal/qt.h"
#include "platform/forms/label.h"

#include <algorithm>

namespace forms {

namespace {

// Also sets the draw mode on the painter, so it applies to what the caller draws next. A width
// below 1 becomes 1, and vbBSDash (2) is looked up as drawing style 1.
QPen borderPen(Colour colour, int width, int style, int drawMode, QPainter& p) {
    QColor c = detail::qcolour(colour);
    detail::applyDrawMode(p, drawMode, c);
    QPen pen(c);
    pen.setWidth(std::max(1, width));
    // Styles map like drawing styles, one lower (0 is transparent here).
    pen.setStyle(style == vbBSTransparent   ? Qt::NoPen
                 : style == vbBSInsideSolid ? Qt::SolidLine
                                            : detail::penStyleFor(style - 1, width));
    return pen;
}

} // namespace

// ---- Shape ----

Shape::Shape(Container* parent, Rect at, const Props& props)
    : Control(parent, at, commonOf(props)), p_(props) {
    invalidate();
}

Shape::Props Shape::snapshot() const { return withCommon(p_); }

void Shape::BorderColor(Colour c) {
    p_.BorderColor = c;
    invalidate();
}
void Shape::FillColor(Colour c) {
    p_.FillColor = c;
    invalidate();
}
void Shape::FillStyle(int v) {
    p_.FillStyle = v;
    invalidate();
}
void Shape::BackColor(Colour c) {
    p_.BackColor = c;
    invalidate();
}
void Shape::BorderWidth(int v) {
    p_.BorderWidth = v;
    invalidate();
}

void Shape::paint(detail::Painter& p) {
    QPainter& g = p.painter;
    QRectF r = p.rect;
    const int w = std::max(1, p_.BorderWidth);
    // Half the pen's width falls outside the path, so the path moves in by that much, plus one
    // pixel at the right and bottom. With a border of 4, a span from 0 to 100 becomes 2 to 97.
    r.adjust(w / 2.0, w / 2.0, -w / 2.0 - 1, -w / 2.0 - 1);
    if (p_.Shape == vbShapeSquare || p_.Shape == vbShapeCircle || p_.Shape == vbShapeRoundedSquare) {
        const double side = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    const auto draw = [&](QBrush brush) {
        g.setBrush(brush);
        switch (p_.Shape) {
        case vbShapeOval:
        case vbShapeCircle: g.drawEllipse(r); break;
        case vbShapeRoundedRectangle:
        case vbShapeRoundedSquare: {
            const double radius = std::min(r.width(), r.height()) / 6;
            g.drawRoundedRect(r, radius, radius);
            break;
        }
        default: g.drawRect(r); break;
        }
    };
    // Background and fill go down without a pen; the border comes last, over both, and only then
    // is its draw mode set.
    g.setPen(Qt::NoPen);
    if (p_.BackStyle == vbOpaque) draw(detail::qcolour(p_.BackColor));
    if (p_.FillStyle != 1) draw(detail::brushFor(p_.FillStyle, detail::qcolour(p_.FillColor)));
    g.setPen(borderPen(p_.BorderColor, p_.BorderWidth, p_.BorderStyle, p_.DrawMode, g));
    draw(Qt::NoBrush);
}

// ---- Line ----

Line::Line(Container* parent, LinePoints at, const Props& props)
    : Control(parent, Rect{}, commonOf(props)), pts_(at), p_(props) {
    placeBox();
}

Line::Props Line::snapshot() const { return withCommon(p_); }

// The line's box in its container, so repaints of it touch only its area.
void Line::placeBox() {
    // The ends may come in either order: X1 = 300 and X2 = 100 give a left of 100. The extra pixel
    // keeps the box of a horizontal or vertical line from having no height or width.
    Control::Move(std::min(pts_.X1, pts_.X2), std::min(pts_.Y1, pts_.Y2),
                  std::abs(pts_.X2 - pts_.X1) + kTwipsPerPixel, std::abs(pts_.Y2 - pts_.Y1) + kTwipsPerPixel);
    invalidate();
}

void Line::X1(int v) {
    pts_.X1 = v;
    placeBox();
}
void Line::Y1(int v) {
    pts_.Y1 = v;
    placeBox();
}
void Line::X2(int v) {
    pts_.X2 = v;
    placeBox();
}
void Line::Y2(int v) {
    pts_.Y2 = v;
    placeBox();
}
void Line::BorderColor(Colour c) {
    if (c == p_.BorderColor) return;
    p_.BorderColor = c;
    invalidate();
}
void Line::BorderWidth(int v) {
    if (v == p_.BorderWidth) return;
    p_.BorderWidth = v;
    invalidate();
}
void Line::BorderStyle(int v) {
    if (v == p_.BorderStyle) return;
    p_.BorderStyle = v;
    invalidate();
}
void Line::DrawMode(int v) {
    p_.DrawMode = v;
    invalidate();
}

void Line::paint(detail::Painter& p) {
    QPainter& g = p.painter;
    g.setRenderHint(QPainter::Antialiasing, false);
    QPen pen = borderPen(p_.BorderColor, p_.BorderWidth, p_.BorderStyle, p_.DrawMode, g);
    pen.setCapStyle(Qt::RoundCap);
    g.setPen(pen);
    // The end points are already in the container's coordinates, so the box's position is not
    // subtracted.
    g.drawLine(QPoint(twipsToPixels(pts_.X1), twipsToPixels(pts_.Y1)),
               QPoint(twipsToPixels(pts_.X2), twipsToPixels(pts_.Y2)));
}

} // namespace forms
