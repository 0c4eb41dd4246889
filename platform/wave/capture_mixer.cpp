// The sound server's mixer: the default source's volume. Each call connects its own session
// for the time of the call, so the mixer holds nothing open between calls and always acts on
// the source that is the default at that moment.
#include "platform/wave/capture_mixer.h"

#include "platform/wave/pulse_session.h"

#include <cmath>
#include <string>

namespace wave {

namespace detail {
// Both mixers hand out this same record, and their setValue accepts only the identifier in it. The
// range given here is the one PulseCaptureMixer::setValue scales from, so the two must change
// together.
MixerControl volumeControl() {
    MixerControl c;
    c.size = 152;
    c.controlId = volumeControlId;
    c.controlType = controlTypeVolume;
    c.shortName = "Rec Level";
    c.name = "Recording level";
    c.minimum = 0;
    c.maximum = 65535;
    return c;
}
} // namespace detail

Result FakeCaptureMixer::open(std::uint32_t device) {
    if (device != 0) return Result::BadDeviceId;
    // A scripted failure leaves the opened flag as it was, so after a failed first open the other
    // calls answer InvalidHandle.
    if (state_->openResult == Result::Ok) state_->opened = true;
    return state_->openResult;
}

Result FakeCaptureMixer::findLine(std::uint32_t componentType, std::uint32_t& lineId) {
    if (!state_->opened) return Result::InvalidHandle;
    // On failure lineId is not written, so the caller must check the result before using it.
    if (componentType != componentWaveIn || !state_->hasWaveInLine) return Result::LineNotFound;
    lineId = detail::waveInLineId;
    return Result::Ok;
}

Result FakeCaptureMixer::findControl(std::uint32_t lineId, std::uint32_t controlType, MixerControl& control) {
    if (!state_->opened) return Result::InvalidHandle;
    if (lineId != detail::waveInLineId || controlType != controlTypeVolume) return Result::ControlNotFound;
    control = detail::volumeControl();
    return Result::Ok;
}

Result FakeCaptureMixer::setValue(std::uint32_t controlId, std::uint32_t value) {
    if (!state_->opened) return Result::InvalidHandle;
    if (controlId != detail::volumeControlId) return Result::ControlNotFound;
    // The value is kept exactly as passed, without the limit the sound server's mixer applies, so
    // a test sees what was asked for.
    state_->level = value;
    ++state_->valuesSet;
    return Result::Ok;
}

namespace {

// What the server's callbacks fill in. A callback receives a single user pointer, so the session
// it must signal travels along with the results.
struct DefaultSource {
    detail::PulseSession* session = nullptr;
    std::string name;
    pa_channel_map map{};
    bool found = false;
};

// The only state kept between calls is whether open succeeded; the source is looked up again
// whenever it is needed.
class PulseCaptureMixer : public CaptureMixer {
public:
    Result open(std::uint32_t device) override {
        if (device != 0) return Result::BadDeviceId;
        // This connection only proves that a server answers; it ends with the function.
        detail::PulseSession probe;
        if (const Result r = probe.connect("mixer"); r != Result::Ok) return r;
        opened_ = true;
        return Result::Ok;
    }

    Result findLine(std::uint32_t componentType, std::uint32_t& lineId) override {
        if (!opened_) return Result::InvalidHandle;
        if (componentType != componentWaveIn) return Result::LineNotFound;
        detail::PulseSession session;
        if (const Result r = session.connect("mixer"); r != Result::Ok) return r;
        if (!defaultSource(session).found) return Result::LineNotFound;
        lineId = detail::waveInLineId;
        return Result::Ok;
    }

    Result findControl(std::uint32_t lineId, std::uint32_t controlType, MixerControl& control) override {
        if (!opened_) return Result::InvalidHandle;
        if (lineId != detail::waveInLineId || controlType != controlTypeVolume)
            return Result::ControlNotFound;
        // The record is fixed, so no connection is needed here, and success does not mean that a
        // default source exists right now.
        control = detail::volumeControl();
        return Result::Ok;
    }

    Result setValue(std::uint32_t controlId, std::uint32_t value) override {
        if (!opened_) return Result::InvalidHandle;
        if (controlId != detail::volumeControlId) return Result::ControlNotFound;
        detail::PulseSession session;
        if (const Result r = session.connect("mixer"); r != Result::Ok) return r;
        // defaultSource takes the session lock itself and has released it by the time it returns;
        // the lock for the volume request is taken further down.
        DefaultSource source = defaultSource(session);
        if (!source.found) return Result::LineNotFound;
        // Limiting the value before scaling keeps the source at or below PA_VOLUME_NORM, its
        // unamplified level.
        if (value > 65535) value = 65535;
        pa_cvolume volume;
        // Every channel gets the same level. PA_VOLUME_NORM is 65536, so 65535 maps to 65536,
        // 32768 to 32769 after rounding, and 0 stays 0.
        pa_cvolume_set(
            &volume, source.map.channels,
            static_cast<pa_volume_t>(std::lround(static_cast<double>(value) * PA_VOLUME_NORM / 65535.0)));
        // The result starts as false, so anything but a reported success ends in Error. The
        // callback writes into this local, which must therefore stay alive until the wait is over.
        struct Outcome {
            detail::PulseSession* session = nullptr;
            bool ok = false;
        } outcome;
        outcome.session = &session;
        detail::SessionLock lock(session);
        session.wait(pa_context_set_source_volume_by_name(
            session.context(), source.name.c_str(), &volume,
            [](pa_context*, int success, void* self) {
                auto* o = static_cast<Outcome*>(self);
                // The result is stored before the signal, so it is in place when the waiting side
                // goes on.
                o->ok = success != 0;
                o->session->signal();
            },
            &outcome));
        return outcome.ok ? Result::Ok : Result::Error;
    }

private:
    // Needs two requests in sequence: the server information names the default source, and a query
    // by that name gives its channel map. One lock covers both. When either brings no answer,
    // found stays false.
    static DefaultSource defaultSource(detail::PulseSession& session) {
        DefaultSource source;
        source.session = &session;
        detail::SessionLock lock(session);
        session.wait(pa_context_get_server_info(
            session.context(),
            [](pa_context*, const pa_server_info* info, void* self) {
                auto* s = static_cast<DefaultSource*>(self);
                // The name is copied because the server's record is valid only during the
                // callback.
                if (info && info->default_source_name) s->name = info->default_source_name;
                s->session->signal();
            },
            &source));
        if (source.name.empty()) return source;
        session.wait(pa_context_get_source_info_by_name(
            session.context(), source.name.c_str(),
            [](pa_context*, const pa_source_info* info, int eol, void* self) {
                auto* s = static_cast<DefaultSource*>(self);
                // PulseAudio calls back with the record and eol 0, then once more with no record
                // to mark the end; an error also comes without one. Only the call with the record
                // may fill in the result.
                if (info && eol == 0) {
                    s->map = info->channel_map;
                    s->found = true;
                }
                s->session->signal();
            },
            &source));
        return source;
    }

    bool opened_ = false;
};

} // namespace

std::unique_ptr<CaptureMixer> makeCaptureMixer() { return std::make_unique<PulseCaptureMixer>(); }

} // namespace wave
