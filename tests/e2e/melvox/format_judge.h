#pragma once
// The format table's rule for one row, whichever way its song was played: what was heard is what
// the file holds, as the ffmpeg command decodes it (a MIDI song: its note's pitch and its tempo
// map's length, below full scale), or the player said why it ended or skipped the song, which
// only a faulty file allows.
#include "format_rows.h"
#include "tests/support/sound_judge.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace format_table {

// Whether a tone sounded and the last `quiet` seconds held none (a standing level, as a flat
// offset, is no tone): a song heard to its end.
bool heardToItsEnd(const sound_judge::Sound& sound, double quiet = 0.8);

// The samples of `sound` from `from` up to `to`.
sound_judge::Sound partOf(const sound_judge::Sound& sound, std::size_t from, std::size_t to);

// How the player was seen going on to the song after a row.
enum class SeenGoingOn {
    AsItStarts, // the caption left the row's song, or said the next one opens: its sound is ahead
    Playing,    // the caption named the next song playing: its sound began about then, or before
};

// Where the song after a row begins in what was heard, `seen` being where the player was seen
// going on to it: the end of the quiet (a quarter second at the least) that begins within half a
// second after `seen`, or else the one last before it. Seen as the next song plays, and the quiet
// after `seen` lasting a second to the end of what was heard, that song has already sounded: it
// is the last sound before that quiet. The song after a row begins with 0.3 s of quiet, so that
// neither song's sound is taken for the other's.
std::size_t nextSongStart(const sound_judge::Sound& sound, std::size_t seen,
                          SeenGoingOn how = SeenGoingOn::AsItStarts);

// When the player is seen going on from a row's song to the next of its list, by its caption:
// as the caption leaves the row's song (the player's own title as the next one starts), or names
// the next song. The caption names the next song only at the poll after its start, a second or
// more into its sound: too late to tell the two songs apart by.
class ListGoesOn {
public:
    ListGoesOn(std::string rowTitle, std::string nextTitle)
        : row_(std::move(rowTitle)), next_(std::move(nextTitle)) {}
    // How `caption` shows the list gone on, the first time it does.
    std::optional<SeenGoingOn> seen(const std::string& caption);

private:
    std::string row_, next_;
    bool rowShown_ = false, wentOn_ = false;
};

// Until when a row's song is waited for: `playing` from the player's start, and again from when
// its window first shows (a busy machine takes many seconds to bring it up) and when the song is
// seen opening (the sound font loads slowly); never past a minute from the start.
class PlayDeadline {
public:
    using Clock = std::chrono::steady_clock;
    PlayDeadline(Clock::time_point start, Clock::duration playing)
        : playing_(playing), longest_(start + std::chrono::seconds(60)), limit_(start + playing) {}
    // What the player's window shows at `now` ("" while it has no window), `title` the song's.
    void seen(const std::string& shown, const std::string& title, Clock::time_point now);
    bool passed(Clock::time_point now) const { return now >= limit_; }

private:
    Clock::duration playing_;
    Clock::time_point longest_, limit_;
    bool windowShown_ = false;
};

// How long the row's file sounds, for how long to wait for its end.
double soundingSeconds(const Row& row, const std::string& path);

// Everything that breaks the rule, "" when it holds; `saidWhy` tells whether the player showed a
// message about the song.
std::string ruleBroken(const Row& row, const std::string& path, const sound_judge::Sound& heard,
                       bool saidWhy);
// The same for the right channel of a row whose parts differ left and right; "" for other rows.
std::string rightRuleBroken(const Row& row, const std::string& path, const sound_judge::Sound& right,
                            bool saidWhy);

} // namespace format_table
