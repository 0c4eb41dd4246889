// The music CD on the same alias as the songs: the track list, a track's play, the icon's
// turn and the poll's branch that moves from track to track and stops or loops at the end.
#include "player/playback.h"

#include "platform/media/mci.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/numbers.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace player {

namespace {

// Lengths are kept as text under 1-based track numbers, so callers holding a 0-based row pass row
// + 1. A number outside the table gives 0 instead of reading past its end.
double lengthOf(const std::vector<std::string>& lengths, int track) {
    return track >= 0 && track < static_cast<int>(lengths.size()) ? rt::val(lengths[track]) : 0;
}

std::string rowText(const SongList& list) {
    const int row = list.selected();
    return row >= 0 && row < list.count() ? list.shown[row] : std::string();
}

// One second on the monotonic clock, handling no events.
void freezeOneSecond() {
    const std::int64_t end = rt::clock().monotonicMs() + 1000;
    while (rt::clock().monotonicMs() < end) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

} // namespace

// Builds the track list from the disc and leaves the start to the selection at the end: the
// constructor wires tracks.onClick to fndTrack. Poll and icon timer go off first, and astop()
// sends "close all", which frees the alias before the disc is opened on it.
void Playback::startCd() {
    controls.pollOn = false;
    controls.cdIconTimerOn = false;
    controls.cdIconResting = true;
    controls.cdFrame = 0;
    astop();
    controls.trackListShown = true;
    tracks.clear();
    playSource = PlaySource::MusicCd;
    send("open cdaudio alias mp3");
    // Must come before the lengths are read, because reopenCd adds them up as milliseconds.
    send("set mp3 time format milliseconds");
    const std::string reply = media::mciSend("status mp3 number of tracks wait").reply;
    playing = true;
    if (!reply.empty()) {
        // Just the first two characters of the reply count, capped at 99, so the two-digit names
        // stay even and each track number fits the 200 slots of trackLengths.
        const int count = std::min(99, static_cast<int>(rt::val(reply.substr(0, 2))));
        for (int k = 1; k <= count; ++k)
            tracks.shown.push_back(std::string("Track ") + (k < 10 ? "0" : "") + std::to_string(k));
        tracks.paths = tracks.shown;
    }
    for (int n = 1; n <= tracks.count(); ++n)
        trackLengths[n] = media::mciSend("status mp3 length track " + std::to_string(n)).reply;
    cdTrack = 0;
    if (tracks.count() > 0) tracks.select(0);
}

// Places the track on the disc's own time line by adding up the lengths before it. With tracks of
// 200000 and 180000 ms, row 1 gets trackStart 200000, trackEnd 380000 and a total time of "3:00".
// The title comes from the selected row, not from the argument, so the row has to be selected
// beforehand.
void Playback::reopenCd(int track) {
    send("close all");
    send("open cdaudio alias mp3");
    // In tmsf a bare number names a track, which the "seek mp3 to" commands of the callers rely
    // on.
    send("set mp3 time format tmsf");
    send("stop mp3 wait");
    double before = 0;
    for (int n = 1; n <= track; ++n) before += lengthOf(trackLengths, n);
    trackStart = rt::clng(before);
    const double length = lengthOf(trackLengths, track + 1);
    trackEnd = static_cast<std::int32_t>(trackStart + length);
    songLength = static_cast<std::int32_t>(rt::roundHalfEven(length));
    controls.title = rowText(tracks);
    controls.titleIsFailure = false;
    controls.totalTime = timetext(rt::cstr(std::floor(length / 1000)));
    controls.pollOn = true;
    controls.cdIconTimerOn = true;
}

void Playback::fndTrack(int track) {
    reopenCd(track);
    send("seek mp3 to " + std::to_string(track + 1));
    send("play mp3 from " + std::to_string(track + 1));
    cdTrack = track;
    aplay();
}

void Playback::cdIconTick() {
    controls.cdFrame = controls.cdFrame < 17 ? controls.cdFrame + 1 : 0;
    controls.cdIconResting = false;
}

// Position and trackStart both count from the start of the disc. With trackStart 200000, a length
// of 180000 and position 265000, the bar's right edge becomes 915 + 200 = 1115 and the elapsed
// time "1:05".
void Playback::cdPollTick() {
    // reopenCd leaves the device in tmsf, so the format is set again before the position is read
    // as a number of milliseconds.
    send("set mp3 time format milliseconds");
    const double position = rt::val(media::mciSend("status mp3 position wait").reply);
    const double intoTrack = std::floor(position - trackStart);
    drawbar(static_cast<std::int32_t>(rt::roundHalfEven(lengthOf(trackLengths, cdTrack + 1))),
            static_cast<float>(intoTrack));
    controls.elapsedTime = timetext(rt::cstr(std::floor((position - trackStart) / 1000)));
    controls.barElapsedTime = controls.elapsedTime;
    controls.caption = controls.elapsedTime + "/" + controls.totalTime + ": " + rowText(tracks) + " of " +
                       std::to_string(tracks.count());
    if (position < trackEnd) return;
    controls.barElapsedTime = ":00";
    if (cdTrack < tracks.count() - 1) {
        ++cdTrack;
        tracks.select(cdTrack);
        return;
    }
    if (waitOneSecond)
        waitOneSecond();
    else
        freezeOneSecond();
    // A setting that was not given counts as 0 and ends the disc here.
    if (settings.loopCd.value_or(0) == 0) {
        apause();
        controls.cdIconTimerOn = false;
        controls.cdIconResting = true;
        controls.cdFrame = 0;
        controls.totalTime.clear();
        controls.barElapsedTime.clear();
        controls.barShown = false;
        controls.caption = kPlayerTitle;
        controls.title = controls.caption;
        controls.titleIsFailure = false;
        // The position still stands at or past trackEnd, so a further tick would run this ending
        // again.
        controls.pollOn = false;
    } else {
        startCd();
    }
}

// fndTrack starts the track playing, so the second pause is what holds it at its beginning.
void Playback::cdTransportStop() {
    apause();
    tracks.select(cdTrack);
    fndTrack(cdTrack);
    apause();
}

void Playback::cdTransportNext() {
    cdTrack = cdTrack < tracks.count() - 1 ? cdTrack + 1 : 0;
    tracks.select(cdTrack);
}

void Playback::cdSeekTo(double x) {
    // Scales the press to the track: with 180000 ms and x = 507 of 2535 twips, place is 36000.
    // Added to a trackStart of 200000, play begins at 236000.
    const std::int32_t place = rt::clng(lengthOf(trackLengths, cdTrack + 1) / kBarWidthTwips * x);
    reopenCd(cdTrack);
    send("seek mp3 to " + std::to_string(cdTrack + 1));
    // The seek above needs tmsf for its track number and the play below needs milliseconds, so the
    // switch has to stand between them.
    send("set mp3 time format milliseconds");
    send("play mp3 from " + std::to_string(place + trackStart));
    aplay();
}

} // namespace player
