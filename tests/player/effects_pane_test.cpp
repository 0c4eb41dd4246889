// The effects pane in the main window on the fake clock: choosing an effect, the pane's hiding
// and showing, the set-up each effect makes, and a look at every effect.
#include "player/menu_holder.h"
#include "player/player_window.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/media/testing/fake_media.h"
#include "platform/system/current_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

namespace {

constexpr std::int32_t kRed = 0x0000FF;

class EffectsPane : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        std::filesystem::create_directories(driveC + "/home");
        ASSERT_TRUE(sys::ChDrive("C:"));
        ASSERT_TRUE(sys::ChDir("C:\\home"));
    }
    player::PlayerWindow& start(const std::string& settings = "") {
        writeFile(driveC + "/home/media.ini", settings);
        player::setCommandLine("");
        return *player::playerWindow;
    }
    void choose(int effect) { player::menuHolder->efx[effect].Click(); }
    // Pixels of the pane that are not black, sampled one a pixel.
    static int lit(forms::PictureBox& pane) {
        const int mode = pane.ScaleMode();
        pane.ScaleMode(forms::vbPixels);
        int count = 0;
        for (int y = 0; y < pane.ScaleHeight(); ++y)
            for (int x = 0; x < pane.ScaleWidth(); ++x) count += pane.Point(x, y) != 0;
        pane.ScaleMode(mode);
        return count;
    }
    media::testing::FakeMedia fake;
};

TEST_F(EffectsPane, AChosenEffectShowsFiveSecondsAfterTheMouseRestsAndNoneHidesIt) {
    player::PlayerWindow& w = start();
    EXPECT_FALSE(w.Picture3.Visible());
    choose(1);
    clock.advance(4990);
    EXPECT_FALSE(w.Picture3.Visible());
    clock.advance(10);
    EXPECT_TRUE(w.Picture3.Visible());
    // Moving over the pane hides it for another five seconds.
    w.Picture3.MouseMove(0, 0, 100, 100);
    EXPECT_FALSE(w.Picture3.Visible());
    clock.advance(3000);
    w.Image4.MouseMove(0, 0, 100, 100);
    clock.advance(4990);
    EXPECT_FALSE(w.Picture3.Visible());
    clock.advance(10);
    EXPECT_TRUE(w.Picture3.Visible());
    // None hides it at once and the mouse no longer brings it back.
    w.Combo1.Visible(false);
    choose(8);
    EXPECT_FALSE(w.Picture3.Visible());
    EXPECT_TRUE(w.Combo1.Visible());
    w.Image4.MouseMove(0, 0, 100, 100);
    clock.advance(6000);
    EXPECT_FALSE(w.Picture3.Visible());
    EXPECT_FALSE(w.Timer3.Enabled());
    EXPECT_FALSE(w.Timer4.Enabled()); // nothing moves: the drawing tick rests
    EXPECT_FALSE(w.Timer14.Enabled());
}

TEST_F(EffectsPane, ASavedEffectShowsOnceTheMouseRestsSixAndSevenDrawNothing) {
    struct Case {
        int effect;
        bool paneComes, draws;
    };
    for (const Case c : {Case{1, true, true}, Case{6, true, false}, Case{7, false, false}}) {
        player::PlayerWindow& w = start("Special effect to use   =" + std::to_string(c.effect) + "\r\n");
        EXPECT_EQ(w.settings.specialEffect, c.effect);
        clock.advance(6000);
        EXPECT_FALSE(w.Picture3.Visible()) << c.effect; // not before the mouse has moved
        w.Image4.MouseMove(0, 0, 100, 100);
        EXPECT_EQ(w.Timer3.Enabled(), c.paneComes) << c.effect;
        clock.advance(5000);
        EXPECT_EQ(w.Picture3.Visible(), c.paneComes) << c.effect;
        EXPECT_EQ(lit(w.Picture3) > 0, c.draws) << c.effect;
        forms::Unload(w);
    }
}

TEST_F(EffectsPane, StarsAndCirclesClearThePaneWhenChosenTheKaleidoscopeKeepsIt) {
    player::PlayerWindow& w = start();
    struct Case {
        int effect;
        bool keeps;
    };
    for (const Case c : {Case{5, true}, Case{1, false}, Case{3, false}, Case{2, true}}) {
        w.Picture3.PSet(1500, 900, kRed);
        choose(c.effect);
        EXPECT_EQ(w.Picture3.Point(1500, 900) == kRed, c.keeps) << c.effect;
    }
}

TEST_F(EffectsPane, EachEffectSetsItsDrawingAndTimers) {
    player::PlayerWindow& w = start();
    // With no effect chosen nothing on the pane moves: its tick and the levels' timers rest, and
    // the levels (red and blue run until an effect is chosen) stand where ticking would have left
    // them once one is.
    for (const forms::Timer* t : {&w.Timer4, &w.Timer14, &w.Timer20, &w.Timer30}) EXPECT_FALSE(t->Enabled());
    clock.advance(1000);
    choose(4);
    EXPECT_TRUE(w.Timer4.Enabled());
    EXPECT_TRUE(w.Timer14.Enabled());
    EXPECT_EQ(w.effects.green.level, 100);
    EXPECT_EQ(w.effects.red.level, 20);
    EXPECT_EQ(w.effects.blue.level, 13);
    EXPECT_EQ(w.ScaleMode(), forms::vbPoints);
    EXPECT_EQ(w.Picture3.ScaleMode(), forms::vbPoints);
    EXPECT_EQ(w.Picture20.ScaleMode(), forms::vbTwips);
    EXPECT_EQ(w.Picture3.FillStyle(), forms::vbFSTransparent);
    EXPECT_FALSE(w.Timer20.Enabled());
    EXPECT_FALSE(w.Timer30.Enabled());
    // The first tick schedules the first change of speed; until it the wave stands still.
    clock.advance(w.Timer4.Interval());
    ASSERT_TRUE(w.Timer13.Enabled());
    EXPECT_GE(w.Timer13.Interval(), 50);
    EXPECT_LE(w.Timer13.Interval(), 300);
    EXPECT_EQ(w.effects.wave.phase, 0.0f);
    clock.advance(300);
    EXPECT_EQ(w.effects.wave.divisor, 22); // smooth at the delay of 12
    EXPECT_NE(w.effects.wave.phase, 0.0f);
    clock.advance(4000 - 310);
    EXPECT_EQ(w.effects.wave.angle, 22);

    choose(3);
    EXPECT_EQ(w.ScaleMode(), forms::vbTwips);
    EXPECT_EQ(w.Picture3.ScaleMode(), forms::vbTwips);
    EXPECT_EQ(w.Picture3.FillStyle(), forms::vbFSSolid);
    EXPECT_EQ(w.Picture3.DrawWidth(), 3);
    EXPECT_FALSE(w.Picture3.AutoRedraw());

    choose(5);
    EXPECT_TRUE(w.Timer20.Enabled());
    EXPECT_TRUE(w.Timer30.Enabled());

    // Lights: one more light gets a radius every 4 seconds, and each coasts on its own timer.
    choose(2);
    EXPECT_TRUE(w.Picture3.AutoRedraw());
    clock.advance(12000);
    int grown = 0;
    for (const player::Lights::Light& l : w.effects.lights.lights) grown += l.radius == 21;
    EXPECT_EQ(grown, 3);
    for (int i = 0; i < 5; ++i) EXPECT_GE(w.tball[i].Interval(), 1000);
}

TEST_F(EffectsPane, EveryEffectDrawsInThePane) {
    player::PlayerWindow& w = start();
    const char* names[] = {"", "stars", "lights", "circles", "wave", "kaleidoscope"};
    for (int effect = 1; effect <= 5; ++effect) {
        choose(effect);
        // Rings wider than the pane are not seen: the circles get draws that keep the last ones inside.
        if (effect == 3)
            w.random.rnd = [n = 0]() mutable { return std::array{0.9, 0.8, 0.7, 0.12, 0.1, 0.05}[n++ % 6]; };
        clock.advance(effect == 2 ? 20000 : 5010);
        w.random = player::programRandom();
        EXPECT_TRUE(w.Picture3.Visible()) << names[effect];
        EXPECT_GT(lit(w.Picture3), 20) << names[effect];
        const std::string file = std::string("/player_effect_") + names[effect] + ".png";
        EXPECT_TRUE(forms::testing::grabPng(w, scratch + file));
        forms::testing::grabPng(w, "/tmp" + file);
    }
}

} // namespace
