#pragma once
// The player's one way out.
namespace player {

// Ends the player as closing its main window does: the song stopped, the playlist's place and
// media.ini saved. Every way out of the player goes through here.
void endPlayer();

} // namespace player
