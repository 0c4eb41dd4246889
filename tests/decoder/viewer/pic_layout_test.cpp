// The picture window's arithmetic: the viewing area and scroll bars, zoom steps and levels, where
// the two openers put a new window, slot numbers and what a thumbnail slot stands for.
#include "common/path_parts.h"
#include "decoder/viewer/pic_layout.h"
#include "decoder/viewer/pic_slots.h"

#include <gtest/gtest.h>

using namespace decoder::viewer;

namespace {

// Checks the arithmetic that sizes, zooms and places a picture window, and the slot rules behind
// it, with plain values and no window. Two units run through it: windows, areas and bar positions
// are in twips, pictures and scroll ranges in pixels, and this constant converts at 15 twips to
// the pixel. windowForDisplay goes from picture to window, and layoutPicture goes back from window
// to visible area and bars. Zoom holds the size that would be displayed, while freeslot and
// slotPicture deal with window numbers and list entries.
constexpr TwipsPerPixel k15{15, 15};

TEST(PicLayout, AreaAndBarsForTheWindowAndDisplaySize) {
    struct Case {
        const char* what;
        // The window is in twips and the display in pixels. A window of 12120 x 9500 leaves 11850
        // x 8850 for the picture, which is 790 x 590 pixels, and each visible bar takes another
        // 255 twips from the other direction.
        Size window, display;
        DisplayMode mode;
        bool bars;
        Size area, shown;
        BarLayout h, v;
    };
    const Case cases[] = {
        // 800 x 600 after a switch to normal mode: both bars, the horizontal maximum taken before
        // the vertical bar narrows the area.
        {"both bars",
         {12120, 9500},
         {800, 600},
         DisplayMode::Normal,
         true,
         {11595, 8595},
         {800, 600},
         {true, 8635, 11595, 10, 1},
         {true, 11635, 8595, 27, 1}},
        {"fits",
         {12120, 9500},
         {700, 500},
         DisplayMode::Normal,
         true,
         {11850, 8850},
         {700, 500},
         {false, 0, 11850, 0, 1},
         {false, 0, 8850, 0, 1}},
        {"wide only",
         {12120, 9500},
         {1000, 100},
         DisplayMode::Normal,
         true,
         {11850, 8595},
         {1000, 100},
         {true, 8635, 11850, 210, 1},
         {false, 0, 8595, 0, 1}},
        {"stretch",
         {12120, 9500},
         {3000, 2000},
         DisplayMode::Stretch,
         true,
         {11850, 8850},
         {790, 590},
         {},
         {}},
        {"bars off",
         {12120, 9500},
         {3000, 2000},
         DisplayMode::Normal,
         false,
         {11850, 8850},
         {3000, 2000},
         {},
         {}},
        {"widest",
         {12120, 9500},
         {32767, 100},
         DisplayMode::Normal,
         true,
         {11850, 8595},
         {32767, 100},
         {true, 8635, 11850, 31977, 1},
         {false, 0, 8595, 0, 1}},
        // Past the bar's 16-bit range a value moves several pixels.
        {"past the range",
         {12120, 9500},
         {70000, 100},
         DisplayMode::Normal,
         true,
         {11850, 8595},
         {70000, 100},
         {true, 8635, 11850, 23070, 3},
         {false, 0, 8595, 0, 1}},
    };
    for (const Case& c : cases) {
        // For 800 x 600 the horizontal maximum is 800 - 790 = 10, from the full width. The
        // vertical one is 600 - 573 = 27, because the horizontal bar has already cut the height to
        // 8595 twips. Swapping the two steps would change both numbers.
        const PicLayout l = layoutPicture(c.window, c.display, k15, c.mode, c.bars);
        EXPECT_EQ(l.area, c.area) << c.what;
        EXPECT_EQ(l.display, c.shown) << c.what;
        EXPECT_EQ(l.h, c.h) << c.what;
        EXPECT_EQ(l.v, c.v) << c.what;
        // Stretch mode counts as touching the bars because it hides them, whereas normal mode with
        // bars off leaves them alone.
        EXPECT_EQ(l.barsTouched, c.bars || c.mode == DisplayMode::Stretch) << c.what;
    }
    // Every pixel can be reached: the last value shows the right edge.
    const PicLayout l = layoutPicture({12120, 9500}, {70000, 100}, k15, DisplayMode::Normal, true);
    // The range is 69210 pixels. A step of 2 would need a maximum of 34605, past 32767, so the
    // step is 3 and the maximum 23070, which gives exactly 69210.
    EXPECT_GE(l.h.max * l.h.step, 70000 - 11850 / 15);
}

TEST(PicLayout, WindowForTheNaturalSize) {
    // Adds 120 twips to the width and 500 to the height: 800 x 15 + 120 = 12120. layoutPicture
    // takes off more than that, so the same window shows 800 x 600 with both bars.
    EXPECT_EQ(windowForDisplay({800, 600}, k15), (Size{12120, 9500}));
    EXPECT_EQ(windowForDisplay({100, 100}, k15), (Size{1620, 2000}));
}

TEST(PicZoom, StepsCompoundAndLevelsStartFromTheNaturalSize) {
    Zoom z{800, 600};
    ASSERT_TRUE(zoomStep(z, 1.1));
    ASSERT_TRUE(zoomStep(z, 1.1));
    EXPECT_EQ(z.shown(), (Size{968, 726})); // 1.21 times
    ASSERT_TRUE(zoomStep(z, 0.9));
    // 968 x 0.9 is 871.2 and 726 x 0.9 is 653.4, each rounded to the nearest pixel.
    EXPECT_EQ(z.shown(), (Size{871, 653}));
    ASSERT_TRUE(zoomLevel(z, {800, 600}, 7));
    EXPECT_EQ(z.shown(), (Size{800, 600})); // "100% (1 to 1)"
    // The factors have two decimals, so the third entry is 0.33 x 800 = 264, where an exact third
    // would give 267. Each level starts from the natural size, so the order of the loop does not
    // matter.
    const Size expected[] = {{160, 120},   {200, 150},   {264, 198},   {400, 300},   {528, 396},
                             {600, 450},   {800, 600},   {960, 720},   {1000, 750},  {1200, 900},
                             {1328, 996},  {1400, 1050}, {1600, 1200}, {2000, 1500}, {2400, 1800},
                             {2800, 2100}, {3200, 2400}, {3600, 2700}, {4000, 3000}};
    for (int level = 1; level <= 19; ++level) {
        ASSERT_TRUE(zoomLevel(z, {800, 600}, level));
        EXPECT_EQ(z.shown(), expected[level - 1]) << level;
    }
    // Levels count from 1 but the table from 0, so level 4 is entry 3.
    EXPECT_STREQ(kZoomLevels[3].caption, "50% (1 to 2)");
    EXPECT_STREQ(kZoomLevels[7].caption, "120% (1.2 to 1)");
    EXPECT_STREQ(kZoomLevels[14].caption, "300% (3 to 1)");
}

TEST(PicZoom, StopsBeforeASidePassesTheLimit) {
    Zoom z{30000, 100};
    EXPECT_FALSE(zoomStep(z, 1.1));
    // A refused step leaves the size untouched, so zooming can go on from it: 30000 x 0.9 gives
    // the 27000 expected below.
    EXPECT_EQ(z.shown(), (Size{30000, 100}));
    EXPECT_TRUE(zoomStep(z, 0.9));
    EXPECT_FALSE(zoomLevel(z, {8000, 100}, 19)); // 40000 wide
    EXPECT_EQ(z.shown(), (Size{27000, 90}));
    // 0.52 still rounds to one pixel, but 0.52 x 0.9 = 0.468 would round to none.
    Zoom tiny{0.52, 0.52};
    EXPECT_FALSE(zoomStep(tiny, 0.9));        // never below a pixel
    EXPECT_FALSE(zoomLevel(tiny, {0, 0}, 7)); // no picture
}

TEST(PicPlacement, ThePanelsAndTheChoosersLimits) {
    const Size screen{15360, 11520};
    struct Case {
        const char* what;
        Opener opener;
        Size window;
        // The left edge the window already has. The panel keeps it for a small window if it lies
        // right of 1455 and moves a big one back to 1455; the chooser uses 1455 throughout.
        int frameLeft;
        Placement expected;
    };
    const Case cases[] = {
        {"big from the panel", Opener::Panel, {15120, 12500}, 3000, {1455, 0, 13705, 10220}},
        {"small from the panel", Opener::Panel, {1620, 2000}, 0, {1455, 0, 1620, 2000}},
        {"small, frame placed it right", Opener::Panel, {1620, 2000}, 3000, {3000, 0, 1620, 2000}},
        {"big from the chooser", Opener::Chooser, {15120, 12500}, 3000, {1455, 0, 13405, 10170}},
        {"small from the chooser", Opener::Chooser, {1620, 2000}, 3000, {1455, 0, 1620, 2000}},
        {"tiny from the panel", Opener::Panel, {720, 950}, 0, {1455, 0, 1500, 950}},
        {"tiny from the chooser", Opener::Chooser, {720, 950}, 3000, {1455, 0, 1500, 950}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeNewWindow(c.opener, c.window, c.frameLeft, 1455, screen), c.expected) << c.what;
}

TEST(PicSlots, SlotsAreNeverGivenOutAgainUnlessFreed) {
    // Indexed by slot number, with 0 for taken and nonzero for free. Slot 0 is not handed out, so
    // two slots make a size of three.
    std::vector<std::int16_t> free;
    EXPECT_EQ(freeslot(free), 1);
    EXPECT_EQ(freeslot(free), 2);
    EXPECT_EQ(free.size(), 3u);
    free[1] = 1; // a freed slot is taken first
    EXPECT_EQ(freeslot(free), 1);
    EXPECT_EQ(free[1], 0);
    EXPECT_EQ(freeslot(free), 3);
}

TEST(PicSlots, WhatASlotStandsFor) {
    const std::string temp = "C:\\home\\temp";
    struct Case {
        const char* what;
        std::string entry; // "" is what the list gives past its end
        int mode;
        bool favourites;
        std::string path, name;
    };
    const Case cases[] = {
        {"files", "D:\\pics\\dog.bmp", 0, false, "D:\\pics\\dog.bmp", "dog.bmp"},
        {"favourites", "D:\\pics\\cat.jpg", 0, true, "D:\\pics\\cat.jpg", "cat.jpg"},
        {"pics without thumbnails", "D:\\pics\\cat.jpg", 1, false, "D:\\pics\\cat.jpg", "cat.jpg"},
        {"stored thumbnail", temp + "\\!R29!cat.jpg.bmp", 2, false, temp + "\\cat.jpg", "cat.jpg"},
        {"no thumbnail mark", temp + "\\odd.bmp", 2, false, "", ""},
        {"a mark without a name", temp + "\\!R29!.bmp", 2, false, "", ""},
        {"a mark inside the name", temp + "\\x!R29!cat.jpg.bmp", 2, false, "", ""},
        {"past the list", "", 0, false, "", ""},
        {"past the list of thumbnails", "", 2, false, "", ""},
    };
    for (const Case& c : cases) {
        // In mode two the entry names the thumbnail, so the mark and the added ".bmp" come off:
        // "!R29!cat.jpg.bmp" leads to cat.jpg in the temp folder. The mark must start the name and
        // something must follow it, or path and name both stay empty.
        const SlotPicture p = slotPicture(c.entry, c.mode, c.favourites, temp);
        EXPECT_EQ(p.path, c.path) << c.what;
        EXPECT_EQ(p.name, c.name) << c.what;
    }
    // The folder a picture window names, "D:\\" for a root.
    EXPECT_EQ(common::splitPath("D:\\pics\\cat.jpg").folder, "D:\\pics");
    // The backslash has to stay, since "D:" alone means the drive's current directory on Windows.
    EXPECT_EQ(common::splitPath("D:\\cat.jpg").folder, "D:\\");
    EXPECT_EQ(common::splitPath("D:\\pics\\cat.jpg").name, "cat.jpg");
}

} // namespace
