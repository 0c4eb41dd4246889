#include "common/star_field.h"

#include <cmath>

namespace common {

StarField::StarField(const StarFieldShape& shape, std::function<double()> random)
    : shape_(shape), random_(std::move(random)) {}

void StarField::respawn(StarPoint& p, int width) {
    p.y = static_cast<int>(std::floor(random_() * shape_.height + 1));
    p.x = static_cast<int>(std::floor(random_() * width + 1));
}

void StarField::respawn(StarPoint& p) { respawn(p, shape_.width); }

void StarField::scatter() {
    const int width = shape_.scatterWidth > 0 ? shape_.scatterWidth : shape_.width;
    for (StarPoint& p : points_) respawn(p, width);
}

bool StarField::move(int& v, int centre, int limit) const {
    if (v < 0 || v > limit) return false;
    const int before = v;
    // The step is a whole number of twips, the floor of an exact division.
    if (v <= centre)
        v -= static_cast<int>(std::floor(double(centre + 2 - v) / shape_.divisor));
    else
        v += static_cast<int>(std::floor(double(v - centre) / shape_.divisor));
    return v != before || !shape_.respawnStuck;
}

void StarField::step(StarSurface& surface) {
    for (const StarPoint& p : points_)
        if (!p.notDrawn) surface.dot(p.x, p.y, false);
    // Rows first, then columns: a point respawned by its row already has its new column.
    for (StarPoint& p : points_)
        if (!move(p.y, shape_.centreY, shape_.limitY)) respawn(p);
    for (StarPoint& p : points_)
        if (!move(p.x, shape_.centreX, shape_.limitX)) respawn(p);
    for (StarPoint& p : points_) {
        p.notDrawn = !surface.isBlack(p.x, p.y);
        if (!p.notDrawn) surface.dot(p.x, p.y, true);
    }
}

} // namespace common
