/*
 * Holds fixed wording as compile-time string constants, with no code that shows or assembles it.
 * The header can be included from several source files, because an inline constant is one object
 * across the whole program. The texts are plain character pointers, so two of them cannot be
 * joined with a plus sign: one side has to be made a std::string first. Two of the messages stop
 * in mid-sentence and need an address put after them, while the others are complete as they stand.
 */
#pragma once
// Texts the menu holder and the command dispatcher show, as the program has always worded them.
namespace hub::msg {

// The web sites named at the end of the level notice and of the support message.
inline constexpr const char* kMakerSite = "www.torvane.example";
// The host is written out again here instead of being built from the constant above, so a change
// of host has to be made in both.
inline constexpr const char* kProductSite = "www.torvane.example/torvane2009";

// The compiler joins neighbouring literals with nothing between them, so each piece carries its
// own space at the break. Without it "click a file, " and "then hold" would run together. The same
// holds for the other long texts below.
inline constexpr const char* kCopyMoveHelp = "   To copy and move files, use multi-select (click a file, "
                                             "then hold down the Shift or ALT key when clicking on "
                                             "another file) to highlight the files or directories you wish "
                                             "to copy or move, and then, still holding the shift "
                                             "key down if selecting multiple files, drag and drop them on to "
                                             "the letter of the drive you wish to copy or move "
                                             "them to, or right click on the selected files and choose the "
                                             "letter of the drive you wish to move them to via "
                                             "the pop-up menu. If the drive you wish to move them to is one "
                                             "of the drive letters are to the left of the file "
                                             "list on the left edge of the program, then you can drop them "
                                             "there otherwise use the right click menu method to "
                                             "select the drive to copy or move the file to.";

// Ends in "from " with the space kept, because a web address has to follow directly. Shown alone,
// the sentence would break off.
inline constexpr const char* kLevelNotIncluded =
    "      Only the some of the game levels of each dimensional state (2D, 3D, 4D) comes with this program. "
    "This is "
    "not one of them. Try selecting a different one on the Games menu, or you can try all the other levels "
    "not "
    "included in this program for free by downloading the full Hexaro 2004- 2D 3D 4D game from ";

inline constexpr const char* kWhatGamesTitle = "What games...";
// The limits of 15, 20 and 30 seconds are only words here and are tied to no timer value, so a
// change to the timer has to be repeated in this text by hand.
inline constexpr const char* kWhatGames = "    The games here are from a game I was working on while making "
                                          "this program. It takes an old game written by "
                                          "me back in 1995 and updates it to be relevant in 2004. The game "
                                          "was a 3D version of a 2D pen and paper game kids "
                                          "play. Each person takes a turn making a line and if you can "
                                          "complete a square, you get a point and get to go "
                                          "again. The 3D version was clever, but now it has grown up and "
                                          "down to cover both 2D and 4D levels. That means "
                                          "you can play variations of the same games in 2D, 3D, and 4D. New "
                                          "2D only games, very addictive and fun, have "
                                          "been added as well called Smash, Super Smash, and Ribbon Smash. "
                                          "If you play Ribbon Smash in Rozoveredo, you "
                                          "will find it as strange as its name, but fun as well. To keep "
                                          "this from losing sales of the real stand alone "
                                          "Hexaro 2004- 2D 3D 4D game, I have been mean and do not allow you "
                                          "to turn off the Sudden Death timer. That "
                                          "gives you 15 seconds per move in 2D, 20 in 3D, and 30 seconds in "
                                          "4D. With the full game, the timer is only an "
                                          "option.";
// The last sentence announces a help file, so this text makes sense only where the games' help
// page is opened along with it.
inline constexpr const char* kGamesText =
    "    The Hexaro Games can be found under the Games menu at the top of the program. Due to size "
    "constraints "
    "(there are a lot of different programs with this) only some of the 3D and 4D levels were added to this "
    "program. The 2D levels made it too big. Here is its help file to explain how the games are played.";
// Names the player's place on the toolbar and a help topic by number and title. Moving the icon or
// renumbering the help topics makes this wording out of date without any compile error.
inline constexpr const char* kPlayerHelp =
    "    The Melvox Media Player is the last icon on the toolbar. It is a media player with its own cool "
    "effects "
    "under Settings on the top menu bar of its program. It extends other Torvane's media playing to include "
    "playlists of music files. You can also drop music files or directories of music files onto its icon on "
    "the "
    "toolbar to load them into new, existing, or temporary playlists. For more on how these two programs "
    "work "
    "together, see #4, \"Playing sound files and CDs\" in this program's help file.";
// Also left open at the end: the space after "at" separates it from the address that completes it.
inline constexpr const char* kSupport =
    "   You should be able get support and check for new versions of this program at ";

// Both help pages are bare file names without a folder, so whoever opens one has to supply the
// folder.
inline constexpr const char* kHubHelpPage = "torvanehelp.html";
inline constexpr const char* kGamesHelpPage = "hexaro2d3d4dhelp.html";

} // namespace hub::msg
