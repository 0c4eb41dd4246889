#pragma once
// A scriptable stand-in for the wave input device: a test fills queued buffers from its own
// samples, decides when notifications arrive and makes chosen calls fail. The state outlives
// the device object, so a test can read it after the device was closed and destroyed.
#include "platform/wave/wave_input.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace wave {

enum class WaveCall { Open, Prepare, Unprepare, AddBuffer, Start, Stop, Reset, Close };

struct FakeWaveState {
    // Calls made, in order, and how often each was made.
    std::vector<WaveCall> calls;
    int count(WaveCall call) const;

    // The next `times` calls of `call` fail with `result`; `afterOk` successful ones come first.
    void failNext(WaveCall call, Result result, int times = 1, int afterOk = 0);

    // Fills the next `buffers` queued buffers completely, each sample the running counter
    // `nextSample` (16-bit, counting up), and sets their done flags, as the device thread
    // would. Their notifications wait in `pending` until dispatch(). Returns how many it filled.
    int fill(int buffers);
    // Writes `bytes` of samples into the buffer being filled without returning it.
    void fillPartly(std::uint32_t bytes);
    // Delivers `n` pending notifications (all when n < 0), as the event loop would.
    void dispatch(int n = -1);
    // The sound server goes away: the device says it is lost.
    void lose();

    // What soundMissingMs() says once the input stops: sound a stalled server did not deliver.
    std::int64_t missingMs = 0;

    bool open = false;
    bool started = false;
    WaveFormat format;
    std::deque<WaveHeader*> queue; // in device order
    int pending = 0;
    std::uint16_t nextSample = 0;

    struct Failure {
        Result result;
        int afterOk;
        int times;
    };
    std::map<WaveCall, Failure> failures;
    std::function<void()> notify;
    std::function<void()> lost;

    Result take(WaveCall call); // records the call; the scripted failure or Ok
};

class FakeWaveInput : public WaveInput {
public:
    explicit FakeWaveInput(std::shared_ptr<FakeWaveState> state) : state_(std::move(state)) {}
    Result open(const WaveFormat& format, std::function<void()> notify) override;
    Result prepare(WaveHeader& header) override;
    Result unprepare(WaveHeader& header) override;
    Result addBuffer(WaveHeader& header) override;
    Result start() override;
    Result stop() override;
    Result reset() override;
    Result close() override;
    std::int64_t soundMissingMs() const override { return state_->missingMs; }
    void onLost(std::function<void()> lost) override { state_->lost = std::move(lost); }

private:
    std::shared_ptr<FakeWaveState> state_;
};

} // namespace wave
