// A playing song that does not move: when it is started afresh, when it is lost, and when it is
// still playing, seen through a timeline of looks.
#include "platform/media/stand_still_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using media::StandStillWatch;
using Verdict = StandStillWatch::Verdict;
using namespace std::chrono_literals;

// Runs a StandStillWatch through invented timelines and checks the verdict it gives at each look,
// so ten seconds of standing still cost no waiting. In the table test, a row gets its own watch,
// is told of one play, and then feeds its looks in order of time; the verdicts depend on what the
// earlier looks left in the watch. The second test keeps a single watch and puts pauses and new
// plays between the looks, to show what each of them clears.
struct Look {
    std::chrono::milliseconds at; // since the play
    std::int64_t positionMs;
    bool outputMade;
    Verdict expected;
};

struct Case {
    const char* name;
    // The progress that counts as moving depends on this rate. At 0.25, 25 ms of song within 250
    // ms passes, while 24 ms over 10 s is lost; at 1.0, even 950 ms over 10 s is lost.
    double rate;
    std::vector<Look> looks;
};

// F is expected only where no output was made. With an output made, a stand-still goes from P
// straight to L.
constexpr auto P = Verdict::Playing;
constexpr auto F = Verdict::StartAfresh;
constexpr auto L = Verdict::Lost;

TEST(StandStillWatch, TellsAStuckSongFromAPlayingOne) {
    const Case cases[] = {
        {"a song that moves plays on", 1.0, {{0ms, 0, true, P}, {5s, 5000, true, P}, {12s, 12000, true, P}}},
        {"no output made: started afresh at two seconds, once",
         1.0,
         {{0ms, 0, false, P},
          {1900ms, 1, false, P},
          {2s, 2, false, F},
          {3s, 3, false, P},
          {9900ms, 9, false, P}}},
        {"a fresh start that stands still too is lost at ten seconds from the first stand-still",
         1.0,
         {{0ms, 0, false, P}, {2s, 2, false, F}, {10s, 10, false, L}}},
        {"an output that takes no sound is never started afresh, and lost",
         1.0,
         {{0ms, 0, true, P}, {2s, 0, true, P}, {9s, 50, true, P}, {10s, 50, true, L}}},
        {"a creep of a millisecond a second is standing still",
         1.0,
         {{0ms, 25, false, P}, {2s, 27, false, F}}},
        {"a fresh start that plays resets the stand-still",
         1.0,
         {{0ms, 0, false, P}, {2s, 2, false, F}, {3s, 900, true, P}, {12s, 9900, true, P}}},
        {"a later stand-still of a song that moved may start afresh again",
         1.0,
         {{0ms, 0, false, P}, {2s, 2, false, F}, {3s, 900, false, P}, {5s, 900, false, F}}},
        {"at a quarter rate, 25 ms of the song between looks is moving",
         0.25,
         {{0ms, 0, true, P}, {250ms, 25, true, P}, {5s, 1200, true, P}, {12s, 2950, true, P}}},
        {"at a quarter rate, less is standing still", 0.25, {{0ms, 0, true, P}, {10s, 24, true, L}}},
        {"at a quarter rate, a creep of 4 ms a second is standing still",
         0.25,
         {{0ms, 0, false, P}, {2s, 8, false, F}, {7s, 28, false, P}, {10s, 40, false, L}}},
        {"a song a tenth as fast as it should be is standing still",
         1.0,
         {{0ms, 0, true, P}, {5s, 450, true, P}, {10s, 950, true, L}}},
        {"above the normal rate, a tenth of a second between looks is moving",
         2.0,
         {{0ms, 0, true, P}, {250ms, 100, true, P}, {500ms, 200, true, P}, {10s, 19000, true, P}}},
        {"above the normal rate, a creep is standing still", 2.0, {{0ms, 0, true, P}, {10s, 5, true, L}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new watch for each row, as a fresh start used up in one row would change the verdicts
        // of the next.
        StandStillWatch watch;
        watch.played();
        // An hour past the clock's epoch, so that a look at 0 ms does not fall on a default-made
        // time point.
        const auto start = StandStillWatch::Clock::time_point{} + 1h;
        for (const Look& look : c.looks) {
            SCOPED_TRACE("at " + std::to_string(look.at.count()) + " ms");
            EXPECT_EQ(watch.look(look.positionMs, c.rate, look.outputMade, start + look.at), look.expected);
        }
    }
}

// A pause ends a stand-still; a song that plays again is looked at from there. A new play may
// start it afresh once more, a resume after its fresh start may not.
TEST(StandStillWatch, APauseOrANewPlayStartsTheStandStillOver) {
    const auto t = StandStillWatch::Clock::time_point{} + 1h;
    StandStillWatch watch;
    watch.played();
    EXPECT_EQ(watch.look(0, 1.0, true, t), P);
    EXPECT_EQ(watch.look(0, 1.0, true, t + 9s), P);
    // Nine seconds have gone by. After the pause the count begins at the look at 15 s, so 24 s is
    // nine seconds in and 25 s is the tenth.
    watch.notPlaying();
    EXPECT_EQ(watch.look(0, 1.0, true, t + 15s), P);
    EXPECT_EQ(watch.look(0, 1.0, true, t + 24s), P);
    EXPECT_EQ(watch.look(0, 1.0, true, t + 25s), L);

    watch.played();
    EXPECT_EQ(watch.look(0, 1.0, false, t + 30s), P);
    EXPECT_EQ(watch.look(0, 1.0, false, t + 32s), F);
    // The look at 43 s is three seconds into a new stand-still with no output, longer than the two
    // that gave F at 32 s; the pause has not given the fresh start back.
    watch.notPlaying();
    EXPECT_EQ(watch.look(0, 1.0, false, t + 40s), P);
    EXPECT_EQ(watch.look(0, 1.0, false, t + 43s), P) << "started afresh already";
    watch.played();
    EXPECT_EQ(watch.look(0, 1.0, false, t + 50s), P);
    EXPECT_EQ(watch.look(0, 1.0, false, t + 52s), F);
}

} // namespace
