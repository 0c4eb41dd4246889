// The clock of a film without sound, on a clock the test moves: play, a range, pause and resume,
// speed, seek and the end.
#include "platform/media/film_clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace std::chrono_literals;
using media::Mode;

struct Step {
    std::chrono::milliseconds wait;             // time passing first
    std::function<void(media::FilmClock&)> act; // then a command, if any
    std::int64_t position;
    Mode mode;
};

TEST(FilmClock, RunsWithTheFilmAndStopsAtItsEnds) {
    const auto play = [](std::optional<std::int64_t> from, std::optional<std::int64_t> to) {
        return [=](media::FilmClock& c) { (void)c.play(from, to); };
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"plays from 0 to the end, and again from the start",
         {{0ms, nullptr, 0, Mode::Stopped},
          {0ms, play({}, {}), 0, Mode::Playing},
          {1500ms, nullptr, 1500, Mode::Playing},
          {9s, nullptr, 4000, Mode::Stopped},
          {0ms, play({}, {}), 0, Mode::Playing}}},
        {"a range stops at its end",
         {{0ms, play(1000, 2000), 1000, Mode::Playing}, {1500ms, nullptr, 2000, Mode::Stopped}}},
        {"pause holds, resume goes on",
         {{0ms, play({}, {}), 0, Mode::Playing},
          {500ms, [](auto& c) { (void)c.pause(); }, 500, Mode::Paused},
          {5s, [](auto& c) { (void)c.resume(); }, 500, Mode::Playing},
          {250ms, nullptr, 750, Mode::Playing}}},
        {"stop holds where it is and resume does not start it",
         {{0ms, play({}, {}), 0, Mode::Playing},
          {300ms, [](auto& c) { (void)c.stop(); }, 300, Mode::Stopped},
          {1s, [](auto& c) { (void)c.resume(); }, 300, Mode::Stopped},
          {0ms, play({}, {}), 300, Mode::Playing}}},
        {"double speed from where it stands",
         {{0ms, play({}, {}), 0, Mode::Playing},
          {1s, [](auto& c) { (void)c.setSpeed(2000); }, 1000, Mode::Playing},
          {1s, nullptr, 3000, Mode::Playing}}},
        {"seek stops at the place, clamped to the film",
         {{0ms, play({}, {}), 0, Mode::Playing},
          {1s, [](auto& c) { (void)c.seek(2500); }, 2500, Mode::Stopped},
          {0ms, [](auto& c) { (void)c.seek(99000); }, 4000, Mode::Stopped}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto now = std::chrono::steady_clock::time_point{} + 1h;
        media::FilmClock clock(4000, [&now] { return now; });
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const Step& s = c.steps[i];
            // Time passes in small steps, as a picture clock reads it.
            for (auto passed = 0ms; passed < s.wait; passed += 10ms) {
                now += std::min(10ms, s.wait - passed);
                (void)clock.positionMs();
            }
            if (s.act) s.act(clock);
            EXPECT_EQ(std::get<std::int64_t>(clock.positionMs()), s.position);
            EXPECT_EQ(clock.mode(), s.mode);
        }
    }
}

} // namespace

namespace {

// A sound that tells its place every 100 ms: once it moves, between reports the clock runs on smoothly, never
// further than it may, holds for a report that lags a little, follows one that goes back far (a
// seek), and stands exactly on the report while the film does not run.
TEST(BetweenReports, RunsOnSmoothlyBetweenTheSoundsReports) {
    media::BetweenReports clock;
    auto t = std::chrono::steady_clock::time_point{} + 1h;
    const struct {
        std::chrono::milliseconds after; // since the step before
        std::int64_t reported;
        bool running;
        double rate;
        std::int64_t expected;
    } steps[] = {
        {0ms, 0, true, 1, 0},         {100ms, 0, true, 1, 0}, // a sound still starting: the clock waits for it
        {10ms, 100, true, 1, 100},    {50ms, 100, true, 1, 150},     {50ms, 190, true, 1, 190},
        {10ms, 190, true, 1, 200},    {300ms, 190, true, 1, 340},    // stalled: no further than 150 ms on
        {10ms, 200, true, 1, 340},                                   // a report a little behind: held
        {10ms, 1000, false, 1, 1000}, {500ms, 1000, false, 1, 1000}, // not running: the report itself
        {0ms, 0, true, 1, 0},         {20ms, 0, true, 1, 0},         // back far: followed
        {0ms, 500, true, 2, 500},     {50ms, 500, true, 2, 600},     // at double speed
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const auto& s = steps[i];
        t += s.after;
        EXPECT_EQ(clock.at(s.reported, s.running, s.rate, t), s.expected) << "step " << i;
    }
}

} // namespace
