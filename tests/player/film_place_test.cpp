// Where the video window puts a film in its picture area.
#include "player/film_place.h"

#include <gtest/gtest.h>

namespace {

using player::FilmPlace;
using player::placeFilm;

// The film is scaled by whichever side fills up first, and the rest is split into two bands. A 3
// by 2 film in 100 by 100 gets width 100 and height 66.67, rounded to 67; the 33 spare pixels put
// its top at 16, the half dropped.
TEST(FilmPlace, TheFilmKeepsItsProportionsCentredInTheArea) {
    struct Case {
        const char* what;
        int areaWidth, areaHeight, filmWidth, filmHeight;
        // Left, top, width and height, in that order.
        FilmPlace place;
    } cases[] = {
        {"the film's own size", 320, 240, 320, 240, {0, 0, 320, 240}},
        {"twice the size", 640, 360, 320, 180, {0, 0, 640, 360}},
        {"a wider area: bands left and right", 640, 240, 320, 240, {160, 0, 320, 240}},
        {"a taller area: bands above and below", 320, 350, 320, 180, {0, 85, 320, 180}},
        {"an odd pixel of band goes after the film", 321, 240, 320, 240, {0, 0, 320, 240}},
        {"rounded to the nearest pixel", 100, 100, 3, 2, {0, 16, 100, 67}},
        {"a tall film in a wide area", 400, 300, 90, 160, {115, 0, 169, 300}},
        {"a huge film", 300, 200, 1'000'000, 1'000'000, {50, 0, 200, 200}},
        {"a thin area keeps a pixel of film", 1000, 1, 10, 1000, {499, 0, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeFilm(c.areaWidth, c.areaHeight, c.filmWidth, c.filmHeight), c.place) << c.what;
}

TEST(FilmPlace, AFilmOfUnknownSizeTakesTheWholeAreaAndAnEmptyAreaHoldsNothing) {
    EXPECT_EQ(placeFilm(320, 200, -1, -1), (FilmPlace{0, 0, 320, 200}));
    // One side of 0 is enough for the size to count as unknown.
    EXPECT_EQ(placeFilm(320, 200, 320, 0), (FilmPlace{0, 0, 320, 200}));
    // The place is still centred: a height of 0 in an area of 200 starts at 100. Negative sides,
    // as in the next line, count as 0.
    EXPECT_EQ(placeFilm(0, 200, 320, 240), (FilmPlace{0, 100, 0, 0}));
    EXPECT_EQ(placeFilm(-5, -5, 320, 240), (FilmPlace{0, 0, 0, 0}));
}

} // namespace
