#pragma once
// How long the boards' pauses last, as lengths on the monotonic clock (a pause begun just before
// midnight ends like any other), and the wait itself for the windows that show them.
#include <chrono>

namespace game {

using Millis = std::chrono::milliseconds;

// A completed square is shown green for half a second, a completed cube for a second.
inline constexpr Millis kSquareFlash{500};
inline constexpr Millis kCubeFlash{1000};
// The computer's move is shown green for just over a second before it takes Red's colour.
inline constexpr Millis kComputerPause{1010};
// The 4D board flashes each step of a unit for half a second.
inline constexpr Millis kFlashStep{500};

// Waits `length` on the runtime's monotonic clock without handling any event.
void waitMonotonic(Millis length);

} // namespace game
