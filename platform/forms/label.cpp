#include "platform/forms/label.h"

#include "platform/forms/internal/qt.h"

#include <QFontMetrics>
#include <QRawFont>

#include <algorithm>
#include <cmath>

namespace forms {

namespace {

// Caption text as shown: access-key marks removed ("&&" shows one "&").
QString displayText(const std::string& caption, bool mnemonic) {
    QString t = detail::qstr(caption);
    if (!mnemonic) return t;
    QString out;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == '&') {
            if (i + 1 < t.size() && t[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += t[i];
    }
    return out;
}

// The text drawn for a caption in a face: a replacement character (a byte of a name that is no
// text) is drawn as the face's own question mark when the face has none, since the glyph of
// another face overflows this face's cells onto the letters beside it.
QString drawnText(QString text, const QFont& font) {
    if (text.contains(QChar::ReplacementCharacter) &&
        !QRawFont::fromFont(font).supportsCharacter(QChar::ReplacementCharacter))
        text.replace(QChar::ReplacementCharacter, QLatin1Char('?'));
    return text;
}

int alignmentFlags(int alignment) {
    switch (alignment) {
    case vbRightJustify: return Qt::AlignRight;
    case vbCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

} // namespace

Label::Label(Container* parent, Rect at, const Props& props)
    : Control(parent, at, commonOf(props)), p_(props) {
    p_.Font = inheritFont(parent, p_.Font);
    if (p_.AutoSize) fitToCaption();
    invalidate();
}

Label::Props Label::snapshot() const { return withCommon(p_); }

void Label::Caption(const std::string& v) {
    if (v == p_.Caption) return;
    p_.Caption = v;
    if (p_.AutoSize) fitToCaption();
    invalidate();
    Change();
}

void Label::BackColor(Colour c) {
    p_.BackColor = c;
    invalidate();
}
void Label::ForeColor(Colour c) {
    p_.ForeColor = c;
    invalidate();
}
void Label::BackStyle(int v) {
    p_.BackStyle = v;
    invalidate();
}
void Label::BorderStyle(int v) {
    p_.BorderStyle = v;
    if (p_.AutoSize) fitToCaption(); // the border takes room from the caption
    invalidate();
}
void Label::Alignment(int v) {
    p_.Alignment = v;
    invalidate();
}
void Label::AutoSize(bool v) {
    p_.AutoSize = v;
    if (v) fitToCaption();
    invalidate();
}
void Label::WordWrap(bool v) {
    p_.WordWrap = v;
    if (p_.AutoSize) fitToCaption();
    invalidate();
}
void Label::fontChanged() {
    if (p_.AutoSize) fitToCaption();
    invalidate();
}

// AutoSize: the label takes the size of its caption (with WordWrap it keeps its width and grows down).
void Label::fitToCaption() {
    detail::ensureApplication();
    const QFontMetrics fm(detail::qfont(p_.Font));
    const QString text = drawnText(displayText(p_.Caption, p_.UseMnemonic), detail::qfont(p_.Font));
    const int border = p_.BorderStyle ? 4 : 0;
    if (p_.WordWrap) {
        const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, twipsToPixels(Width()) - border), 100000),
                                        Qt::TextWordWrap, text);
        Move(kKeep, kKeep, kKeep, pixelsToTwips(r.height() + border));
    } else {
        // The fractional width, rounded up: the caption must fit whole, its last character too.
        const QFontMetricsF exact(detail::qfont(p_.Font));
        const int width = static_cast<int>(std::ceil(exact.horizontalAdvance(text)));
        const QRect r = fm.boundingRect(QRect(0, 0, 100000, 100000), 0, text);
        Move(kKeep, kKeep, pixelsToTwips(std::max(width, r.width()) + border),
             pixelsToTwips(fm.height() + border));
    }
}

void Label::paint(detail::Painter& p) {
    QPainter& g = p.painter;
    QRect r = p.rect;
    if (p_.BackStyle == vbOpaque) g.fillRect(r, detail::qcolour(p_.BackColor));
    if (p_.BorderStyle) {
        g.setPen(detail::qcolour(vbButtonShadow));
        g.drawLine(r.topLeft(), r.topRight());
        g.drawLine(r.topLeft(), r.bottomLeft());
        g.setPen(detail::qcolour(vb3DHighlight));
        g.drawLine(r.bottomLeft(), r.bottomRight());
        g.drawLine(r.topRight(), r.bottomRight());
        r.adjust(2, 2, -2, -2);
    }
    g.setFont(detail::qfont(p_.Font));
    g.setPen(p.enabled ? detail::qcolour(p_.ForeColor) : detail::qcolour(vbGrayText));
    // Within what is being repainted: a repaint of a few points leaves the rest as it is.
    g.setClipRect(p.rect, Qt::IntersectClip);
    int flags = alignmentFlags(p_.Alignment) | Qt::AlignTop;
    // Without WordWrap a label still breaks its caption at blanks when it is too narrow; one
    // sized to its caption keeps it on one line.
    if (p_.WordWrap || !p_.AutoSize) flags |= Qt::TextWordWrap;
    // One line high, it shows one line: a caption too long for it is cut at its edge, never
    // topped by a sliver of a second line drawn over whatever lies below the label.
    if (!p_.WordWrap && !p_.AutoSize && r.height() < 2 * g.fontMetrics().height()) flags &= ~Qt::TextWordWrap;
    if (p_.UseMnemonic) flags |= Qt::TextShowMnemonic;
    const QString text = drawnText(detail::qstr(p_.Caption), g.font());
    if (!ink_.known || ink_.caption != p_.Caption || !(ink_.font == p_.Font) || ink_.left != r.left() ||
        ink_.top != r.top() || ink_.width != r.width() || ink_.height != r.height() || ink_.flags != flags) {
        // An underline or a slanted letter may reach a little past the text's box.
        const QRect box = g.fontMetrics().boundingRect(r, flags, text).adjusted(-2, -2, 2, 2);
        ink_ = {p_.Caption, p_.Font,    r.left(),  r.top(),     r.width(),    r.height(),
                flags,      box.left(), box.top(), box.width(), box.height(), true};
    }
    if (!g.clipRegion().intersects(QRect(ink_.inkLeft, ink_.inkTop, ink_.inkWidth, ink_.inkHeight))) return;
    g.drawText(r, flags, text);
}

} // namespace forms
