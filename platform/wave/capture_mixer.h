#pragma once
// The capture mixer: the recording level of the default input. Mixer device 0 is the sound
// server; its wave-input destination line (component type 7) has one volume control
// (type 0x50030001), the default source's volume, set with values 0 to 65535.
#include "platform/wave/wave_types.h"

#include <cstdint>
#include <memory>
#include <string>

namespace wave {

inline constexpr std::uint32_t componentWaveIn = 7;
inline constexpr std::uint32_t controlTypeVolume = 0x50030001;

// A control as a look-up describes it; identifier 0 names no control.
struct MixerControl {
    std::uint32_t size = 0;
    std::uint32_t controlId = 0;
    std::uint32_t controlType = 0;
    std::uint32_t flags = 0;
    std::uint32_t items = 0;
    std::string shortName;
    std::string name;
    std::uint32_t minimum = 0;
    std::uint32_t maximum = 0;
};

class CaptureMixer {
public:
    virtual ~CaptureMixer() = default;
    // Opens mixer device `device`; only device 0 exists. NoDriver when no server answers.
    [[nodiscard]] virtual Result open(std::uint32_t device) = 0;
    // The line of a component type: its identifier.
    [[nodiscard]] virtual Result findLine(std::uint32_t componentType, std::uint32_t& lineId) = 0;
    // One control of a type on a line.
    [[nodiscard]] virtual Result findControl(std::uint32_t lineId, std::uint32_t controlType,
                                             MixerControl& control) = 0;
    // Sets a control's value (one value for all channels).
    [[nodiscard]] virtual Result setValue(std::uint32_t controlId, std::uint32_t value) = 0;
};

// The mixer of the sound server.
std::unique_ptr<CaptureMixer> makeCaptureMixer();

// A stand-in for tests: a mixer that opens or not, with or without the wave-input line, and
// remembers the values set.
struct FakeMixerState {
    Result openResult = Result::Ok;
    bool hasWaveInLine = true;
    bool opened = false;
    std::uint32_t level = 0; // the volume control's value
    int valuesSet = 0;
};

class FakeCaptureMixer : public CaptureMixer {
public:
    explicit FakeCaptureMixer(std::shared_ptr<FakeMixerState> state) : state_(std::move(state)) {}
    Result open(std::uint32_t device) override;
    Result findLine(std::uint32_t componentType, std::uint32_t& lineId) override;
    Result findControl(std::uint32_t lineId, std::uint32_t controlType, MixerControl& control) override;
    Result setValue(std::uint32_t controlId, std::uint32_t value) override;

private:
    std::shared_ptr<FakeMixerState> state_;
};

namespace detail {
// What both mixers answer for the one line and control they have.
inline constexpr std::uint32_t waveInLineId = 0x10000;
inline constexpr std::uint32_t volumeControlId = 1;
MixerControl volumeControl();
} // namespace detail

} // namespace wave
