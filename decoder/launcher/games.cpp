/*
 * Starts the suite's game and shows the Games menu's messages. startGame does the work silently
 * and reports one of three results, and playGame calls it and turns the two failures into message
 * boxes. A caller that wants to word the failure itself can use startGame directly. No state is
 * kept between calls, and the game is not waited for.
 */
#include "decoder/launcher/games.h"

#include "platform/forms/dialogs.h"
#include "platform/system/drives.h"
#include "platform/system/process_start.h"
#include "platform/system/program_lookup.h"

namespace decoder {

namespace {

// Has no extension because findProgram is given the bare name; playGame adds ".exe" only for its
// messages.
constexpr const char* kGameName = "hexaro";

constexpr const char* kLevelMissing = "      Only the some of the game levels of each dimensional state (2D, "
                                      "3D, 4D) comes with this program. This is "
                                      "not one of them. Try selecting a different one on the Games menu, or "
                                      "you can try all the other levels not "
                                      "included in this program for free by downloading the full Hexaro "
                                      "2004- 2D 3D 4D game from example.invalid.";

// Title of the box whose text follows; aboutTheGames passes both.
constexpr const char* kGamesTitle = "What games...";
constexpr const char* kGamesText = "    The games here are from a game I was working on while making this "
                                   "program. It takes an old game written by "
                                   "me back in 1995 and updates it to be relevant in 2006. The game was a 3D "
                                   "version of a 2D pen and paper game kids "
                                   "play. Each person takes a turn making a line and if you can complete a "
                                   "square, you get a point and get to go "
                                   "again. The 3D version was clever, but now it has grown up and down to "
                                   "cover both 2D and 4D levels. That means you "
                                   "can play variations of the same games in 2D, 3D, and 4D. New 2D only "
                                   "games, very addictive and fun, have been "
                                   "added as well called Smash, Super Smash, and Ribbon Smash. If you play "
                                   "Ribbon Smash in Rozoveredo, you will find "
                                   "it as strange as its name, but fun as well. To keep this from losing "
                                   "sales of the real stand alone Hexaro 2004- "
                                   "2D 3D 4D game, I have been mean and do not allow you to turn off the "
                                   "Sudden Death timer. That gives you 15 "
                                   "seconds per move in 2D, 20 in 3D, and 30 seconds in 4D. With the full "
                                   "game, the timer is only an option.";

} // namespace

// Looks the game up first, so a missing file and a failed start can be told apart. With programDir
// C:\suite it looks for C:\suite\hexaro and starts what was found with C:\suite, turned into a
// host path, as the working folder.
GameStartResult startGame(const std::string& programDir, const std::string& argument) {
    // The game takes the folder it starts in as its base (its help files lie there). It gets
    // that folder directly, so the launcher's own current directory stays as it was.
    const std::string game = sys::findProgram(programDir + "\\" + kGameName);
    // An empty result means nothing was found, and no start is tried.
    if (game.empty()) return GameStartResult::Missing;
    // Zero is the failure value of startProgram. The argument goes in as a single list entry.
    if (sys::startProgram(game, {argument}, sys::toHostPath(programDir)) == 0)
        return GameStartResult::NotStarted;
    // Says only that the game was launched; how it later ends is not known here.
    return GameStartResult::Started;
}

// Success is silent, and each failure shows one warning and returns, so the caller carries on
// either way.
void playGame(const std::string& programDir, const std::string& argument) {
    // Used for the messages alone; startGame builds its own path for the lookup.
    const std::string where = programDir + "\\" + kGameName + ".exe";
    // There is no default case, so a new GameStartResult value needs its own case here or it would
    // pass without a word.
    switch (startGame(programDir, argument)) {
    case GameStartResult::Started: return;
    case GameStartResult::Missing:
        forms::MsgBox("The game could not be started: " + where + " was not found.", forms::vbExclamation);
        return;
    case GameStartResult::NotStarted:
        forms::MsgBox("The game could not be started: " + where + " is not a program this system can run.",
                      forms::vbExclamation);
        return;
    }
}

void levelmissing() { forms::MsgBox(kLevelMissing); }

// The button style is spelled out because the title comes after it in the argument list.
void aboutTheGames() { forms::MsgBox(kGamesText, forms::vbOKOnly, kGamesTitle); }

} // namespace decoder
