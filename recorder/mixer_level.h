#pragma once
// The recording level: the first mixer device, the volume control of its wave-input line, and
// the scaling of the level bar's value onto that control.
#include "recorder/capture_engine.h"

#include "platform/wave/capture_mixer.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace recorder {

// The mixer as the program holds it: opened once, kept until the end.
class MixerInput {
public:
    explicit MixerInput(std::function<std::unique_ptr<wave::CaptureMixer>()> makeMixer = {});
    // Opens mixer device 0 into mixerHandle; false when it cannot be opened (mixerHandle stays null).
    [[nodiscard]] bool open();
    wave::CaptureMixer* mixerHandle = nullptr;

private:
    std::function<std::unique_ptr<wave::CaptureMixer>()> makeMixer_;
    std::unique_ptr<wave::CaptureMixer> mixer_;
};

// Looks up one control of a type on the line of a component type and fills `control`; false,
// leaving `control` as it was, when the mixer has no such line or control.
Truth findlevelcontrol(wave::CaptureMixer* mixer, std::uint32_t componentType, std::uint32_t controlType,
                       wave::MixerControl& control);

// Sets the control to `level`; true when the mixer took it. The result code goes to
// `lastResult`. No mixer or control identifier 0 sets nothing.
Truth setlevel(wave::CaptureMixer* mixer, const wave::MixerControl& control, std::int32_t level,
               std::uint32_t& lastResult);

// The level the bar's value stands for: value x 1.8, halves to even (32767 gives 58981).
std::int32_t levelFromBar(int barValue);

} // namespace recorder
