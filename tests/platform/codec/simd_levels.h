#pragma once
// Running a test's cases once for every decoding level this processor offers.
#include "platform/codec/simd_groups.h"

#include <gtest/gtest.h>

#include <vector>

namespace codec_test {

// Every level up to the widest offered, narrowest first.
inline std::vector<codec::SimdLevel> offeredSimdLevels() {
    std::vector<codec::SimdLevel> levels;
    for (codec::SimdLevel level : {codec::SimdLevel::None, codec::SimdLevel::Ssse3, codec::SimdLevel::Avx2})
        if (static_cast<int>(level) <= static_cast<int>(codec::supportedSimdLevel())) levels.push_back(level);
    return levels;
}

// Uses a level for the scope's life, then the widest again.
class AtSimdLevel {
public:
    explicit AtSimdLevel(codec::SimdLevel level)
        : trace_(__FILE__, __LINE__, "simd level " + std::to_string(static_cast<int>(level))) {
        EXPECT_TRUE(codec::useSimdLevel(level));
    }
    ~AtSimdLevel() { EXPECT_TRUE(codec::useSimdLevel(codec::supportedSimdLevel())); }
    AtSimdLevel(const AtSimdLevel&) = delete;
    AtSimdLevel& operator=(const AtSimdLevel&) = delete;

private:
    ::testing::ScopedTrace trace_;
};

// Runs the cases at every offered level, stopping at the first fatal failure.
template <class Cases>
void atEverySimdLevel(Cases cases) {
    for (codec::SimdLevel level : offeredSimdLevels()) {
        AtSimdLevel use(level);
        cases();
        if (::testing::Test::HasFatalFailure()) return;
    }
}

} // namespace codec_test
