/*
 * Paints a frame and routes its mouse and tool-tip events through the detail helpers. The
 * constructor builds the FrameWidget and attaches it; from then on the setters only change p_ and
 * call invalidate, and painting takes a fresh snapshot each time, so the widget keeps no copy of
 * the properties.
 */
#include "platform/forms/frame.h"

#include "platform/forms/internal/qt.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>

namespace forms {

namespace {

class FrameWidget : public QWidget {
public:
    // Without mouse tracking Qt sends move events only while a button is held down.
    explicit FrameWidget(Frame& f) : owner_(f) { setMouseTracking(true); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const Frame::Props props = owner_.snapshot();
        p.fillRect(rect(), detail::qcolour(props.BackColor));
        const QFontMetrics fm(font());
        const QString caption = detail::qstr(props.Caption);
        // Half a text line down, so the top edge of the border runs behind the middle of the
        // caption: a font height of 16 puts it at 8.
        const int top = caption.isEmpty() ? 0 : fm.height() / 2;
        if (props.BorderStyle) {
            // drawRect with a one-pixel pen covers one pixel more than the given size, hence the
            // shrinking. In a 100 x 50 widget without a caption the shadow covers columns 0 to 98
            // and the highlight columns 1 to 99, which gives an etched line.
            const QRect box = rect().adjusted(0, top, -1, -1);
            p.setPen(detail::qcolour(vbButtonShadow));
            p.drawRect(box.adjusted(0, 0, -1, -1));
            p.setPen(detail::qcolour(vb3DHighlight));
            p.drawRect(box.adjusted(1, 1, 0, 0));
        }
        if (!caption.isEmpty()) {
            // Clears a gap in the border already drawn; the 4 extra pixels leave 2 on each side of
            // the text.
            const QRect textRect(8, 0, fm.horizontalAdvance(caption) + 4, fm.height());
            p.fillRect(textRect, detail::qcolour(props.BackColor));
            p.setPen(owner_.Enabled() ? detail::qcolour(props.ForeColor) : detail::qcolour(vbGrayText));
            p.drawText(textRect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, caption);
        }
        // Comes last, so that what it draws lies over the border and the caption.
        detail::paintWindowless(owner_, p);
    }
    void mousePressEvent(QMouseEvent* e) override { detail::routeMouse(owner_, this, e, captured_, false); }
    void mouseMoveEvent(QMouseEvent* e) override { detail::routeMouse(owner_, this, e, captured_, false); }
    void mouseReleaseEvent(QMouseEvent* e) override { detail::routeMouse(owner_, this, e, captured_, false); }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        detail::routeMouse(owner_, this, e, captured_, false);
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip) return detail::routeToolTip(owner_, this, e);
        return QWidget::event(e);
    }

private:
    Frame& owner_;
    Control* captured_ = nullptr;
};

} // namespace

Frame::Frame(Container* parent, Rect at, const Props& props)
    : Container(parent, at, commonOf(props)), p_(props) {
    p_.Font = inheritFont(parent, p_.Font);
    auto* w = new FrameWidget(*this);
    detail::attachWidget(*this, w);
    detail::installBridge(*this, w, false);
}

Frame::Props Frame::snapshot() const { return withCommon(p_); }

void Frame::Caption(const std::string& v) {
    p_.Caption = v;
    invalidate();
}

void Frame::BackColor(Colour c) {
    p_.BackColor = c;
    invalidate();
}

void Frame::ForeColor(Colour c) {
    p_.ForeColor = c;
    invalidate();
}

} // namespace forms
