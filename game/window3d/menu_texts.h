/*
 * Holds the wording of the 3D window's caption and help messages as inline constants, so each
 * source that includes this header shares a single copy of each string.
 */
#pragma once
// The 3D window's texts for its menu commands.
#include <string>

namespace game::window3d {

inline const std::string kAboutCaption = "Hexaro 2004 - 2D, 3D, 4D -- Squared";

// The adjacent literals join into one paragraph, so each piece but the last ends in its own space;
// without it two words would run together.
inline const std::string kPlayAnywhere =
    "   Though this is not the network version, you can play against anyone anywhere in the world over the "
    "Internet, via the IRC, Messenger, Cserve's CB sim, AOL instant messaging, or just plain over the phone. "
    "Simply write or tell the other person your last move and, using the grid, enter in their last moves.";

inline const std::string kPlayByClipboard =
    "   When in two player mode, the program automatically copies your last move to the clipboard, all you "
    "need to do is paste the move into your instant messaging program and click 'Send'. For the other "
    "player's moves when you recieve them, all you need to do is type it as you see it or copy it to the "
    "clipboard (select the text, right click it, and then select 'Copy') and now you can use the new single "
    "click 'paste and make move' button from within this program to add their moves.";

} // namespace game::window3d
