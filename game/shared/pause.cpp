/*
 * Polls the monotonic clock between one-millisecond sleeps, so a wait may overrun slightly but
 * does not end early.
 */
#include "game/shared/pause.h"

#include "platform/runtime/clock.h"

#include <thread>

namespace game {

void waitMonotonic(Millis length) {
    auto& clock = rt::clock();
    const auto end = clock.monotonicMs() + length.count();
    while (clock.monotonicMs() < end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace game
