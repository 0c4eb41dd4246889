#pragma once
// The sudden-death countdown's arithmetic: each tick takes 100 ms off, and the cover slides in
// from the right of the time bar to the share of the limit still left.
namespace game::window3d {

inline constexpr int kCountdownStep = 100;

// The cover's left edge on a bar `barWidth` twips wide, in floating point: 19900 of 20000 on a
// bar of 3690 gives 3671.55.
inline double coverLeft(int timeLeft, int timeLimit, int barWidth) {
    return static_cast<double>(timeLeft) / timeLimit * barWidth;
}

} // namespace game::window3d
