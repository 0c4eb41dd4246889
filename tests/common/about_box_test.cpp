// The shared about box headless: its caption from the caller, the notice, the links' hover
// colours and the stars it draws on its black ground.
#include "common/about_box.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/input.h"

#include <gtest/gtest.h>

namespace ft = forms::testing;

namespace {

class AboutBoxTest : public ft::FormsTest {};

TEST_F(AboutBoxTest, ShowsTheCallersCaptionAndTheNotice) {
    common::aboutBoxShow("About Melvox (part of Torvane Pro 2009)", false);
    ASSERT_TRUE(common::aboutBox.isLoaded());
    common::AboutBox& a = *common::aboutBox;
    EXPECT_EQ(a.Caption(), "About Melvox (part of Torvane Pro 2009)");
    EXPECT_EQ(a.Lbl_Version.Caption().substr(0, 2), "\xC2\xA9");
    EXPECT_EQ(a.Width(), 8370);
    EXPECT_TRUE(ft::keepsItsSize(a));
    EXPECT_EQ(a.Timer1.Interval(), common::kStarTickMs);
    ft::click(a.Cmd_OK);
    EXPECT_FALSE(common::aboutBox.isLoaded());
}

// A press on OK held while the stars move on (each tick repaints the box) is still a click.
TEST_F(AboutBoxTest, OKHeldWhileTheStarsMoveClosesTheBox) {
    common::aboutBoxShow("About", false);
    common::AboutBox& a = *common::aboutBox;
    ft::settle();
    ft::mouseDown(a.Cmd_OK, 100, 100);
    for (int i = 0; i < 20; ++i) {
        clock.advance(common::kAboutStarTickMs);
        ft::settle();
    }
    ASSERT_TRUE(common::aboutBox.isLoaded());
    ft::mouseUp(a.Cmd_OK, 100, 100);
    ft::settle();
    EXPECT_FALSE(common::aboutBox.isLoaded());
}

TEST_F(AboutBoxTest, LinksLightUpUnderThePointerAndTheWindowPutsThemBack) {
    common::aboutBoxShow("About", false);
    common::AboutBox& a = *common::aboutBox;
    a.Lbl_Microsoft_MouseMove(0, 0, 0, 0);
    EXPECT_EQ(a.Lbl_Microsoft.ForeColor(), common::kCreditHover);
    EXPECT_EQ(a.Label2.ForeColor(), common::kCreditHover);
    a.Label5_MouseMove(1, 0, 0, 0, 0);
    EXPECT_EQ(a.Label5[1].ForeColor(), common::kSupportHover);
    a.Label5_MouseMove(0, 0, 0, 0, 0);
    EXPECT_EQ(a.Label5[1].ForeColor(), common::kSupportRest);
    a.Label5_Click(0); // the mail line opens nothing
    EXPECT_EQ(a.lastOpened(), 0);
    a.Form_MouseMove(0, 0, 0, 0);
    EXPECT_EQ(a.Lbl_Microsoft.ForeColor(), common::kCreditRest);
    EXPECT_EQ(a.Label2.ForeColor(), common::kCreditRest);
}

TEST_F(AboutBoxTest, StarsAreDrawnWhiteOnlyWhereTheGroundShows) {
    common::aboutBoxShow("About", false);
    common::AboutBox& a = *common::aboutBox;
    ft::settle();
    auto& stars = a.starField().points();
    stars[0] = {7500, 300, true};  // open black ground right of the credits
    stars[1] = {1000, 1000, true}; // under the picture
    a.timer1_Timer();
    EXPECT_FALSE(stars[0].notDrawn);
    EXPECT_EQ(a.Point(stars[0].x, stars[0].y), forms::vbWhite);
    EXPECT_TRUE(stars[1].notDrawn) << "the picture hides the star";
    const int x = stars[0].x, y = stars[0].y;
    a.timer1_Timer();
    EXPECT_EQ(a.Point(x, y), 0) << "the last step's star is erased";
}

} // namespace
