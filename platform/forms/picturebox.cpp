/*
 * Builds a drawing area from two nested widgets: a frame that carries the border and, inside it,
 * the surface that is drawn on. Move places the frame through the base class and then lays the
 * surface out within the border. Setting the picture or the automatic sizing ends in fitToPicture,
 * which goes back through Move, so frame and surface change size together.
 */
#include "platform/forms/picturebox.h"

#include "platform/forms/internal/qt.h"

#include <QFrame>

namespace forms {

namespace {
constexpr int kBorderPx = 2;
}

PictureBox::PictureBox(Container* parent, Rect at, const Props& props)
    : DrawingSurface(parent, at, commonOf(props), surfaceOf(props)), border_(props.BorderStyle),
      autoSize_(props.AutoSize) {
    auto* frame = new QFrame();
    if (border_) {
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        frame->setLineWidth(kBorderPx);
    }
    auto* surface = new detail::SurfaceWidget(*this, frame);
    surface->setFont(detail::qfont(props.Font));
    surface->setFocusPolicy(Qt::ClickFocus);
    frame->setFocusProxy(surface); // the keys given to the box reach its surface's key events
    detail::attachWidget(*this, frame);
    Move(kKeep); // lays out the surface inside the frame
    const int inset = border_ ? kBorderPx : 0;
    // A bordered frame 100 pixels wide leaves 96 for the surface; one narrower than its two
    // borders leaves 0 instead of a negative width.
    surface->setGeometry(inset, inset, std::max(0, frame->width() - 2 * inset),
                         std::max(0, frame->height() - 2 * inset));
    detail::installBridge(*this, surface, false);
    fitToPicture();
}

PictureBox::Props PictureBox::snapshot() const {
    Props p;
    SurfaceProps s;
    writeSurface(s);
    p.BackColor = s.BackColor;
    p.ForeColor = s.ForeColor;
    p.FillColor = s.FillColor;
    p.FillStyle = s.FillStyle;
    p.DrawWidth = s.DrawWidth;
    p.DrawMode = s.DrawMode;
    p.DrawStyle = s.DrawStyle;
    p.AutoRedraw = s.AutoRedraw;
    p.ScaleMode = s.ScaleMode;
    p.Font = s.Font;
    p.Picture = s.Picture;
    p.BorderStyle = border_;
    p.AutoSize = autoSize_;
    writeCommon(p);
    return p;
}

void PictureBox::Move(int left, int top, int width, int height) {
    DrawingSurface::Move(left, top, width, height);
    // Without a peer there are no widgets to lay out, so only the base class's part of the move
    // happens.
    if (!peer_) return;
    QWidget* frame = detail::Access::peer(*this)->widget;
    QWidget* surface = detail::childHost(*this);
    const int inset = border_ ? kBorderPx : 0;
    if (frame && surface)
        surface->setGeometry(inset, inset, std::max(0, frame->width() - 2 * inset),
                             std::max(0, frame->height() - 2 * inset));
}

void PictureBox::AutoSize(bool v) {
    autoSize_ = v;
    fitToPicture();
}

void PictureBox::Picture(const forms::Picture& pic) {
    DrawingSurface::Picture(pic);
    fitToPicture();
}

// An empty picture keeps the present size. A bordered box given a 100 x 50 picture asks for 104 x
// 54 pixels, from which Move takes the border off again.
void PictureBox::fitToPicture() {
    const forms::Picture pic = DrawingSurface::Picture();
    if (!autoSize_ || pic.empty()) return;
    const int inset = border_ ? 2 * kBorderPx : 0;
    Move(kKeep, kKeep, pixelsToTwips(pic.widthPixels() + inset), pixelsToTwips(pic.heightPixels() + inset));
}

} // namespace forms
