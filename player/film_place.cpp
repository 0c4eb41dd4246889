#include "player/film_place.h"

#include <algorithm>
#include <cstdint>

namespace player {

FilmPlace placeFilm(int areaWidth, int areaHeight, int filmWidth, int filmHeight) {
    areaWidth = std::max(0, areaWidth);
    areaHeight = std::max(0, areaHeight);
    if (filmWidth <= 0 || filmHeight <= 0) return {0, 0, areaWidth, areaHeight};
    // Compared across (area width x film height against area height x film width) in 64 bits, so
    // the side that limits is chosen exactly.
    const std::int64_t across = std::int64_t{areaWidth} * filmHeight;
    const std::int64_t down = std::int64_t{areaHeight} * filmWidth;
    int width = areaWidth, height = areaHeight;
    if (across > down) // the area is wider than the film: bands left and right
        width = static_cast<int>((down + filmHeight / 2) / filmHeight);
    else if (across < down) // the area is taller: bands above and below
        height = static_cast<int>((across + filmWidth / 2) / filmWidth);
    // A film never shrinks to nothing while the area has room.
    if (areaWidth > 0 && areaHeight > 0) {
        width = std::max(1, width);
        height = std::max(1, height);
    }
    return {(areaWidth - width) / 2, (areaHeight - height) / 2, width, height};
}

} // namespace player
