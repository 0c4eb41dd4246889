#pragma once
// One field of a list's row drawn as a unit in its cell: laid out left to right whatever script
// it holds (a right-to-left name keeps its letters together, its ending beside them), cut with an
// ellipsis where it is wider than the cell, and never drawn past the cell into the next column.
#include <QPainter>
#include <QRectF>
#include <QString>
#include <Qt>

namespace forms::detail {

// Whether the text holds letters (or marks) written right to left.
bool holdsRightToLeft(const QString& text);

void drawFieldText(QPainter& p, const QRectF& cell, const QString& text,
                   Qt::Alignment vertical = Qt::AlignTop);

} // namespace forms::detail
