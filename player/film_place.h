#pragma once
// Where a film goes in the picture area of the video window: as large as the area allows at the
// film's own proportions, centred, so that a window of another shape than the film's leaves even
// bands on two sides instead of drawing the film out of shape.

namespace player {

struct FilmPlace {
    int left = 0, top = 0, width = 0, height = 0; // pixels of the picture area
    bool operator==(const FilmPlace&) const = default;
};

// The film's place in an area of areaWidth x areaHeight pixels. A film whose size is not known
// (0 or less on either side) takes the whole area.
FilmPlace placeFilm(int areaWidth, int areaHeight, int filmWidth, int filmHeight);

} // namespace player
