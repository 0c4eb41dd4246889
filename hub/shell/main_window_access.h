#pragma once
// What the hub's other windows ask of its main window, without its class: each does nothing
// while the main window is not loaded.
#include "platform/forms/colour.h"

#include <optional>

namespace forms {
class Form;
}

namespace hub {

// The main window as the owner of a window shown above it; nullptr when it is not loaded.
forms::Form* mainWindowOwner();

// The main window lists the folder that is current now (also when it already shows it).
void relistMainWindow();

// The colours the colour panel edits: the edge, the lists' background and their text.
struct MainWindowColours {
    forms::Colour edge = 0, back = 0, text = 0;
};
std::optional<MainWindowColours> mainWindowColours();
// Gives the main window's surface, lists and texts these colours; the settings file keeps the
// lists' at the main window's close.
void applyMainWindowColours(const MainWindowColours& colours);

} // namespace hub
