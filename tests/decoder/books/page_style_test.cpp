// The page style model: the size ladder, the colours and Reset; and the version test of the
// launcher's XP menu.
#include "decoder/books/page_style.h"
#include "decoder/books/xp_menu.h"

#include <gtest/gtest.h>

using namespace decoder::books;

TEST(PageStyle, LadderAcceptsTheReportedSizes) {
    // The sizes are optional because a button may have nowhere to go, at either end of the ladder
    // or for a size that is not on it.
    struct Case {
        double reported;
        std::optional<double> larger, smaller;
        std::string tag;
    };
    // The ladder is 8, 10, 12, 14, 18, 24, 36. A font may report a size slightly off its step, so
    // 8.25 counts as 8, 9.75 as 10, and both 13.5 and 14.25 as 14. 11 matches no step and so has
    // no neighbour and no tag.
    const std::vector<Case> cases = {
        {8, 10, std::nullopt, "<font size=-2>"},
        {8.25, 10, std::nullopt, "<font size=-2>"},
        {9.75, 12, 8, "<font size=-1>"},
        {10, 12, 8, "<font size=-1>"},
        {12, 14, 10, ""},
        {13.5, 18, 12, "<font size=+1>"},
        {14, 18, 12, "<font size=+1>"},
        {14.25, 18, 12, "<font size=+1>"},
        {18, 24, 14, "<font size=+2>"},
        {24, 36, 18, "<font size=+3>"},
        {36, std::nullopt, 24, "<font size=+4>"},
        {11, std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(largerLetterSize(c.reported), c.larger) << c.reported;
        EXPECT_EQ(smallerLetterSize(c.reported), c.smaller) << c.reported;
        EXPECT_EQ(fontSizeTag(c.reported), c.tag) << c.reported;
    }
}

TEST(PageStyle, ButtonsEnableEachOtherAndResetKeepsColoursChosen) {
    PageStyle style;
    // Two steps down from the starting 12 pass 10 and reach 8, the lowest, where the smaller
    // button goes off.
    style.makeSmaller();
    style.makeSmaller();
    EXPECT_EQ(style.fontSize, 8);
    EXPECT_FALSE(style.smallerEnabled);
    style.makeLarger();
    EXPECT_EQ(style.fontSize, 10);
    EXPECT_TRUE(style.smallerEnabled);
    // Five steps up from 10 go through 12, 14, 18 and 24 to 36, the top.
    for (int i = 0; i < 5; ++i) style.makeLarger();
    EXPECT_EQ(style.fontSize, 36);
    EXPECT_FALSE(style.largerEnabled);

    style.toggleBold();
    style.toggleItalic();
    EXPECT_EQ(style.boldCaption(), "Make the letters not bold");
    EXPECT_EQ(style.italicCaption(), "Make the letters not italicized");
    style.chooseBackground(std::nullopt); // cancelled
    EXPECT_FALSE(style.colorsChosen);
    style.chooseBackground(0x00FFFF);
    style.reset();
    // Reset puts the colours back to black on white, but they still count as chosen, unlike in a
    // style whose colours were never touched.
    EXPECT_TRUE(style.colorsChosen);
    EXPECT_EQ(style.backgroundColour, forms::vbWhite);
    EXPECT_EQ(style.letterColour, forms::vbBlack);
    EXPECT_EQ(style.fontSize, 12);
    EXPECT_TRUE(style.largerEnabled && style.smallerEnabled);
    EXPECT_EQ(style.boldCaption(), "Make the letters bold");
    EXPECT_EQ(style.italicCaption(), "Make the letters italicized");
}

TEST(PageStyle, HexcolorRedFirst) {
    // The lowest byte is red, so the bytes come out reversed: 0x0A0B0C has red 0C, green 0B and
    // blue 0A. Leading zeros are kept so that there are six digits.
    const std::vector<std::pair<forms::Colour, std::string>> cases = {
        {255, "FF0000"}, {65280, "00FF00"}, {16711680, "0000FF"}, {0, "000000"}, {0x0A0B0C, "0C0B0A"}};
    for (const auto& [colour, hex] : cases) EXPECT_EQ(hexcolor(colour), hex) << colour;
}

TEST(XpMenu, OnlyWindowsXpOffersTheMenu) {
    struct Case {
        long platform, major, minor;
        XpMenuChange change;
    };
    // Platform 2 is the NT family and 1 is Windows 95 and its successors. Only NT 5.1 shows the
    // menu, and its neighbours 5.0 and 5.2 hide it. With platform 0 the menu is left as it is,
    // even at 5.1.
    const std::vector<Case> cases = {
        {2, 5, 1, XpMenuChange::Show},
        {2, 5, 0, XpMenuChange::HideAndUncheck},
        {2, 5, 2, XpMenuChange::HideAndUncheck},
        {2, 6, 1, XpMenuChange::HideAndUncheck},
        {1, 4, 10, XpMenuChange::HideAndUncheck},
        {0, 5, 1, XpMenuChange::None},
    };
    for (const Case& c : cases) {
        sys::OsVersionInfo version;
        version.platformId = c.platform;
        version.majorVersion = c.major;
        version.minorVersion = c.minor;
        EXPECT_EQ(xpMenuChange(version), c.change) << c.platform << " " << c.major << "." << c.minor;
    }
    // `done` stays empty if neither method is called, so the check also proves that a change was
    // made.
    struct Menus : XpMenus {
        std::string done;
        void showXpMenu() override { done = "shown"; }
        void hideXpMenuAndUncheck() override { done = "hidden"; }
    } menus;
    xpmenucheck(menus); // this system reports NT 6.1
    EXPECT_EQ(menus.done, "hidden");
}
