/*
 * Lends read and write access to single pixels of a canvas image and gathers the writes into one
 * rectangle to repaint. SetPixelV widens that rectangle, and flush reports it to the canvas and
 * empties it. Destruction and move assignment flush too, so a handle reports its pending writes
 * before it lets go of its canvas.
 */
#include "platform/forms/device_context.h"

#include "platform/forms/internal/qt.h"

#include <algorithm>
#include <utility>

namespace forms {

// The unreported rectangle moves along with the canvas, and the null left in other makes its
// destructor's flush do nothing.
DeviceContext::DeviceContext(DeviceContext&& other) noexcept
    : canvas_(std::exchange(other.canvas_, nullptr)), dirtyLeft_(other.dirtyLeft_),
      dirtyTop_(other.dirtyTop_), dirtyRight_(other.dirtyRight_), dirtyBottom_(other.dirtyBottom_) {}

DeviceContext& DeviceContext::operator=(DeviceContext&& other) noexcept {
    if (this != &other) {
        // Must come before canvas_ is replaced, or pixels already written to the old canvas would
        // not be reported to it.
        flush();
        canvas_ = std::exchange(other.canvas_, nullptr);
        dirtyLeft_ = other.dirtyLeft_;
        dirtyTop_ = other.dirtyTop_;
        dirtyRight_ = other.dirtyRight_;
        dirtyBottom_ = other.dirtyBottom_;
    }
    return *this;
}

DeviceContext::~DeviceContext() { flush(); }

int DeviceContext::widthPx() const { return canvas_ ? canvas_->scale.widthPx() : 0; }
int DeviceContext::heightPx() const { return canvas_ ? canvas_->scale.heightPx() : 0; }

void DeviceContext::flush() {
    if (!canvas_ || dirtyRight_ < dirtyLeft_) return;
    canvas_->changed(QRect(QPoint(dirtyLeft_, dirtyTop_), QPoint(dirtyRight_, dirtyBottom_)));
    // Right one less than left marks the rectangle empty, so a second flush reports nothing.
    dirtyRight_ = dirtyLeft_ - 1;
}

std::int32_t GetPixel(const DeviceContext& dc, int x, int y) {
    // A handle without a canvas has width and height 0, so it leaves here before canvas_ is used.
    if (x < 0 || y < 0 || x >= dc.widthPx() || y >= dc.heightPx()) return CLR_INVALID;
    const QRgb p = reinterpret_cast<const QRgb*>(dc.canvas_->image.constScanLine(y))[x];
    return static_cast<std::int32_t>(RGB(qRed(p), qGreen(p), qBlue(p)));
}

void SetPixelV(DeviceContext& dc, int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= dc.widthPx() || y >= dc.heightPx()) return;
    reinterpret_cast<QRgb*>(dc.canvas_->image.scanLine(y))[x] = qRgb(redOf(c), greenOf(c), blueOf(c));
    // The first write after a flush starts a one-pixel rectangle. Writes at (5,7) and then (2,9)
    // give columns 2 to 5 and rows 7 to 9.
    if (dc.dirtyRight_ < dc.dirtyLeft_) {
        dc.dirtyLeft_ = dc.dirtyRight_ = x;
        dc.dirtyTop_ = dc.dirtyBottom_ = y;
        return;
    }
    dc.dirtyLeft_ = std::min(dc.dirtyLeft_, x);
    dc.dirtyRight_ = std::max(dc.dirtyRight_, x);
    dc.dirtyTop_ = std::min(dc.dirtyTop_, y);
    dc.dirtyBottom_ = std::max(dc.dirtyBottom_, y);
}

} // namespace forms
