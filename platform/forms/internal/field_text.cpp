/*
 * Draws one unwrapped line of text within a cell, and tells by Unicode direction whether a text
 * holds right-to-left characters. An empty text or a cell without width draws nothing.
 */
#include "platform/forms/internal/field_text.h"

#include <QFontMetricsF>
#include <QTextOption>

namespace forms::detail {

bool holdsRightToLeft(const QString& text) {
    for (const QChar c : text) {
        switch (c.direction()) {
        // Embedding, override and isolate marks count as well as letters.
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI: return true;
        default: break;
        }
    }
    return false;
}

void drawFieldText(QPainter& p, const QRectF& cell, const QString& text, Qt::Alignment vertical) {
    if (text.isEmpty() || cell.width() <= 0) return;
    const QFontMetricsF metrics(p.font());
    const QString shown = metrics.horizontalAdvance(text) > cell.width()
                              ? metrics.elidedText(text, Qt::ElideRight, cell.width())
                              : text;
    QTextOption option(Qt::AlignLeft | vertical);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    p.save();
    // Intersecting keeps a clip the caller had set; restore then brings that clip back for the
    // next field.
    p.setClipRect(cell, Qt::IntersectClip);
    p.drawText(cell, shown, option);
    p.restore();
}

} // namespace forms::detail
