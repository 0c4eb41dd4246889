/*
 * Records a PulseAudio source, decodes a media file through ffmpeg, and compares the two by pitch,
 * level, peak and length. While recording, a reader thread appends samples under a lock and
 * callers take copies under the same lock; stopping joins the thread before it frees the stream.
 * Both inputs are cut down to their first channel, so judging works on mono samples. The file is
 * measured first, because its peak sets how loud a recorded block must be to count as sounding.
 */
#include "heard_stand_in.h"

#include "tests/platform/media/media_fixtures.h"

#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

namespace sound_judge {

std::optional<Sound> decodeWithFfmpeg(const std::string& hostPath, int rate) {
    // The raw samples are written beside the input, so its folder must be writable.
    const std::string raw = hostPath + ".reference.f32";
    if (!media_test::runTool("ffmpeg", {"-v", "fatal", "-nostdin", "-i", hostPath, "-vn", "-af", "pan=mono|c0=c0",
                                        "-ar", std::to_string(rate), "-f", "f32le", "-y", raw}))
        return std::nullopt;
    std::ifstream in(raw, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::remove(raw.c_str());
    // Only whole floats are kept: 10 bytes give two samples and the last two bytes are dropped.
    Sound sound{rate, std::vector<float>(bytes.size() / sizeof(float))};
    std::copy_n(bytes.data(), sound.samples.size() * sizeof(float), reinterpret_cast<char*>(sound.samples.data()));
    if (sound.samples.empty()) return std::nullopt;
    return sound;
}

struct MonitorRecording::Core {
    pa_simple* stream = nullptr;
    std::atomic<bool> going{true};
    std::mutex lock;
    std::vector<float> samples;
    std::thread reader;
};

MonitorRecording::MonitorRecording(const std::string& source) : core_(std::make_unique<Core>()) {
    pa_sample_spec spec{PA_SAMPLE_S16LE, kMonitorRate, 2};
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    // A stereo 16-bit frame is four bytes, so this asks for 3840 bytes, or 20 ms, per fragment.
    attr.fragsize = kMonitorRate * 4 / 50;
    int error = 0;
    core_->stream = pa_simple_new(nullptr, "format table", PA_STREAM_RECORD, source.c_str(), "hearing", &spec,
                                  nullptr, &attr, &error);
    // Without a stream no reader starts, and heardSoFar() and stop() return no samples.
    if (!core_->stream) return;
    // The raw pointer stays valid because the destructor joins this thread before core_ is
    // destroyed.
    core_->reader = std::thread([core = core_.get()] {
        std::vector<std::int16_t> block(kMonitorRate / 100 * 2);
        int error = 0;
        // A failed read ends the loop but keeps the samples so far. The blocking read runs outside
        // the lock, so heardSoFar() never waits for sound to arrive.
        while (core->going && pa_simple_read(core->stream, block.data(), block.size() * 2, &error) == 0) {
            const std::lock_guard<std::mutex> hold(core->lock);
            for (std::size_t i = 0; i < block.size(); i += 2) core->samples.push_back(block[i] / 32768.0f);
        }
    });
}

MonitorRecording::~MonitorRecording() { (void)stop(); }

bool MonitorRecording::recording() const { return core_->stream != nullptr; }

Sound MonitorRecording::heardSoFar() const {
    const std::lock_guard<std::mutex> hold(core_->lock);
    return {kMonitorRate, core_->samples};
}

Sound MonitorRecording::stop() {
    core_->going = false;
    // The reader may still be inside pa_simple_read, so the stream must outlive it. A second call
    // finds no thread and no stream and returns the same samples.
    if (core_->reader.joinable()) core_->reader.join();
    if (core_->stream) pa_simple_free(core_->stream);
    core_->stream = nullptr;
    const std::lock_guard<std::mutex> hold(core_->lock);
    return {kMonitorRate, core_->samples};
}

namespace {

struct Shape {
    double peak = 0, rms = 0, seconds = 0, pitch = 0;
};

// The sounding part: the 10 ms blocks whose peak reaches a quarter of `loudest`.
Shape shapeOf(const Sound& sound, double loudest) {
    Shape shape;
    const std::size_t block = static_cast<std::size_t>(sound.rate / 100);
    std::ptrdiff_t first = -1, last = -1;
    double sum = 0;
    std::size_t counted = 0, crossings = 0;
    for (std::size_t at = 0; at + block <= sound.samples.size(); at += block) {
        double peak = 0;
        for (std::size_t i = at; i < at + block; ++i) peak = std::max(peak, double(std::fabs(sound.samples[i])));
        // Taken before the threshold test, so quiet blocks count towards the peak too.
        shape.peak = std::max(shape.peak, peak);
        if (peak < loudest / 4) continue;
        if (first < 0) first = std::ptrdiff_t(at / block);
        last = std::ptrdiff_t(at / block);
        for (std::size_t i = at; i < at + block; ++i) {
            sum += double(sound.samples[i]) * sound.samples[i];
            // The sample before a block is compared as well, so a crossing on the block's edge is
            // not lost.
            if (i > 0) crossings += (sound.samples[i - 1] < 0) != (sound.samples[i] < 0);
        }
        counted += block;
    }
    if (counted == 0) return shape;
    shape.rms = std::sqrt(sum / double(counted));
    // Quiet gaps between sounding blocks count here, though not in rms or pitch: first 3 and last
    // 7 give 0.05 s.
    shape.seconds = double(last - first + 1) / 100;
    // A wave changes sign twice a cycle, so 880 crossings in one counted second give 440 Hz.
    shape.pitch = double(crossings) / 2 / (double(counted) / sound.rate);
    return shape;
}

double peakOf(const Sound& sound) {
    double peak = 0;
    for (float v : sound.samples) peak = std::max(peak, double(std::fabs(v)));
    return peak;
}

} // namespace

double dominantPitch(const Sound& sound) { return shapeOf(sound, peakOf(sound)).pitch; }

Verdict judge(const Sound& heard, const Sound& file, const Expectation& e) {
    Verdict v;
    const double filePeak = peakOf(file);
    // The recording's threshold comes from the file, not from its own peak, so faint noise alone
    // is not taken for the song: a file peak of 0.8 at gain 1 needs blocks reaching 0.2.
    const Shape f = shapeOf(file, filePeak), h = shapeOf(heard, filePeak * e.gain);
    v.filePitch = f.pitch;
    v.heardPitch = h.pitch;
    v.fileLevel = f.rms;
    v.heardLevel = h.rms;
    v.filePeak = filePeak;
    v.heardPeak = h.peak;
    v.fileSeconds = f.seconds;
    v.heardSeconds = h.seconds;
    if (h.seconds == 0) {
        v.why += "nothing of the file was heard; ";
    } else {
        if (std::fabs(h.pitch - f.pitch) > f.pitch * e.pitchSlack) v.why += "the pitch is not the file's; ";
        if (h.rms < f.rms * e.gain * e.quietestRatio) v.why += "quieter than the file; ";
    }
    // The fixed 0.01 leaves room for noise when the file is nearly silent; a peak of 0.8 with the
    // default ratio allows 0.906.
    if (h.peak > filePeak * e.gain * e.loudestRatio + 0.01) v.why += "louder than the file; ";
    if (e.whole && std::fabs(h.seconds - f.seconds) > e.lengthSlackSeconds) v.why += "not the file's length; ";
    v.good = v.why.empty();
    return v;
}

std::string Verdict::describe() const {
    char text[400];
    // Each reason in why already ends in "; ", so the format needs no separator after it.
    std::snprintf(text, sizeof text,
                  "%spitch %.1f Hz (file %.1f), level %.3f (file %.3f), peak %.3f (file %.3f), "
                  "length %.2f s (file %.2f)",
                  why.c_str(), heardPitch, filePitch, heardLevel, fileLevel, heardPeak, filePeak, heardSeconds,
                  fileSeconds);
    return text;
}

} // namespace sound_judge
