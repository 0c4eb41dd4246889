// The launcher's Games menu: each board item starts the game with its argument; the levels this
// build does not hold say so.
#include "decoder/launcher/launcher_window.h"

#include "decoder/launcher/games.h"

namespace decoder {

void LauncherWindow::flatbub_Click(int Index) {
    switch (Index) {
    case 1: playGame(session.programDir, "1"); break;
    case 2: playGame(session.programDir, "2"); break;
    case 3: levelmissing(); break;
    case 4: playGame(session.programDir, "3"); break;
    }
}

void LauncherWindow::dqs_Click() { playGame(session.programDir, "z"); }

void LauncherWindow::wl_Click(int Index) { levelmissing(); }

void LauncherWindow::ftx_Click() { levelmissing(); }

void LauncherWindow::fourd_Click(int Index) {
    if (Index == 1) playGame(session.programDir, "4");
    if (Index == 2) playGame(session.programDir, "5");
}

// The top items only open their submenus; the last one tells about the games.
void LauncherWindow::cbg_Click(int Index) {
    if (Index == 5) aboutTheGames();
}

} // namespace decoder
