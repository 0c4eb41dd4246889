// Plain rules under the windows: twips, scale mappings, colours, font names, list items.
#include "platform/forms/colour.h"
#include "platform/forms/font.h"
#include "platform/forms/list_model.h"
#include "platform/forms/screen_place.h"
#include "platform/forms/units.h"

#include <gtest/gtest.h>

using namespace forms;

TEST(Measures, TwipsAndPixelsAt96Dpi) {
    EXPECT_EQ(twipsToPixels(15), 1);
    EXPECT_EQ(twipsToPixels(8970), 598);
    EXPECT_EQ(twipsToPixels(7), 0);
    EXPECT_EQ(twipsToPixels(8), 1); // rounds to the nearest pixel
    EXPECT_EQ(twipsToPixels(-90), -6);
    EXPECT_EQ(pixelsToTwips(989), 14835);
}

TEST(Measures, ScaleModesMapOntoPixels) {
    ScaleMapping s(200, 100);
    EXPECT_DOUBLE_EQ(s.width(), 3000); // twips
    EXPECT_DOUBLE_EQ(s.toPixelX(1500), 100);
    s.setMode(vbPixels);
    EXPECT_DOUBLE_EQ(s.width(), 200);
    EXPECT_DOUBLE_EQ(s.toPixelY(50), 50);
    s.setMode(vbPoints);
    EXPECT_DOUBLE_EQ(s.width(), 150); // 20 twips a point
    // A user scale of 1 by 1: the whole surface is one unit, so (120, 100) lies far outside.
    s.setUser(0, 0, 1, 1);
    EXPECT_DOUBLE_EQ(s.toPixelX(0.5), 100);
    EXPECT_GT(s.toPixelX(120), 200);
    // A user scale keeps its numbers when the surface is resized; fixed modes follow it.
    s.resize(400, 100);
    EXPECT_DOUBLE_EQ(s.width(), 1);
    EXPECT_DOUBLE_EQ(s.toPixelX(0.5), 200);
    // Origins: Scale (-10, 10)-(10, -10) puts y upwards.
    s.setUser(-10, 10, 20, -20);
    EXPECT_DOUBLE_EQ(s.toPixelX(0), 200);
    EXPECT_DOUBLE_EQ(s.toPixelY(10), 0);
    EXPECT_DOUBLE_EQ(s.toPixelY(-10), 100);
    EXPECT_DOUBLE_EQ(s.fromPixelY(50), 0);
}

TEST(Measures, ColoursAreRedLowByteAndSystemColoursResolve) {
    EXPECT_EQ(RGB(255, 0, 0), 0x0000FFu);
    EXPECT_EQ(RGB(95, 95, 95), 0x5F5F5Fu);
    EXPECT_EQ(redOf(0xFF8080), 0x80);
    EXPECT_EQ(blueOf(0xFF8080), 0xFF);
    struct Case {
        Colour raw, drawn;
    } cases[] = {
        {0x00FF8080, 0xFF8080},           // plain colours stay
        {0x80000008, RGB(0, 0, 0)},       // window text: black
        {0x8000000F, RGB(192, 192, 192)}, // button face
        {0x80000005, RGB(255, 255, 255)}, // window background
        {0x800000FF, RGB(0, 0, 0)},       // unknown index: black
    };
    for (const Case& c : cases) EXPECT_EQ(resolveColour(c.raw), c.drawn) << std::hex << c.raw;
    EXPECT_TRUE(isSystemColour(0x80000008));
    EXPECT_FALSE(isSystemColour(0x00000008));
    EXPECT_EQ(QBColor(12), RGB(255, 0, 0));
}

TEST(Measures, DesignFontsMapToInstalledFamilies) {
    EXPECT_EQ(hostFontFamily("MS Sans Serif"), "Liberation Sans");
    EXPECT_EQ(hostFontFamily("Courier New"), "Liberation Mono");
    EXPECT_EQ(hostFontFamily("courier new"), "Liberation Mono");
    EXPECT_EQ(hostFontFamily("Times New Roman"), "Liberation Serif");
    EXPECT_EQ(hostFontFamily("MS Serif"), "Liberation Serif");
    EXPECT_EQ(hostFontFamily("Lucida Sans Unicode"), "Liberation Sans");
    EXPECT_EQ(hostFontFamily("Wingdings"), "Wingdings");
}

TEST(ListItems, SortedInsertNewIndexItemDataAndListIndexFollowInserts) {
    ListModel m(true);
    EXPECT_EQ(m.add("pear"), 0);
    EXPECT_EQ(m.add("Apple"), 0);
    EXPECT_EQ(m.add("banana"), 1); // ignoring case: Apple < banana < pear
    EXPECT_EQ(m.newIndex(), 1);
    m.setItemData(1, 42);
    m.setListIndex(2); // pear
    EXPECT_EQ(m.add("apricot"), 1);
    EXPECT_EQ(m.listIndex(), 3) << "the selection moves with its item";
    EXPECT_EQ(m.itemData(2), 42);
    EXPECT_TRUE(m.remove(3));
    EXPECT_EQ(m.listIndex(), -1);
    EXPECT_FALSE(m.remove(9));
    EXPECT_EQ(m.text(9), "");
    // An explicit index puts an item there even in a sorted list.
    ListModel plain;
    plain.add("b");
    plain.add("a", 0);
    EXPECT_EQ(plain.text(0), "a");
    EXPECT_EQ(plain.add("c", 99), 2) << "an index past the end appends";
}

// A stored place comes back wholly on the screen it overlaps most, else on the first; a window
// larger than the screen keeps its top-left corner on it.
TEST(Measures, StoredPlacesAreKeptOnAScreen) {
    const std::vector<Screen::Area> screens = {{0, 0, 19200, 14400}, {19200, 0, 15360, 11520}};
    const struct {
        double left, top;
        int width, height;
        ScreenPlace at;
    } cases[] = {
        {300, 450, 5070, 3300, {300, 450}},           // on the screen: left alone
        {30000, 450, 5070, 3300, {29490, 450}},       // on the second screen, past its right edge
        {999999, 999999, 5070, 3300, {14130, 11100}}, // off every screen: the first one
        {-4000, -250, 5070, 3300, {0, 0}},            // left of and above the first screen
        {18000, 12000, 5070, 3300, {14130, 11100}},   // mostly on the first screen, past its foot
        {1e300, -1e300, 3255, 345, {15945, 0}},       // a damaged file's numbers
        {500, 500, 40000, 20000, {0, 0}},             // larger than any screen
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeWithin(c.left, c.top, c.width, c.height, screens), c.at) << c.left << ", " << c.top;
    EXPECT_EQ(placeWithin(100, 100, 10, 10, {}), (ScreenPlace{0, 0}));
}

// A later copy of a program shows its window a step down and right of the first copy's, or the
// other ways round where that would leave the screen; a window that cannot move stays in reach.
TEST(Measures, LaterCopiesStandAStepAside) {
    const std::vector<Screen::Area> screen = {{0, 0, 12000, 9000}};
    const struct {
        int left, top, width, height, copy;
        ScreenPlace at;
    } cases[] = {
        {1000, 1000, 5000, 3000, 0, {1000, 1000}}, // the first copy: where it is asked
        {1000, 1000, 5000, 3000, 1, {1480, 1480}}, // the second: one step down and right
        {1000, 1000, 5000, 3000, 3, {2440, 2440}}, // the fourth: three steps
        {7000, 6000, 5000, 3000, 1, {6520, 5520}}, // in the bottom right corner: up and left
        {7000, 0, 5000, 3000, 1, {6520, 480}},     // top right: down and left
        {0, 6000, 5000, 3000, 1, {480, 5520}},     // bottom left: up and right
        {0, 0, 12000, 9000, 1, {0, 0}},            // as large as the screen: it cannot move
        {0, 0, 20000, 9000, 2, {0, 0}},            // larger: kept at the screen's edge
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeForCopy(c.left, c.top, c.width, c.height, c.copy, 480, screen), c.at)
            << c.left << ", " << c.top << " copy " << c.copy;
}
