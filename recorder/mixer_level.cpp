/*
 * Opens a capture mixer, finds a control on one of its lines and writes a level to that control.
 * MixerInput owns the mixer, and the free functions take its raw handle, which is null until
 * open() succeeds. Both accept that null and answer vbFalse, so a caller without a mixer need not
 * check first.
 */
#include "recorder/mixer_level.h"

#include "platform/runtime/numbers.h"

namespace recorder {

MixerInput::MixerInput(std::function<std::unique_ptr<wave::CaptureMixer>()> makeMixer)
    : makeMixer_(std::move(makeMixer)) {
    if (!makeMixer_) makeMixer_ = wave::makeCaptureMixer;
}

bool MixerInput::open() {
    auto mixer = makeMixer_();
    if (mixer->open(0) != wave::Result::Ok) return false;
    // Ownership moves only after the open succeeded: a mixer that refuses is destroyed with the
    // local pointer, and mixerHandle never points at it.
    mixer_ = std::move(mixer);
    mixerHandle = mixer_.get();
    return true;
}

Truth findlevelcontrol(wave::CaptureMixer* mixer, std::uint32_t componentType, std::uint32_t controlType,
                       wave::MixerControl& control) {
    if (!mixer) return vbFalse;
    std::uint32_t lineId = 0;
    if (mixer->findLine(componentType, lineId) != wave::Result::Ok) return vbFalse;
    // Filled aside first, so a failed lookup cannot leave the caller's control half written.
    wave::MixerControl found;
    if (mixer->findControl(lineId, controlType, found) != wave::Result::Ok) return vbFalse;
    control = found;
    control.size = 152;
    return vbTrue;
}

Truth setlevel(wave::CaptureMixer* mixer, const wave::MixerControl& control, std::int32_t level,
               std::uint32_t& lastResult) {
    // Without a looked-up control there is nothing the level is meant for: writing it anyway
    // would change whatever control happens to answer to identifier 0.
    if (!mixer) {
        lastResult = wave::code(wave::Result::InvalidHandle);
        return vbFalse;
    }
    if (control.controlId == 0) {
        lastResult = wave::code(wave::Result::ControlNotFound);
        return vbFalse;
    }
    lastResult = wave::code(mixer->setValue(control.controlId, static_cast<std::uint32_t>(level)));
    return lastResult == 0 ? vbTrue : vbFalse;
}

std::int32_t levelFromBar(int barValue) {
    return static_cast<std::int32_t>(rt::roundHalfEven(barValue * 1.8));
}

} // namespace recorder
