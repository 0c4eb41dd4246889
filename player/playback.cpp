#include "player/playback.h"

#include "common/short_path.h"
#include "platform/forms/clock.h"
#include "platform/media/mci.h"
#include "platform/media/mci_error.h"
#include "platform/runtime/numbers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

namespace player {

std::string timetext(const std::string& seconds) {
    double s = rt::val(seconds);
    int m = 0;
    while (s > 59) {
        s -= 60;
        ++m;
    }
    std::string ss = rt::cstr(s);
    if (ss.size() < 2) ss = "0" + ss;
    return m == 0 ? ":" + ss : std::to_string(m) + ":" + ss;
}

std::optional<int> drawbarRight(std::int32_t total, float done, int width) {
    if (total == 0) return std::nullopt;
    // Both sides of an integer division are rounded first; the quotient drops its remainder.
    const double scaled = rt::roundHalfEven(static_cast<double>(width) * done);
    return static_cast<int>(std::trunc(scaled / total)) + 200;
}

std::string seekTooltip(double length, double x, int width) {
    const double place = static_cast<double>(rt::clng(length / width * x));
    return timetext(rt::cstr(std::floor(place / 1000)));
}

std::string barTooltip(const std::vector<std::string>& rows, int k, double x, double y) {
    auto entry = [&](int i) { return i >= 0 && i < static_cast<int>(rows.size()) ? rows[i] : std::string(); };
    if (y <= 200) return {};
    if (x > 3000) return entry(k + 1);
    if (x > 2850) return std::to_string(k + 1);
    if (x > 2700) return entry(k);
    return {};
}

Playback::Playback(PlayerSettings& s) : settings(s) {
    songs.onClick = [this] { songClicked(); };
    tracks.onClick = [this] { fndTrack(tracks.selected()); };
}

void Playback::send(const std::string& command) { (void)media::mciSendStringA(command, nullptr, 0); }

void Playback::drawbar(std::int32_t total, float done) { controls.barRight = drawbarRight(total, done); }

void Playback::aplay() {
    // A song opened again while it waits for a sound server keeps saying why until it sounds.
    const bool waitedForSound = std::exchange(waitingForSound, false);
    endedWithWhy = false;
    unansweredPolls = 0;
    controls.playButtonShown = false;
    songStarted = 1;
    controls.totalTimeShown = true;
    if (!waitedForSound) controls.caption = kPlayerTitle;
    controls.barShown = true;
    if (songs.count() == 0) return;
    controls.hourglass = true;
    controls.barRight.reset();
    if (currentSong == -1) currentSong = 0;
    listFilledAnew = false;
    std::string path;
    if (currentSong >= 0 && currentSong < static_cast<int>(songs.paths.size()))
        path = songs.paths[currentSong];
    const std::string shortPath = common::ShortFileName(path);
    songs.select(currentSong);

    std::string title = path.size() >= 4 ? path.substr(0, path.size() - 4) : std::string();
    if (const size_t cut = title.rfind('\\'); cut != std::string::npos) title = title.substr(cut + 1);
    if (!title.empty()) title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
    songTitle = title;
    if (!waitedForSound) showTitle();

    const char* type = songDeviceType(path);
    unsigned openFailure = 0;
    if (type)
        openFailure =
            media::mciSend("open " + media::fileWord(shortPath) + " type " + type + " alias mp3").error;
    send("set mp3 time format tmsf");
    // A paused song cannot be opened again, and its play resumes it: only a play that fails
    // too means the song does not sound, and the open's error then says why.
    const unsigned playFailure = media::mciSend("play mp3").error;
    const unsigned failure = playFailure == 0 ? 0 : openFailure != 0 ? openFailure : playFailure;
    const media::MciAnswer length = media::mciSend("status mp3 length");
    send("setaudio mp3 volume to " + std::to_string(volume));
    songLength = static_cast<std::int32_t>(rt::roundHalfEven(rt::val(length.reply)));

    playing = true;
    controls.pollOn = true;
    // A song whose file still loads plays once it has (pollTick); the window goes on meanwhile.
    opening = failure == 0 && media::mciSend("status mp3 mode").reply == "not ready";
    if (opening && !waitedForSound) controls.caption = "Opening " + songTitle + "...";
    // A song that does not open is not shown as playing: its name and the reason stay up most of
    // a second, then the poll moves on.
    if (failure != 0) notOpened(failure);
    controls.cdIconTimerOn = controls.trackListShown;
    controls.cdIconShown = controls.trackListShown;
    controls.hourglass = false;
}

std::string shortReason(unsigned error) {
    switch (static_cast<media::MciError>(error)) {
    case media::MciError::NoSoundOutput: return "no sound output";
    case media::MciError::SoundLost: return "the sound output was lost";
    case media::MciError::ServerRefused: return "the sound server refused";
    case media::MciError::FileCut: return "the file was cut short";
    default: return "cannot be played";
    }
}

void Playback::showTitle() {
    controls.titleIsFailure = false;
    if (playSource == PlaySource::Songs) controls.title = songTitle;
}

void Playback::notOpened(unsigned failure) {
    // Without a sound server the song waits, and starts once one answers (pollTick). Any other
    // refusal ends the song with why, as one that ends while it plays: the list goes on once the
    // reason has been up most of a second, however soon the next tick comes.
    waitingForSound = failure == static_cast<unsigned>(media::MciError::NoSoundOutput);
    showFailure(failure);
    playing = false;
    if (!waitingForSound) noteEndedWithWhy();
}

void Playback::showFailure(unsigned error) {
    // The narrow title line gets the name and a few words, left-aligned (the window cuts the
    // name in its middle should both not fit); the caption (the task bar's, and the title
    // line's tip) says it all.
    controls.titleReason = shortReason(error);
    controls.title = songTitle + ": " + controls.titleReason;
    controls.caption = songTitle + ": " + media::errorText(error);
    controls.titleIsFailure = true;
}

void Playback::astop() {
    waitingForSound = false;
    endedWithWhy = false;
    opening = false;
    controls.caption = kPlayerTitle;
    controls.cdIconShown = true;
    controls.barShown = false;
    controls.totalTime.clear();
    controls.tickCount = "0";
    controls.pollOn = false;
    controls.cdIconTimerOn = false;
    controls.cdIconResting = true;
    send("stop mp3");
    send("close all");
    controls.barRight.reset();
    playing = false;
}

void Playback::apause() {
    controls.cdIconShown = true;
    send("pause mp3");
    playing = false;
}

void Playback::pollTick() {
    ticking_ = true;
    if (playSource != PlaySource::Songs)
        cdPollTick();
    else
        pollSong();
    ticking_ = false;
}

void Playback::pollSong() {
    if (endedWithWhy) {
        // A poll late on a busy machine is followed by one early: the reason stays up for most
        // of a second whatever the poll does, and never past its second tick. One given as the
        // window started counts from the first tick, once the window has drawn it (a busy
        // machine takes seconds to, and that tick may come at once).
        const std::int64_t now = forms::clock().nowMs();
        if (!endedAtMs) {
            endedAtMs = now;
            return;
        }
        if (++ticksSinceEnded < 2 && now - *endedAtMs < kReasonShownMs) return;
        goOnAfterFailure();
        return;
    }
    if (waitingForSound) {
        send("close all");
        aplay();
        return;
    }
    if (opening) {
        if (media::mciSend("status mp3 mode").reply == "not ready") return; // asked again next tick
        opening = false;
        // Loaded: its length is known now. A file that could not load is skipped with why.
        const media::MciAnswer length = media::mciSend("status mp3 length");
        if (length.error == static_cast<unsigned>(media::MciError::NoSoundOutput)) {
            notOpened(length.error); // waits for a server as a song opened without one
            return;
        }
        if (length.error != 0) {
            endWithFailure(length.error);
            return;
        }
        songLength = static_cast<std::int32_t>(rt::roundHalfEven(rt::val(length.reply)));
    }
    const media::MciAnswer at = media::mciSend("status mp3 position");
    const bool unanswered = at.error == static_cast<unsigned>(media::MciError::Timeout);
    unansweredPolls = unanswered ? unansweredPolls + 1 : 0;
    if (unanswered && unansweredPolls < kUnansweredPollsToGiveUp) return; // asked again next tick
    using media::MciError;
    if (at.error == unsigned(MciError::NoSoundOutput)) {
        // Its open found no server only after its play was sent (the open runs off this thread):
        // it waits for one, as a song refused at its open does.
        notOpened(at.error);
        return;
    }
    const bool soundGone = at.error == unsigned(MciError::SoundLost) ||
                           at.error == unsigned(MciError::ServerRefused) ||
                           at.error == unsigned(MciError::FileCut);
    if (soundGone || unanswered) {
        // The sound server went away under the song, refused it, or its device stopped answering;
        // or the file was cut short under it.
        endWithFailure(at.error);
        return;
    }
    if (controls.titleIsFailure) showTitle(); // it waited for a server and sounds now
    const double position = rt::val(at.reply);
    {
        // A song is followed to where its data ends, wherever its header put the end: the
        // device's length grows as it plays on past it; where the sound ended before it, the
        // song stands at its end and the device's length has shrunk to there.
        const media::MciAnswer length = media::mciSend("status mp3 length");
        const auto dataLength = static_cast<std::int32_t>(rt::roundHalfEven(rt::val(length.reply)));
        const bool grown = position >= songLength && dataLength > position;
        const bool shrunk = dataLength > 0 && dataLength < songLength && position >= dataLength;
        if (length.error == 0 && (grown || shrunk)) {
            songLength = dataLength;
            if (!controls.totalTime.empty()) {
                totalSeconds = std::floor(songLength / 1000.0);
                controls.totalTime = timetext(rt::cstr(totalSeconds));
            }
        }
    }
    controls.songNumber = std::to_string(currentSong);
    drawbar(songLength, static_cast<float>(position));
    controls.tickCount = rt::cstr(rt::val(controls.tickCount) + 1);
    // The device reports a song's length in milliseconds, which the times show from the first
    // tick; only a device that reports none leaves the estimate on the third tick. A zero
    // position or length skips the steps that divide by it.
    if (controls.totalTime.empty() && songLength > 0) {
        totalSeconds = std::floor(songLength / 1000.0);
        controls.totalTime = timetext(rt::cstr(totalSeconds));
    } else if (controls.tickCount == "3" && controls.totalTime.empty() && position != 0) {
        totalSeconds = std::floor(songLength / position) * 3;
        controls.totalTime = timetext(rt::cstr(totalSeconds));
    }
    if (!controls.totalTime.empty() && songLength != 0) {
        const double elapsed = std::min(totalSeconds, std::floor(totalSeconds * (position / songLength)));
        controls.elapsedTime = timetext(rt::cstr(elapsed));
        controls.barElapsedTime = controls.elapsedTime;
        controls.caption = controls.elapsedTime + "/" + controls.totalTime + ": " + songTitle;
    }
    if (position >= songLength) {
        playing = false;
        nextSong();
    }
}

void Playback::endWithFailure(unsigned error) {
    // The song ends here and says why; the list goes on at a later tick, once the message has
    // been up most of a second.
    showFailure(error);
    send("close all");
    playing = false;
    noteEndedWithWhy();
}

void Playback::noteEndedWithWhy() {
    endedWithWhy = true;
    endedAtMs = ticking_ ? std::optional(forms::clock().nowMs()) : std::nullopt;
    ticksSinceEnded = 0;
}

void Playback::goOnAfterFailure() {
    // The list goes on (a song waits for a server to come back).
    endedWithWhy = false;
    const int ended = currentSong;
    nextSong();
    if (currentSong == ended && !waitingForSound) {
        // The list ends here: the message stays up and nothing more is asked of the device.
        controls.pollOn = false;
        controls.barShown = false;
        songLength = 0;
    }
}

void Playback::nonlist() {
    if (showMessage) showMessage(kNoSongsMessage);
}

void Playback::playButton() {
    if (songs.count() > 0)
        controls.playButtonShown = false;
    else
        nonlist();
}

void Playback::nextSong() {
    if (!controls.pollOn && songs.count() == 0) {
        nonlist();
        return;
    }
    if (songStarted == 0) {
        astop();
        aplay();
        return;
    }
    if (songs.paths.empty()) return;
    if (currentSong == static_cast<int>(songs.paths.size()) - 1) {
        if (settings.loopPlaylist == 1.0) {
            songs.select(0);
        } else {
            // The device stays open at the end; each later tick comes back here.
            controls.barElapsedTime.clear();
            controls.totalTime.clear();
            controls.barShown = false;
        }
        return;
    }
    songs.select(currentSong + 1);
}

void Playback::previousSong() {
    if (controls.pollOn) return;
    if (songs.count() == 0) {
        nonlist();
        return;
    }
    songs.select(currentSong == 0 ? songs.count() - 1 : currentSong - 1);
}

void Playback::tmroff() {
    controls.effectsTimerOn = settings.specialEffect != 7 && settings.specialEffect != 8;
    controls.effectsPaneShown = false;
}

void Playback::songClicked() {
    if (singleFileMode == 1) singleFileMode = 0;
    if (listCategory == 0) {
        if (playing) {
            if (unplaylist) unplaylist();
            controls.caption = kPlayerTitle;
            astop();
        }
        return;
    }
    getsong();
}

void Playback::transportPlay() {
    if (songs.count() == 0)
        nonlist();
    else if (singleFileMode == 1)
        songs.select(0);
    else
        aplay();
}

void Playback::transportNext() {
    controls.barElapsedTime = ":00";
    if (songStarted == 0 && (controls.pollOn || songs.count() > 0)) {
        astop();
        aplay();
        return;
    }
    if (songs.count() == 0 && !controls.pollOn) {
        nonlist();
        return;
    }
    if (songs.paths.empty()) return;
    songs.select(currentSong == static_cast<int>(songs.paths.size()) - 1 ? 0 : currentSong + 1);
}

void Playback::seekTo(double x) {
    send("play mp3 from " + std::to_string(rt::clng(songLength / static_cast<double>(kBarWidthTwips) * x)));
}

void Playback::getsong() {
    if (songs.selected() == currentSong && !listFilledAnew) return;
    listFilledAnew = false;
    currentSong = songs.selected();
    astop();
    aplay();
}

} // namespace player
