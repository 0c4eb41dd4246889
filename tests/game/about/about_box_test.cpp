// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The game's about box headless: its stars' rules, the texts they pass behind, the links, the
// hover colours, the focus on "View help" as the box opens and the help file handed to the desktop.
#include "game/about/about_box.h"
#include "game/start/as_module.h"
#include "game/start/rules_page.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/input.h"
#include "platform/system/drives.h"
#include "platform/system/registry.h"
#include "platform/system/suite_programs.h"
#include "tests/support/recorder.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace game::about {
namespace {

// Black everywhere; records every dot.
struct BlackSurface : common::StarSurface {
    std::vector<std::pair<int, int>> drawn, erased;
    bool isBlack(int, int) override { return true; }
    void dot(int x, int y, bool white) override { (white ? drawn : erased).push_back({x, y}); }
};

TEST(AboutStars, MoveAwayFromTheMiddleAndArePlacedAnewOutside) {
    const struct {
        int x, y;         // before the tick
        int nextX, nextY; // after it; -1: placed anew
    } cases[] = {
        {3000, 1250, 3001, 1250},
        {5800, 1250, 5871, 1250},
        {5901, 1250, -1, -1},
        {2950, 100, 2950, 72},
        {2950, 2601, -1, -1},
        {-1, 1250, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // Placing anew draws the row first, then the column: 0.25 x 2600 + 1 and 0.5 x 5900 + 1.
        std::vector<double> draws{0.25, 0.5};
        std::size_t next = 0;
        common::StarField field(common::kAboutBoxStars, [&] { return draws[next++ % draws.size()]; });
        for (auto& p : field.points()) p = {2950, 1250, false};
        field.points()[0] = {c.x, c.y, false};
        BlackSurface surface;
        field.step(surface);
        if (c.nextX < 0) {
            EXPECT_EQ(field.points()[0].y, 651);
            EXPECT_EQ(field.points()[0].x, 2951);
        } else {
            EXPECT_EQ(field.points()[0].x, c.nextX);
            EXPECT_EQ(field.points()[0].y, c.nextY);
        }
    }
}

class AboutBoxTest : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        // The desktop's opener is a stand-in that writes what it was handed.
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        fs::create_directories(scratch + "/bin");
        record = scratch + "/opened.txt";
        installRecorder(scratch + "/bin/xdg-open", record);
        setenv("PATH", (scratch + "/bin:" + savedPath_).c_str(), 1);
        savedBaseDir_ = as::baseDir;
    }
    void TearDown() override {
        FormsTest::TearDown();
        setenv("PATH", savedPath_.c_str(), 1);
        as::baseDir = savedBaseDir_;
    }
    std::string record;

private:
    std::string savedPath_, savedBaseDir_;
};

TEST_F(AboutBoxTest, LoadCentresShowsTheTitleAndPlacesStars) {
    AboutBox& f = *aboutBox;
    EXPECT_EQ(f.Left(), (forms::Screen::Width() - 5925) / 2);
    EXPECT_EQ(f.Top(), (forms::Screen::Height() - 2700) / 2);
    EXPECT_TRUE(f.Label15[0].Visible() && f.Label15[1].Visible());
    EXPECT_EQ(f.label7[8].Caption().rfind("\xC2\xA9 ", 0), 0u) << "the sign, then a blank";
    EXPECT_EQ(f.Timer1.Interval(), kStarTickMs);
    EXPECT_TRUE(f.Timer1.Enabled());
    for (const auto& p : f.stars().points()) EXPECT_TRUE(p.x >= 1 && p.x <= 5900 && p.y >= 1 && p.y <= 2600);

    // OK unloads the box; the next showing places new stars.
    const auto before = f.stars().points();
    forms::testing::click(f.Cmd_OK);
    EXPECT_FALSE(aboutBox.isLoaded());
    forms::testing::settle();
    bool moved = false;
    for (std::size_t i = 0; i < before.size(); ++i)
        moved |= before[i].x != aboutBox->stars().points()[i].x || before[i].y != aboutBox->stars().points()[i].y;
    EXPECT_TRUE(moved);
}

// A press on OK held while the stars move on (each tick repaints the box) is still a click. The
// box keeps its size.
TEST_F(AboutBoxTest, OKHeldWhileTheStarsMoveClosesTheBox) {
    AboutBox& f = *aboutBox;
    f.Show();
    forms::testing::settle();
    EXPECT_TRUE(forms::testing::keepsItsSize(f));
    forms::testing::mouseDown(f.Cmd_OK, 100, 100);
    for (int i = 0; i < 20; ++i) {
        clock.advance(kStarTickMs);
        forms::testing::settle();
    }
    ASSERT_TRUE(aboutBox.isLoaded());
    forms::testing::mouseUp(f.Cmd_OK, 100, 100);
    forms::testing::settle();
    EXPECT_FALSE(aboutBox.isLoaded());
}

// A star that lands on a label's text is neither drawn nor, on the next tick, erased; the text
// stays whole. A star on the bare black window is drawn in white.
TEST_F(AboutBoxTest, StarsPassBehindTheTexts) {
    AboutBox& f = *aboutBox;
    f.Show();
    forms::testing::settle();
    f.Timer1.Enabled(false);
    const forms::Picture shown = forms::testing::grab(f);
    // Stars in the middle stay where they are: find a text pixel and a black one there.
    std::pair<int, int> onText{-1, -1}, onBlack{-1, -1};
    for (int y = 1213; y <= 1289; y += 15)
        for (int x = 2913; x <= 2989; x += 15) {
            const std::int32_t c = forms::testing::pixel(shown, x / 15, y / 15);
            if (c != forms::vbBlack && onText.first < 0) onText = {x, y};
            if (c == forms::vbBlack && onBlack.first < 0) onBlack = {x, y};
        }
    ASSERT_GE(onText.first, 0) << "the credit line runs through the middle";
    ASSERT_GE(onBlack.first, 0);
    for (auto& p : f.stars().points()) p = {onText.first, onText.second, false};
    f.stars().points()[0] = {onBlack.first, onBlack.second, false};
    f.surface().renew();
    for (int tick = 0; tick < 3; ++tick) f.Timer1_Timer();
    for (std::size_t i = 1; i < f.stars().points().size(); ++i) EXPECT_TRUE(f.stars().points()[i].notDrawn);
    EXPECT_FALSE(f.stars().points()[0].notDrawn);
    const forms::Picture after = forms::testing::grab(f);
    EXPECT_EQ(forms::testing::pixel(after, onText.first / 15, onText.second / 15),
              forms::testing::pixel(shown, onText.first / 15, onText.second / 15)) << "the text is untouched";
    EXPECT_EQ(forms::testing::pixel(after, onBlack.first / 15, onBlack.second / 15), std::int32_t(forms::vbWhite));
}

TEST_F(AboutBoxTest, HoverColoursAndTheFocusOnViewHelp) {
    AboutBox& f = *aboutBox;
    f.Show();
    const auto colours = [&] { return std::pair{f.able.ForeColor(), f.label7[7].ForeColor()}; };
    forms::testing::mouseMove(f.able, 30, 30);
    EXPECT_EQ(colours(), std::pair(kAbleHover, kSiteRest));
    forms::testing::mouseMove(f.label7[7], 30, 30);
    EXPECT_EQ(colours(), std::pair(kAbleRest, kSiteHover));
    forms::testing::mouseMove(f, 100, 100);
    EXPECT_EQ(colours(), std::pair(kAbleRest, kSiteHover)) << "the bare window changes nothing";
    forms::testing::mouseMove(f.label7[5], 30, 30);
    EXPECT_EQ(colours(), std::pair(kAbleRest, kSiteRest));

    forms::testing::settle();
    EXPECT_EQ(f.ActiveControl(), &f.Command1) << "the box opens with the focus on View help";
    // Later repaints (the stars make them all the time) leave the focus where the user put it,
    // so a press on OK is not taken away.
    f.Cmd_OK.SetFocus();
    f.Refresh();
    for (int i = 0; i < 10; ++i) clock.advance(kStarTickMs);
    forms::testing::settle();
    EXPECT_EQ(f.ActiveControl(), &f.Cmd_OK);
    if (const char* dir = std::getenv("HEXARO_SCREENSHOTS")) {
        for (int i = 0; i < 40; ++i) clock.advance(kStarTickMs);
        forms::testing::grabPng(f, std::string(dir) + "/about.png");
    }
}

// "View help" opens the rules page as one argument, however many blanks and shell characters
// the folder's name holds; from any other folder, the page in home.
TEST_F(AboutBoxTest, ViewHelpOpensTheRulesPage) {
    const std::string folder = "C:\\My games; echo x\\hexaro's";
    fs::create_directories(sys::toHostPath(folder));
    writeFile(sys::toHostPath(folder + "\\" + kHelpPage), "<html></html>");
    writeFile(sys::toHostPath(sys::suiteHomeDir() + "\\" + kHelpPage), "<html></html>");
    as::baseDir = folder;
    aboutBox->Command1.Click();
    as::baseDir = "C:\\nowhere";
    aboutBox->Command1.Click();
    const auto opened = awaitRecord(record, 2);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].substr(opened[0].rfind('|') + 1), sys::toHostPath(folder + "\\" + kHelpPage));
    EXPECT_EQ(opened[1].substr(opened[1].rfind('|') + 1), sys::toHostPath(sys::suiteHomeDir() + "\\" + kHelpPage));
    EXPECT_TRUE(dialogs.seen().empty());
}

// Both links open their addresses through the desktop, with any mouse button.
TEST_F(AboutBoxTest, LinksOpenTheirPages) {
    AboutBox& f = *aboutBox;
    f.Show();
    const auto press = [](forms::Control& c, int button) {
        forms::testing::mouseDown(c, 30, 30, button);
        forms::testing::mouseUp(c, 30, 30, button);
    };
    press(f.able, forms::vbRightButton);
    press(f.label7[5], forms::vbLeftButton); // not a link
    press(f.label7[7], forms::vbLeftButton);
    const auto opened = awaitRecord(record, 2);
    ASSERT_EQ(opened.size(), 2u);
    std::vector<std::string> addresses;
    for (const std::string& line : opened) addresses.push_back(line.substr(line.rfind('|') + 1));
    EXPECT_EQ(addresses, (std::vector<std::string>{kGameSite, kDesignerPage})); // the record comes sorted
}

// The rules page that is not there is no silent failure: the message names it and says why.
TEST_F(AboutBoxTest, AMissingRulesPageSaysWhichFileAndWhy) {
    as::baseDir = "C:\\nowhere";
    dialogs.expectMessage("Could not open " + rulesPagePath() + " because it does not exist.");
    aboutBox->Command1.Click();
}

} // namespace
} // namespace game::about
