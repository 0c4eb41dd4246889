#pragma once
// The pace of the animations (the about boxes' stars, the player's effects). Their designs ask
// for timers of 1 to 10 ms, which the system timer of their day delivered at its own granularity
// of about 15 ms: they move at that pace, about the screen's, and a faster timer would only draw
// steps no screen shows.
namespace common {

inline constexpr int kScreenPaceMs = 15;

} // namespace common
