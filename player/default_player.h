#pragma once
// Making the player the default program for a kind of media: the association editor filled in
// for the player, and the player's own way of writing the association.
#include "common/association.h"

#include <string>

namespace player {

// The type text of a make-default item (1 Music CD, 2 MP3, 3 WAV, 4 MIDI, 5 WMA); "" for
// another index. It is also the extension the association is made for.
std::string defaultPlayerType(int item);

// The player's association: the program's full path names the key that holds the open command
// and the icon, and the path is shown before anything is written.
class PlayerAssociationWriter : public common::AssociationWriter {
public:
    [[nodiscard]] bool write(const common::Association& association) override;
};

// Shows the type, then the association editor with the player (appDir\melvox.exe) and the type.
void makeDefaultPlayer(int item, const std::string& appDir);

} // namespace player
