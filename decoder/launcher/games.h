#pragma once
// The Games menu's work: starting the suite's game at a board, and the two texts the menu shows.
#include <string>

namespace decoder {

enum class GameStartResult { Started, Missing, NotStarted };

// Starts programDir\hexaro with the one argument, in programDir, without waiting. The caller's
// current drive and directory are never touched, so they are the same afterwards.
[[nodiscard]] GameStartResult startGame(const std::string& programDir, const std::string& argument);

// Starts the game and tells the user why when it could not be started; the launcher stays.
void playGame(const std::string& programDir, const std::string& argument);

// The message for a level this build does not hold.
void levelmissing();

// The text about the games.
void aboutTheGames();

} // namespace decoder
