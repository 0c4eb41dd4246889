#pragma once
// Plays one thing at a time through media command strings on the one alias "mp3": the songs of
// the song list, with the one-second position poll that draws the bar, writes the times and the
// caption and moves on at a song's end, and the play, previous and next buttons. The window's
// controls it drives are plain values here; the window copies them onto its controls.
#include "player/settings_file.h"
#include "player/song_list.h"
#include "player/song_types.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace player {

inline constexpr const char* kPlayerTitle = "2005 Strov1 Media Player";
inline constexpr int kBarWidthTwips = 2535;
inline constexpr const char* kNoSongsMessage =
    "    There are no files to play on the playlist. To add files to the playlist, click 'Add to / "
    "Edit Playlist' button or click File on the top menu bar, the click the 'Add songs to or edit "
    "the current playlist'.";

enum class PlaySource { Songs = 0, MusicCd = 2 };

// What the engine shows, by the controls that show it.
struct PlayerControls {
    std::string caption = kPlayerTitle;
    std::string title;             // Label90: the title line
    bool titleIsFailure = false;   // the title line names a song and why it does not sound
    std::string titleReason;       // and that why, which ends the title
    std::string totalTime;         // Label1
    bool totalTimeShown = true;    // Label1 hides while the playlists are listed anew
    std::string elapsedTime;       // Label4
    std::string barElapsedTime;    // Label10, the play bar's copy
    std::string tickCount;         // Label3
    std::string songNumber;        // Label2: carries the current row into the playlist file
    bool barShown = false;         // Picture4
    std::optional<int> barRight;   // the red box's right edge on Picture20; none when cleared
    bool playButtonShown = true;   // Command11
    bool cdIconShown = true;       // Image3
    bool cdIconResting = true;     // Image3 shows the first frame of the CD animation
    bool trackListShown = false;   // List8: the CD is the source
    bool pollOn = false;           // Timer5, 1000 ms
    bool cdIconTimerOn = false;    // Timer1, 125 ms
    bool effectsTimerOn = false;   // Timer3
    bool effectsPaneShown = false; // Picture3 and Picture5
    bool hourglass = false;
    int cdFrame = 0; // 0 to 17: the CD icon's picture
};

// The few words the title line gives for why a song does not sound.
std::string shortReason(unsigned error);

// Minutes and seconds of a number of seconds given as text: ":05", "1:05", "60:00".
std::string timetext(const std::string& seconds);

// The text under a pointer at `x` twips of a bar `width` twips wide, for a song `length` long
// in milliseconds: "1:05".
std::string seekTooltip(double length, double x, int width = kBarWidthTwips);

// The play-bar picture's tooltip for a pointer at x, y: the next entry, the current number or
// the current entry of `rows` (selected row `k`), by zone; "" elsewhere.
std::string barTooltip(const std::vector<std::string>& rows, int k, double x, double y);

// The red box's right edge for `done` of `total` on a bar `width` twips wide; none for total 0.
std::optional<int> drawbarRight(std::int32_t total, float done, int width = kBarWidthTwips);

class Playback {
public:
    explicit Playback(PlayerSettings& settings);

    PlayerControls controls;
    SongList songs;
    PlayerSettings& settings;

    bool playing = false;
    PlaySource playSource = PlaySource::Songs;
    std::int32_t songLength = 0;
    std::string songTitle;
    int songStarted = 0;
    double totalSeconds = 0;
    int currentSong = 0;
    int listCategory = 0; // 1 once the lists show playlists
    int singleFileMode = 0;
    short volume = kSongVolume;
    bool waitingForSound = false; // the current song waits for a sound server to answer
    bool opening = false;         // the current song's file is still loading
    bool endedWithWhy = false;    // the current song ended with why; a later tick goes on
    // When its reason was first shown, on the runtime's clock: none while the window has not
    // drawn it yet (given outside a tick, as the window starts).
    std::optional<std::int64_t> endedAtMs;
    int ticksSinceEnded = 0;
    static constexpr std::int64_t kReasonShownMs = 900;
    // The song list was filled anew (songs chosen in the open dialog): whatever row the last
    // song had, no row of the new list plays yet, so choosing any row starts it.
    bool listFilledAnew = false;
    // Position polls in a row the device left unanswered: a busy machine can make one late, a
    // stalled server leaves every one unanswered, so only a run of them ends the song.
    int unansweredPolls = 0;
    static constexpr int kUnansweredPollsToGiveUp = 3;

    // Collaborators the window or later parts provide.
    std::function<void(const std::string&)> showMessage; // a plain message box with OK
    std::function<void()> unplaylist;                    // writes the current row into the open playlist
    // The one-second freeze at the end of a disc (no events run meanwhile); tests replace it.
    std::function<void()> waitOneSecond;

    void aplay();
    void astop();
    void apause();
    void pollTick();     // Timer5
    void playButton();   // Command11
    void previousSong(); // Command2, "<"
    void nextSong();     // Command3, ">" and the end of a song
    void nonlist();
    void tmroff();
    void songClicked(); // List3's click
    // The play bar's transport: play starts the listed song (a single file by selecting it),
    // next always wraps from the last song to the first.
    void transportPlay();
    void transportNext();
    // A press on the progress bar at `x` twips plays from that place of the song.
    void seekTo(double x);
    void getsong();

    // The music CD: its tracks ("Track 01" …) and their lengths in milliseconds, as text, by
    // 1-based track number.
    SongList tracks;
    std::vector<std::string> trackLengths = std::vector<std::string>(200);
    int cdTrack = 0;
    std::int32_t trackStart = 0, trackEnd = 0;

    void startCd();           // Image3's click
    void fndTrack(int track); // plays a 0-based row of the track list
    void cdIconTick();        // Timer1
    void cdPollTick();        // the poll's branch while the CD is the source
    void cdTransportStop();   // waits paused at the start of the current track
    void cdTransportNext();   // the next track, from the last to the first
    void cdSeekTo(double x);  // a press on the progress bar at `x` twips

private:
    void send(const std::string& command);
    // The poll's tick while the current song plays from the song list.
    void pollSong();
    // The song's name on the title line.
    void showTitle();
    // The song did not open: it says why, and waits for a server when none answered, or ends.
    void notOpened(unsigned failure);
    // The song's name and why it does not sound, in the title and the caption.
    void showFailure(unsigned error);
    // The current song ends with why, and the list goes on at the next tick.
    void endWithFailure(unsigned error);
    // Its reason is up: a later tick goes on, once it has been up most of a second.
    void noteEndedWithWhy();
    void goOnAfterFailure();
    void drawbar(std::int32_t total, float done);
    // A poll tick is under way: what it shows is drawn as soon as it ends.
    bool ticking_ = false;
    // Closes and reopens the CD at a track, with its place on the disc, length and times.
    void reopenCd(int track);
};

} // namespace player
