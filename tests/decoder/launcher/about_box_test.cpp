// The about box headless, and its star field's numbers against a surface that records.
#include "decoder/launcher/about_box.h"
#include "decoder/launcher/program.h"
#include "tests/support/recorder.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/input.h"
#include "platform/system/drives.h"
#include "platform/system/registry.h"

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

// Black inside the field down to `bottom` except where covered; records every dot.
struct FakeSurface : common::StarSurface {
    // Rows 0 to `bottom` count as black, both ends included; a test lowers it to stand for a
    // window that is shorter than the field.
    int bottom = 2700;
    std::set<std::pair<int, int>> covered;
    std::vector<std::pair<int, int>> drawn, erased;
    bool isBlack(int x, int y) override {
        return x >= 0 && y >= 0 && x <= 5925 && y <= bottom && !covered.count({x, y});
    }
    void dot(int x, int y, bool white) override { (white ? drawn : erased).push_back({x, y}); }
};

// Respawned stars land on (2951, 1301).
common::StarField fieldOf(int x, int y) {
    // The random source answers 0.5 each time, which fixes the respawn place. Every star is then
    // put at the one given point, so points()[0] speaks for all of them, and the third value,
    // false, marks them as already drawn.
    common::StarField field(decoder::kAboutStars, [] { return 0.5; });
    for (auto& p : field.points()) p = {x, y, false};
    return field;
}

// Integer division leaves a dead band around the middle. A star above it moves up by (1252 - y) /
// 40, which is 40 / 40 = 1 for row 1212 but 39 / 40 = 0 for row 1213. Below it the distance is (y
// - 1250) / 40, 0 for row 1289 and 1 for row 1290. Rows 1213 to 1289 therefore stand still.
TEST(AboutStars, RowsNearTheMiddleKeepTheirRowUntilTheColumnRespawnsThem) {
    const struct {
        int y;
        int next; // the row after one step
    } cases[] = {{1212, 1211}, {1213, 1213}, {1250, 1250}, {1251, 1251}, {1289, 1289}, {1290, 1291}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        common::StarField field = fieldOf(100, c.y);
        FakeSurface surface;
        field.step(surface);
        EXPECT_EQ(field.points()[0].y, c.next);
        EXPECT_EQ(field.points()[0].x, 100 - (2952 - 100) / 40);
    }
    // The column still moves while the row is stuck: 100, then 29, then -44, which ends the loop
    // after two steps. The limit of 100 keeps the loop finite should the column stick as well.
    common::StarField field = fieldOf(100, 1213);
    FakeSurface surface;
    int steps = 0;
    while (field.points()[0].x >= 0 && steps < 100) {
        field.step(surface);
        ++steps;
        ASSERT_EQ(field.points()[0].y, 1213);
    }
    field.step(surface);
    EXPECT_EQ(field.points()[0].y, 1301) << "respawned once its column left the field";
}

TEST(AboutStars, AStarStuckOnBothAxesStaysLit) {
    // These points lie in the dead band of both axes; for columns it runs from 2913 to 2989, since
    // (2952 - 2913) / 40 and (2989 - 2950) / 40 are both 0.
    for (const auto& [x, y] : {std::pair{2913, 1213}, {2950, 1250}, {2951, 1251}, {2989, 1289}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        common::StarField field = fieldOf(x, y);
        for (int i = 0; i < 50; ++i) {
            // A new surface for each step makes the size of `drawn` the count of that step alone.
            FakeSurface surface;
            field.step(surface);
            ASSERT_EQ(surface.drawn.size(), 30u);
            EXPECT_EQ(surface.drawn.back(), std::make_pair(x, y));
        }
    }
}

TEST(AboutStars, CoveredAndOffWindowStarsAreNeitherDrawnNorErased) {
    common::StarField field = fieldOf(300, 300);
    // The place after one step, 300 - 66 = 234 and 300 - 23 = 277, is worked out beforehand so
    // that exactly this point can be covered.
    const int x = 300 - (2952 - 300) / 40, y = 300 - (1252 - 300) / 40;
    FakeSurface surface;
    surface.covered.insert({x, y});
    field.step(surface);
    EXPECT_TRUE(surface.drawn.empty());
    // Clearing the surface also uncovers the point, so only the star's own mark of not having been
    // drawn can hold back the erase in the second step.
    surface = {};
    field.step(surface);
    EXPECT_TRUE(surface.erased.empty()) << "nothing is erased where nothing was drawn";

    // Below the window's client area the stars move on unseen.
    common::StarField low = fieldOf(5000, 2400);
    FakeSurface shortWindow;
    shortWindow.bottom = 2300;
    low.step(shortWindow);
    EXPECT_EQ(low.points()[0].y, 2400 + (2400 - 1250) / 40);
    low.step(shortWindow);
    EXPECT_EQ(low.points()[0].y, 2428 + (2428 - 1250) / 40);
    EXPECT_TRUE(shortWindow.drawn.empty());
    // The erase in the first step happens although isBlack is false at row 2400: it follows the
    // star's mark, not what the surface shows.
    EXPECT_EQ(shortWindow.erased.size(), 30u) << "only the first step's erase, of stars drawn before";
}

class AboutBoxTest : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        program.session.programDir = "C:\\home";
        decoder::useProgram(&program);
        fs::create_directories(sys::toHostPath("C:\\home"));
    }
    // The forms come down while the program is still set. The pointer is cleared afterwards
    // because it refers to a member that dies with this fixture.
    void TearDown() override {
        FormsTest::TearDown();
        decoder::useProgram(nullptr);
    }
    decoder::Program program;
};

TEST_F(AboutBoxTest, LoadSetsTheTextsAndScattersTheStars) {
    decoder::AboutBox& f = *decoder::aboutBox;
    EXPECT_EQ(f.Caption(), "About Quellion Pro 2006");
    EXPECT_EQ(f.label7[8].Caption().rfind("\xC2\xA9", 0), 0u);
    EXPECT_TRUE(f.Label15[0].Visible());
    EXPECT_TRUE(f.Label15[1].Visible());
    EXPECT_TRUE(f.Timer1.Enabled());
    EXPECT_EQ(f.Timer1.Interval(), common::kStarTickMs);
    for (const auto& p : f.stars().points()) {
        EXPECT_TRUE(p.x >= 1 && p.x <= 5900 && p.y >= 1 && p.y <= 2600);
        EXPECT_FALSE(p.notDrawn);
    }
    forms::testing::click(f.Cmd_OK);
    // The click unloads the form, so the question goes to the holder; `f` must not be used from
    // here on.
    EXPECT_FALSE(decoder::aboutBox.isLoaded());
}

// The box keeps its size; Escape closes it, as OK does.
TEST_F(AboutBoxTest, EscapeClosesTheBox) {
    decoder::AboutBox& f = *decoder::aboutBox;
    f.Show();
    EXPECT_TRUE(forms::testing::keepsItsSize(f));
    forms::testing::pressKeyInWindow(f, 27);
    EXPECT_FALSE(decoder::aboutBox.isLoaded());
}

TEST_F(AboutBoxTest, HoverColoursMoveBetweenTheLinksAndBack) {
    decoder::AboutBox& f = *decoder::aboutBox;
    f.Show();
    using decoder::kAbleHover, decoder::kAbleRest, decoder::kSiteHover, decoder::kSiteRest;
    // Both colours are read together so that each check also covers the link the mouse has just
    // left.
    const auto colours = [&] { return std::pair{f.able.ForeColor(), f.label7[7].ForeColor()}; };
    forms::testing::mouseMove(f.able, 30, 30);
    EXPECT_EQ(colours(), std::pair(kAbleHover, kSiteRest));
    forms::testing::mouseMove(f.label7[7], 30, 30);
    EXPECT_EQ(colours(), std::pair(kAbleRest, kSiteHover));
    // This label is no link, but moving onto it must still put the link left behind back to rest,
    // as moving onto the bare form does below.
    forms::testing::mouseMove(f.label7[3], 30, 30);
    EXPECT_EQ(colours(), std::pair(kAbleRest, kSiteRest));
    forms::testing::mouseMove(f.label7[7], 30, 30);
    forms::testing::mouseMove(f, 100, 100);
    EXPECT_EQ(colours(), std::pair(kAbleRest, kSiteRest));
}

// The links open the suite's page in home with any button; a page type associated in the
// registry file shows what was opened.
TEST_F(AboutBoxTest, LinksOpenTheSuitePageWithAnyButton) {
    const std::string record = driveC + "/opened.txt";
    installRecorder(sys::toHostPath("C:\\home\\viewer.exe"), record);
    writeFile(sys::toHostPath("C:\\home\\README.md"), "# suite");
    ASSERT_TRUE(associateInRegistry(".md", "C:\\home\\viewer.exe"));

    decoder::AboutBox& f = *decoder::aboutBox;
    f.Show();
    // The press on label7[3] must add no record: three presses, two lines.
    forms::testing::mouseDown(f.label7[3], 30, 30, forms::vbRightButton);
    forms::testing::mouseDown(f.able, 30, 30, forms::vbRightButton);
    forms::testing::mouseDown(f.label7[7], 30, 30, forms::vbLeftButton);
    const std::string opened = "viewer.exe|" + fs::canonical(driveC).string() + "|C:\\home\\README.md";
    EXPECT_EQ(awaitRecord(record, 2), (std::vector<std::string>{opened, opened}));
}

// A star is drawn only where the window shows black: never over a label's text, a frame line
// or the button.
TEST_F(AboutBoxTest, StarsRunOnlyWhereTheWindowShowsBlack) {
    decoder::AboutBox& f = *decoder::aboutBox;
    f.Show();
    forms::testing::settle();
    // The clock goes forward in 3000 small steps rather than one jump, so the timer can tick many
    // times and the stars spread over the window.
    for (int i = 0; i < 3000; ++i) clock.advance(1);
    const forms::Picture drawn = f.Image();
    const forms::Picture shown = forms::testing::grab(f);
    int stars = 0, seen = 0;
    for (int y = 0; y < shown.heightPixels(); ++y)
        for (int x = 0; x < shown.widthPixels(); ++x) {
            // White in the form's own picture marks a star. The same pixel in the grabbed window
            // must be white or black; another colour means that a control lies over the star.
            if (forms::testing::pixel(drawn, x, y) != forms::vbWhite) continue;
            ++stars;
            const std::int32_t over = forms::testing::pixel(shown, x, y);
            seen += over == forms::vbWhite;
            EXPECT_TRUE(over == forms::vbWhite || over == forms::vbBlack)
                << "a star under a control at " << x << "," << y;
        }
    // Without a visible star the colour check would prove little. The upper limit catches dots
    // that were never erased, since trails would soon outnumber the stars.
    EXPECT_GT(seen, 0);
    EXPECT_LE(stars, common::StarField::kPoints);
    if (const char* shot = std::getenv("ABOUT_SCREENSHOT")) forms::testing::grabPng(f, shot);
}

} // namespace
