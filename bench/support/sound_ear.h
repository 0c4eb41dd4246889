#pragma once
// Listens to the private sound server's output ("suite_out.monitor") all along and remembers
// when it last heard a loud sample, so a benchmark can time how soon something sounds.
#include <pulse/simple.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

namespace bench {

class SoundEar {
public:
    using Clock = std::chrono::steady_clock;

    SoundEar() {
        pa_sample_spec spec{PA_SAMPLE_S16LE, 48000, 2};
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.fragsize = 48 * 4 * 5; // 5 ms
        stream_ = pa_simple_new(nullptr, "bench", PA_STREAM_RECORD, "suite_out.monitor", "ear", &spec,
                                nullptr, &attr, nullptr);
        if (stream_) thread_ = std::thread([this] { listen(); });
    }
    ~SoundEar() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (stream_) pa_simple_free(stream_);
    }
    SoundEar(const SoundEar&) = delete;
    SoundEar& operator=(const SoundEar&) = delete;

    bool ok() const { return stream_ != nullptr; }
    // Waits for sound heard after `since`; its delay in seconds, or a negative number after
    // `patience`.
    double soundAfter(Clock::time_point since, std::chrono::seconds patience = std::chrono::seconds(5)) {
        const auto giveUp = since + patience;
        while (Clock::now() < giveUp) {
            const Clock::time_point heard{Clock::duration(lastLoud_.load())};
            if (heard >= since) return std::chrono::duration<double>(heard - since).count();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return -1;
    }
    // Waits until nothing has been heard for 200 ms.
    void quiet() {
        for (int i = 0; i < 500; ++i) {
            const Clock::time_point heard{Clock::duration(lastLoud_.load())};
            if (Clock::now() - heard > std::chrono::milliseconds(200)) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

private:
    void listen() {
        std::int16_t samples[240 * 2];
        while (!stop_) {
            if (pa_simple_read(stream_, samples, sizeof samples, nullptr) != 0) return;
            for (std::int16_t s : samples)
                if (std::abs(s) > 300) {
                    lastLoud_ = Clock::now().time_since_epoch().count();
                    break;
                }
        }
    }
    pa_simple* stream_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<Clock::rep> lastLoud_{0};
};

} // namespace bench
