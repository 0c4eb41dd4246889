// The visual effects' side of choosing an effect, which comes with the effects' drawing.
#include "player/form1.h"

namespace player {

void Form1::selectEffect(int /*effect*/) {}

} // namespace player
