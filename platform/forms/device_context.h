#pragma once
// A device-context handle on a drawing surface: GetPixel and SetPixelV on the surface's
// persistent image, in pixels of its client area (the pixels Point reads). A pixel outside the
// client area reads as CLR_INVALID and is written nowhere. What was written shows when the
// handle is released (or flushed), as one repaint of the written area.
#include "platform/forms/colour.h"

#include <cstdint>

namespace forms {

namespace detail {
struct Canvas;
}

constexpr std::int32_t CLR_INVALID = -1;

class DeviceContext {
public:
    DeviceContext() = default;
    explicit DeviceContext(detail::Canvas* canvas) : canvas_(canvas) {}
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;
    DeviceContext(DeviceContext&& other) noexcept;
    DeviceContext& operator=(DeviceContext&& other) noexcept;
    ~DeviceContext();

    // Size of the client area in pixels.
    int widthPx() const;
    int heightPx() const;
    // Shows the pixels written since the last flush.
    void flush();

private:
    friend std::int32_t GetPixel(const DeviceContext& dc, int x, int y);
    friend void SetPixelV(DeviceContext& dc, int x, int y, Colour c);
    detail::Canvas* canvas_ = nullptr;
    int dirtyLeft_ = 0, dirtyTop_ = 0, dirtyRight_ = -1,
        dirtyBottom_ = -1; // inclusive, empty when right < left
};

// The colour of a pixel (red + 256 green + 65536 blue), CLR_INVALID outside the client area.
std::int32_t GetPixel(const DeviceContext& dc, int x, int y);
// Sets a pixel; outside the client area nothing happens.
void SetPixelV(DeviceContext& dc, int x, int y, Colour c);

} // namespace forms
