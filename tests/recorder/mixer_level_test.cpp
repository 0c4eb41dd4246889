/*
 * Checks the way from a bar position to a mixer volume: scaling, opening, finding the control and
 * setting it, all against a fake mixer. The factory given to MixerInput captures a shared state,
 * so a test can prepare the mixer beforehand and read afterwards what reached it. Order matters:
 * open gives the handle, findlevelcontrol fills the control, and setlevel takes both.
 */
#include "recorder/mixer_level.h"

#include <gtest/gtest.h>

using namespace recorder;

namespace {

TEST(MixerLevel, BarValuesScaleByOnePointEight) {
    // Products are rounded, not cut off: 32767 gives 58980.6, so 58981.
    const std::pair<int, std::int32_t> cases[] = {{0, 0}, {1, 2}, {10000, 18000}, {32767, 58981}};
    for (auto [bar, level] : cases) EXPECT_EQ(levelFromBar(bar), level) << bar;
}

struct MixerCase {
    const char* name;
    wave::Result openResult;
    bool hasLine;
    bool opens, found, levelSet;
};

TEST(MixerLevel, OpenFindAndSet) {
    const MixerCase cases[] = {
        {"a mixer with a wave-input line", wave::Result::Ok, true, true, true, true},
        {"a mixer without one", wave::Result::Ok, false, true, false, false},
        {"no mixer", wave::Result::NoDriver, true, false, false, false},
    };
    for (const MixerCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = std::make_shared<wave::FakeMixerState>();
        state->openResult = c.openResult;
        state->hasWaveInLine = c.hasLine;
        MixerInput mixer([state] { return std::make_unique<wave::FakeCaptureMixer>(state); });
        EXPECT_EQ(mixer.open(), c.opens);
        EXPECT_EQ(mixer.mixerHandle != nullptr, c.opens);

        // The steps go on after a failure, so the "no mixer" row passes a null handle to both
        // calls.
        wave::MixerControl levelControl;
        EXPECT_EQ(
            findlevelcontrol(mixer.mixerHandle, wave::componentWaveIn, wave::controlTypeVolume, levelControl),
            c.found ? vbTrue : vbFalse);
        EXPECT_EQ(levelControl.controlId != 0, c.found);

        // Zero also means success, so the failing rows prove that setlevel writes an error here.
        std::uint32_t lastResult = 0;
        EXPECT_EQ(setlevel(mixer.mixerHandle, levelControl, levelFromBar(32767), lastResult),
                  c.levelSet ? vbTrue : vbFalse);
        EXPECT_EQ(lastResult == 0, c.levelSet);
        EXPECT_EQ(state->valuesSet, c.levelSet ? 1 : 0);
        if (c.levelSet) {
            EXPECT_EQ(state->level, 58981u);
        }
    }
}

TEST(MixerLevel, OnlyTheWaveInputVolumeIsFound) {
    auto state = std::make_shared<wave::FakeMixerState>();
    MixerInput mixer([state] { return std::make_unique<wave::FakeCaptureMixer>(state); });
    ASSERT_TRUE(mixer.open());
    wave::MixerControl control;
    // Each search changes one argument, so matching on component or type alone would fail.
    EXPECT_EQ(findlevelcontrol(mixer.mixerHandle, 4, wave::controlTypeVolume, control), vbFalse);
    EXPECT_EQ(findlevelcontrol(mixer.mixerHandle, wave::componentWaveIn, 0x50030002, control), vbFalse);
    EXPECT_EQ(control.controlId, 0u);
}

} // namespace
