// The 4D window's rotation frames: External (Command1) and Internal (Command2) turn the cubes a
// quarter turn a press; the rules re-colour the views and draw the taken edges where they now lie,
// and the window locks every other turning control until the turn has come home.
#include "game/window4d/board4d_window.h"

namespace game::window4d {

using board4d::RotationFrame;
using board4d::TurnAvailability;

void Board4DWindow::Command1_Click(int Index) { turnTesseract(RotationFrame::External, Index); }

void Board4DWindow::Command2_Click(int Index) { turnTesseract(RotationFrame::Internal, Index); }

void Board4DWindow::turnTesseract(RotationFrame frame, int Index) {
    // A turn during a pass would let its flashes restore markers where the edges no longer lie.
    if (busy()) return;
    const TurnAvailability availability = rules_.turnPress(turnCounters, cubeColours, frame, Index);
    setTurnControls(frame, Index, availability);
}

void Board4DWindow::setTurnControls(RotationFrame frame, int Index, TurnAvailability availability) {
    // External buttons 6 and 7 turn nothing and leave every control as it was: locking the others
    // in the middle of a turn would leave it unfinishable.
    if (availability == TurnAvailability::Unchanged) return;
    const bool enabled = availability == TurnAvailability::AllEnabled;
    const board4d::TurnLocks& locks = board4d::turnLocks(frame);
    for (int k = 1; k <= locks.cubeBoxes; ++k) Check1[k].Enabled(enabled);
    for (int i = 0; i < locks.internalButtons; ++i) Command2[i].Enabled(enabled);
    for (int i = 0; i < locks.externalButtons; ++i) Command1[i].Enabled(enabled);
    if (!enabled) (frame == RotationFrame::External ? Command1 : Command2)[Index].Enabled(true);
}

} // namespace game::window4d
