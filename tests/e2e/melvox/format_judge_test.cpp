// The format table's ear: where a playlist goes on, the song after a row is told from the row by
// the quiet between them, wherever in it the player was seen going on (by its caption leaving the
// row's song); a MIDI song is heard at its
// note wherever in the recording it sounded; and a song is waited for from when the player's
// window is up.
#include "format_judge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 48000;

// Quiet and tones one after the other, each given as its seconds and its tone's pitch (0: quiet).
sound_judge::Sound stretches(std::initializer_list<std::pair<double, double>> parts) {
    sound_judge::Sound sound{kRate, {}};
    for (const auto& [seconds, hz] : parts)
        for (int i = 0; i < int(seconds * kRate); ++i)
            sound.samples.push_back(hz > 0 ? 0.5f * float(std::sin(2 * M_PI * hz * i / kRate)) : 0.0f);
    return sound;
}

std::size_t at(double seconds) { return std::size_t(seconds * kRate); }

TEST(NextSongStart, IsWhereTheNextSongsSoundBeginsWhereverAroundTheQuietBetweenThePlayerWentOn) {
    // Quiet, the row's tone, the quiet between the two songs, the next song's tone: seen going on
    // before the row's last sound was recorded, within the quiet, or after the next song began.
    const sound_judge::Sound heard = stretches({{0.5, 0}, {1.0, 400}, {0.4, 0}, {1.0, 1000}});
    for (const double seen : {1.2, 1.45, 1.55, 1.6, 1.75, 1.9, 2.2})
        EXPECT_NEAR(double(format_table::nextSongStart(heard, at(seen))) / kRate, 1.9, 0.011)
            << "seen at " << seen;
}

TEST(NextSongStart, IsNeverBeforeTheRowsSoundWhileTheQuietAfterItIsStillShort) {
    // Seen going on before any of the quiet between the songs was heard: all that was heard so far
    // is the row's, and the next song begins past it.
    const sound_judge::Sound sofar = stretches({{0.5, 0}, {1.0, 400}, {0.05, 0}});
    EXPECT_GE(format_table::nextSongStart(sofar, at(1.52)), at(1.5));
    EXPECT_GE(format_table::nextSongStart(sofar, at(1.3)), at(1.5));
}

TEST(NextSongStart, SkipsAGapWithinTheRowsOwnSound) {
    const sound_judge::Sound heard =
        stretches({{0.5, 0}, {0.5, 400}, {0.1, 0}, {0.3, 400}, {0.4, 0}, {1.0, 1000}});
    EXPECT_NEAR(double(format_table::nextSongStart(heard, at(0.95))) / kRate, 1.8, 0.011);
}

TEST(NextSongStart, SeenAsTheNextSongPlaysLateIsWhereItBegan) {
    // The player's caption first seen as the next song played, or after it ended (a busy machine
    // writes its window's snapshot late): the last sound before the quiet is the next song's.
    const sound_judge::Sound heard = stretches({{0.5, 0}, {1.0, 400}, {0.4, 0}, {1.0, 1000}, {1.5, 0}});
    for (const double seen : {2.2, 2.8, 3.0, 3.3})
        EXPECT_NEAR(double(format_table::nextSongStart(heard, at(seen), format_table::SeenGoingOn::Playing)) /
                        kRate,
                    1.9, 0.011)
            << "seen at " << seen;
    // Seen so within the quiet between the songs, the next song's sound still to come: after it.
    EXPECT_NEAR(double(format_table::nextSongStart(heard, at(1.7), format_table::SeenGoingOn::Playing)) /
                    kRate,
                1.9, 0.011);
    // Less than a second heard after it, the quiet may yet be the one before the next song.
    const sound_judge::Sound sofar = stretches({{0.5, 0}, {1.0, 400}, {0.6, 0}});
    EXPECT_EQ(format_table::nextSongStart(sofar, at(1.6), format_table::SeenGoingOn::Playing), at(2.1));
}

TEST(NextSongStart, AfterARowThatNeverSoundedIsWhereTheNextSongBegins) {
    const sound_judge::Sound heard = stretches({{1.2, 0}, {1.0, 1000}});
    for (const double seen : {0.1, 0.9, 1.5})
        EXPECT_NEAR(double(format_table::nextSongStart(heard, at(seen))) / kRate, 1.2, 0.011)
            << "seen at " << seen;
}

TEST(MidiRule, HearsTheNoteWhereverTheSongSoundedInTheRecording) {
    format_table::Row midi;
    midi.extension = "mid";
    midi.toneHz = 830.6;
    midi.midiLengthMs = 1500;
    // The song started at once, or 14 s into the recording (a busy machine loaded the sound font
    // that long).
    for (const sound_judge::Sound& heard :
         {stretches({{0.2, 0}, {1.5, 830.6}, {1.0, 0}}), stretches({{14.0, 0}, {1.5, 830.6}, {1.0, 0}})})
        EXPECT_EQ(format_table::ruleBroken(midi, "", heard, false), "");
    // Another note, or none, is still told.
    EXPECT_NE(format_table::ruleBroken(midi, "", stretches({{14.0, 0}, {1.5, 600}, {1.0, 0}}), false), "");
    EXPECT_NE(format_table::ruleBroken(midi, "", stretches({{16.5, 0}}), false), "");
}

TEST(PlayDeadline, CountsTheSongsTimeFromWhenTheWindowFirstShowsAndTheSongOpens) {
    using namespace std::chrono_literals;
    using Clock = format_table::PlayDeadline::Clock;
    const Clock::time_point start{};
    // A player that never shows a window is given up at its time.
    format_table::PlayDeadline never(start, 14s);
    never.seen("", "Row39", start + 13s);
    EXPECT_FALSE(never.passed(start + 13s));
    EXPECT_TRUE(never.passed(start + 14s));
    // One whose window took 13 s to come up (a busy machine) has its time from there, once; a
    // song seen opening has it again from then; within a minute of the start in all.
    format_table::PlayDeadline slow(start, 14s);
    slow.seen("form 2005 Strov1 Media Player\n", "Row39", start + 13s);
    slow.seen("form 2005 Strov1 Media Player\n", "Row39", start + 20s);
    EXPECT_FALSE(slow.passed(start + 26s));
    EXPECT_TRUE(slow.passed(start + 27s));
    slow.seen("form Opening Row39...\n", "Row39", start + 25s);
    EXPECT_FALSE(slow.passed(start + 38s));
    EXPECT_TRUE(slow.passed(start + 39s));
    slow.seen("form Opening Row39...\n", "Row39", start + 55s);
    EXPECT_TRUE(slow.passed(start + 60s));
}

TEST(ListGoesOn, IsSeenAsTheCaptionLeavesTheRowsSong) {
    using format_table::SeenGoingOn;
    // The captions shown one after the other; the first (from 1; 0: none) that shows the list gone
    // on from the row's song "Row44" to "Next", and how.
    struct Case {
        const char* what;
        std::vector<std::string> captions;
        int goesOnAt;
        SeenGoingOn how = SeenGoingOn::AsItStarts;
    };
    const std::vector<Case> cases = {
        {"the next song opening",
         {"Opening Row44...", ":01/:02: Row44", "Opening Next...", ":00/:02: Next"},
         3},
        {"the player's own title as the next song starts, before the poll names it",
         {"2005 Strov1 Media Player", ":00/:02: Row44", ":02/:02: Row44", "2005 Strov1 Media Player",
          ":00/:02: Next"},
         4},
        {"a row refused", {"Opening Row44...", "Row44: cannot be played", "Opening Next..."}, 3},
        {"the player's title before the row's song was named",
         {"", "2005 Strov1 Media Player", ":00/:02: Row44"},
         0},
        {"a player first seen as the next song plays (a busy machine)",
         {"", ":01/:02: Next", "2005 Strov1 Media Player"},
         2,
         SeenGoingOn::Playing},
        {"an empty snapshot while the row plays", {":01/:02: Row44", "", ":02/:02: Row44"}, 0},
    };
    for (const Case& c : cases) {
        format_table::ListGoesOn list("Row44", "Next");
        int at = 0;
        for (std::size_t i = 0; i < c.captions.size(); ++i)
            if (const auto how = list.seen(c.captions[i])) {
                EXPECT_EQ(at, 0) << c.what << ": seen going on twice";
                EXPECT_EQ(*how, c.how) << c.what;
                at = int(i) + 1;
            }
        EXPECT_EQ(at, c.goesOnAt) << c.what;
    }
}

TEST(PartOf, KeepsItsPlacesWithinTheSound) {
    const sound_judge::Sound heard = stretches({{0.1, 0}});
    EXPECT_EQ(format_table::partOf(heard, 100, 200).samples.size(), 100u);
    EXPECT_EQ(format_table::partOf(heard, 4000, 9000).samples.size(), heard.samples.size() - 4000);
    EXPECT_TRUE(format_table::partOf(heard, 9000, 100).samples.empty());
}

} // namespace
