/*
 * Keeps one 24-bit state for the whole process; step advances it by a multiply and an add and
 * scales it into [0, 1). A negative argument or randomize changes that same state, so later draws
 * by any caller follow from it.
 */
#include "platform/runtime/random.h"

#include "platform/runtime/clock.h"

#include <cstdint>
#include <cstring>

namespace rt {
namespace {

constexpr std::uint32_t kMask = 0xFFFFFF;
constexpr double kScale = 16777216.0;

std::uint32_t& state() {
    static std::uint32_t s = 0x50000;
    return s;
}

double step() {
    state() = (state() * 0x43FD43FDu + 0xC39EC3u) & kMask;
    return state() / kScale;
}

} // namespace

double rnd() { return step(); }

double rnd(double n) {
    if (n > 0) return step();
    if (n == 0) return state() / kScale;
    float f = static_cast<float>(n);
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    state() = (bits + (bits >> 24)) & kMask;
    return step();
}

void randomize(double seed) {
    std::uint64_t bits;
    std::memcpy(&bits, &seed, sizeof bits);
    std::uint32_t high = static_cast<std::uint32_t>(bits >> 32);
    std::uint32_t mixed = (high ^ (high >> 16)) & 0xFFFF;
    // Replaces the upper 16 bits and keeps the low byte, which is why the result also depends on
    // the draws made before.
    state() = (state() & 0xFF) | (mixed << 8);
}

void randomize() { randomize(timer()); }

} // namespace rt
