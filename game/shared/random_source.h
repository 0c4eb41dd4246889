#pragma once
// Where the computer players draw their random numbers: uniform in [0, 1). The game uses the
// runtime's one process-wide generator and never seeds it, so the same moves bring the same
// replies from one start to the next; tests pass a seeded source of their own.
#include <cstdint>
#include <random>

namespace game {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

// The runtime's Rnd.
class ProcessRandom final : public RandomSource {
public:
    double next() override;
};

// A source of its own, repeatable from its seed.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
    double next() override;

private:
    std::mt19937 engine_;
};

// A 1-based index from 1 to count with equal chances: Int(random x count + 1), kept inside the
// range even when a source returns a value at the edge.
int pickIndex(RandomSource& random, int count);

} // namespace game
