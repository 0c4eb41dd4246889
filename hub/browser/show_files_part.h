#pragma once
// The "Show files..." panel's part of the hub's main window: where its playlist face returns to.
#include <string>

namespace hub {

struct ShowFilesPart {
    std::string playlistReturnDir; // the folder to go back to when the playlist face closes
};

} // namespace hub
