/*
 * Sizes a control to its picture unless stretching is on, and paints the picture inside the
 * control's rectangle. Setting the picture or Stretch stores the value first, then refits, then
 * asks for a repaint, because the refit reads the stored properties. An empty picture leaves the
 * size as it was. Painting draws the border before the picture, which gets the rectangle left
 * inside it.
 */
#include "platform/forms/image.h"

#include "platform/forms/internal/qt.h"

namespace forms {

Image::Image(Container* parent, Rect at, const Props& props)
    : Control(parent, at, commonOf(props)), p_(props) {
    fitToPicture();
    invalidate();
}

Image::Props Image::snapshot() const { return withCommon(p_); }

void Image::fitToPicture() {
    if (p_.Stretch || p_.Picture.empty()) return;
    const int border = p_.BorderStyle ? 2 : 0;
    Move(kKeep, kKeep, pixelsToTwips(p_.Picture.widthPixels() + 2 * border),
         pixelsToTwips(p_.Picture.heightPixels() + 2 * border));
}

void Image::Picture(const forms::Picture& pic) {
    p_.Picture = pic;
    fitToPicture();
    invalidate();
}
void Image::Stretch(bool v) {
    p_.Stretch = v;
    fitToPicture();
    invalidate();
}
void Image::BorderStyle(int v) {
    if (v == p_.BorderStyle) return;
    p_.BorderStyle = v;
    invalidate();
}

void Image::paint(detail::Painter& p) {
    QPainter& g = p.painter;
    QRect r = p.rect;
    g.setClipRect(r);
    if (p_.BorderStyle) {
        g.setPen(detail::qcolour(vbWindowFrame));
        g.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    const QImage* img = detail::imageOf(p_.Picture);
    if (!img) return;
    const auto data = p_.Picture.data();
    if (!data->whole.isValid()) {
        if (p_.Stretch)
            g.drawImage(r, *img); // scaled into the clipped area only: no copy of the shown size
        else
            g.drawImage(r.topLeft(), *img);
        return;
    }
    // A part of a picture: drawn where it lies in the whole, at the whole's scale.
    const double sx = p_.Stretch ? double(r.width()) / data->whole.width() : 1.0;
    const double sy = p_.Stretch ? double(r.height()) / data->whole.height() : 1.0;
    // With Stretch, a part 50 pixels wide at x 100 of a whole 200 wide, shown in 400 pixels, has
    // sx 2: it starts 200 pixels in and is drawn 100 wide.
    g.drawImage(QRectF(r.left() + data->origin.x() * sx, r.top() + data->origin.y() * sy, img->width() * sx,
                       img->height() * sy),
                *img, QRectF(img->rect()));
}

} // namespace forms
