#include "tests/support/sound_judge.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <numeric>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace sound_judge {
namespace {

using Complex = std::complex<double>;

// How long a recording waits for the server's first samples.
constexpr int kFirstSoundWaitMs = 20000;

// Below this a sample is silence: a resampler's or a mixer's leftovers.
constexpr float kNoise = 0.002f;

// In place, radix 2; the size is a power of two.
void fft(std::vector<Complex>& a, bool inverse) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = 2 * M_PI / double(len) * (inverse ? 1 : -1);
        const Complex step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            Complex w(1);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const Complex u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
    if (inverse)
        for (Complex& x : a) x /= double(n);
}

std::size_t powerOfTwoAtLeast(std::size_t n) {
    std::size_t p = 1;
    while (p < n) p <<= 1;
    return p;
}

// The lag L in [lo, hi] at which a lines up best with b[L...]: sum a[i] * b[i + L] over the
// root of b's energy there, so that a loud stretch of b does not win for being loud.
long bestLag(const float* a, std::size_t na, const float* b, std::size_t nb, long lo, long hi) {
    const std::size_t n = powerOfTwoAtLeast(na + nb + 1);
    std::vector<Complex> fa(n), fb(n);
    for (std::size_t i = 0; i < na; ++i) fa[i] = a[i];
    for (std::size_t i = 0; i < nb; ++i) fb[i] = b[i];
    fft(fa, false);
    fft(fb, false);
    for (std::size_t i = 0; i < n; ++i) fa[i] = std::conj(fa[i]) * fb[i];
    fft(fa, true);
    std::vector<double> energy(nb + 1, 0.0); // energy[k]: b[0..k) squared
    for (std::size_t i = 0; i < nb; ++i) energy[i + 1] = energy[i] + double(b[i]) * b[i];
    long best = lo;
    double bestValue = -1e300;
    for (long lag = lo; lag <= hi; ++lag) {
        const std::size_t at = lag >= 0 ? std::size_t(lag) : n - std::size_t(-lag);
        if (at >= n) continue;
        const auto from = std::size_t(std::clamp<long>(lag, 0, long(nb)));
        const auto to = std::size_t(std::clamp<long>(lag + long(na), 0, long(nb)));
        const double there = energy[to] - energy[from];
        if (there <= 0) continue;
        const double value = fa[at].real() / std::sqrt(there);
        if (value > bestValue) {
            bestValue = value;
            best = lag;
        }
    }
    return best;
}

// Sums of 'factor' samples each: a rough look at a long sound.
std::vector<float> decimated(const float* s, std::size_t n, std::size_t factor) {
    std::vector<float> out(n / factor);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = std::accumulate(s + i * factor, s + (i + 1) * factor, 0.0f);
    return out;
}

// The level of each 'factor' samples (their root mean square): a rough look at a sound that
// finds its place by its rise and fall, where a tone's waveform lines up at every period alike.
std::vector<float> levels(const float* s, std::size_t n, std::size_t factor) {
    std::vector<float> out(n / factor);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double sum = 0;
        for (std::size_t j = i * factor; j < (i + 1) * factor; ++j) sum += double(s[j]) * s[j];
        out[i] = float(std::sqrt(sum / double(factor)));
    }
    return out;
}

struct Span {
    std::size_t begin = 0, end = 0; // [begin, end); empty when nothing sounds
    bool empty() const { return end <= begin; }
    std::size_t size() const { return end - begin; }
};

Span soundingSpan(const std::vector<float>& s, double threshold) {
    Span span;
    auto loud = [&](float v) { return std::fabs(v) >= threshold; };
    const auto first = std::find_if(s.begin(), s.end(), loud);
    if (first == s.end()) return span;
    const auto last = std::find_if(s.rbegin(), s.rend(), loud);
    span.begin = std::size_t(first - s.begin());
    span.end = std::size_t(s.rend() - last);
    return span;
}

double rms(const float* s, std::size_t n) {
    if (n == 0) return 0;
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(n));
}

double peak(const float* s, std::size_t n) {
    double p = 0;
    for (std::size_t i = 0; i < n; ++i) p = std::max(p, double(std::fabs(s[i])));
    return p;
}

double normalizedCorrelation(const float* a, const float* b, std::size_t n) {
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += double(a[i]) * b[i];
        aa += double(a[i]) * a[i];
        bb += double(b[i]) * b[i];
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// The output of a command, read whole; empty when it failed.
std::string outputOf(const std::vector<std::string>& command) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    std::vector<char*> argv;
    for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string out;
    if (spawned == 0) {
        char buffer[65536];
        for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) break;
            out.append(buffer, std::size_t(got));
        }
    }
    ::close(pipeFds[0]);
    if (spawned != 0) return {};
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return out;
}

} // namespace

namespace {

float sampleOf(float v) { return v; }
float sampleOf(std::int16_t v) { return float(v) / 32768.0f; }

template <typename Sample>
Sound channelFrom(const Sample* interleaved, std::size_t frames, int channels, int rate, int channel) {
    Sound s;
    s.rate = rate;
    s.samples.resize(frames);
    const std::size_t at = std::size_t(std::clamp(channel, 0, channels - 1));
    for (std::size_t i = 0; i < frames; ++i)
        s.samples[i] = sampleOf(interleaved[i * std::size_t(channels) + at]);
    return s;
}

} // namespace

Sound channelOf(const float* interleaved, std::size_t frames, int channels, int rate, int channel) {
    return channelFrom(interleaved, frames, channels, rate, channel);
}

Sound channelOf(const std::int16_t* interleaved, std::size_t frames, int channels, int rate, int channel) {
    return channelFrom(interleaved, frames, channels, rate, channel);
}

Sound firstChannel(const float* interleaved, std::size_t frames, int channels, int rate) {
    return channelOf(interleaved, frames, channels, rate, 0);
}

Sound firstChannel(const std::int16_t* interleaved, std::size_t frames, int channels, int rate) {
    return channelOf(interleaved, frames, channels, rate, 0);
}

// How many channels the file's first sound stream starts with; 0 when none is found.
int channelsOf(const std::string& hostPath) {
    return std::atoi(outputOf({"ffprobe", "-v", "error", "-select_streams", "a:0", "-show_entries",
                               "stream=channels", "-of", "csv=p=0", hostPath})
                         .c_str());
}

// The pan filter that takes one channel at its own level (a mono file's one channel is not
// spread over two at a lower level).
std::string panToChannel(const std::string& hostPath, int channel) {
    const int last = channel > 0 ? channelsOf(hostPath) - 1 : 0;
    return "pan=mono|c0=c" + std::to_string(std::clamp(channel, 0, std::max(0, last)));
}

std::optional<Sound> decodeWithFfmpeg(const std::string& hostPath, int rate, int channel) {
    // A stream that changes its kind on the way is followed by the filters. A damaged file gives
    // what decodes of it, however many of its frames do not.
    const std::string raw = outputOf(
        {"ffmpeg", "-nostdin", "-v", "fatal", "-max_error_rate", "1", "-i", hostPath, "-vn", "-map", "0:a:0",
         "-af", panToChannel(hostPath, channel), "-ar", std::to_string(rate), "-f", "f32le", "-"});
    if (raw.size() < sizeof(float)) return std::nullopt;
    Sound s;
    s.rate = rate;
    s.samples.resize(raw.size() / sizeof(float));
    std::memcpy(s.samples.data(), raw.data(), s.samples.size() * sizeof(float));
    return s;
}

double correlationInStep(const float* a, const float* b, std::size_t n) {
    return normalizedCorrelation(a, b, n);
}

std::optional<Sound> decodePartsJoined(const std::vector<std::string>& partPaths, int rate, int channel) {
    if (partPaths.empty()) return std::nullopt;
    Sound joined;
    joined.rate = rate;
    for (const std::string& part : partPaths) {
        const int ownRate =
            std::atoi(outputOf({"ffprobe", "-v", "error", "-select_streams", "a:0", "-show_entries",
                                "stream=sample_rate", "-of", "csv=p=0", part})
                          .c_str());
        const std::string raw = outputOf({"ffmpeg", "-nostdin", "-v", "fatal", "-i", part, "-vn", "-map",
                                          "0:a:0", "-af", panToChannel(part, channel), "-f", "f32le", "-"});
        if (ownRate <= 0 || raw.size() < sizeof(float)) return std::nullopt;
        const std::string decoded = part + ".decoded.f32";
        FILE* out = std::fopen(decoded.c_str(), "wb");
        if (!out) return std::nullopt;
        const bool written = std::fwrite(raw.data(), 1, raw.size(), out) == raw.size();
        if (std::fclose(out) != 0 || !written) return std::nullopt;
        const std::string resampled =
            outputOf({"sox", "-t", "f32", "-r", std::to_string(ownRate), "-c", "1", decoded, "-t", "f32", "-",
                      "rate", "-v", std::to_string(rate)});
        std::remove(decoded.c_str());
        if (resampled.size() < sizeof(float)) return std::nullopt;
        const std::size_t at = joined.samples.size();
        joined.samples.resize(at + resampled.size() / sizeof(float));
        std::memcpy(joined.samples.data() + at, resampled.data(),
                    (joined.samples.size() - at) * sizeof(float));
    }
    return joined;
}

struct MonitorRecording::Core {
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    std::string source;
    mutable std::mutex m;
    std::vector<std::int16_t> heard; // interleaved, two channels
    std::string holes;               // where the server gave holes, and how long each
    bool failed = false;
    std::string failure; // why, once failed
    bool stopped = false;

    static void onContext(pa_context* c, void* data) {
        auto* core = static_cast<Core*>(data);
        const pa_context_state_t state = pa_context_get_state(c);
        if (state == PA_CONTEXT_READY) {
            if (pa_operation* o = pa_context_get_server_info(c, &Core::onServer, core))
                pa_operation_unref(o);
            else
                core->fail("the server was not asked what it is");
        } else if (!PA_CONTEXT_IS_GOOD(state)) {
            core->fail(std::string("the server was lost or not reached: ") +
                       pa_strerror(pa_context_errno(c)));
        }
    }
    // PulseAudio names itself "pulseaudio"; PipeWire's pulse server "PulseAudio (on PipeWire ...)".
    static void onServer(pa_context*, const pa_server_info* info, void* data) {
        auto* core = static_cast<Core*>(data);
        const bool pulseAudio = info && info->server_name && std::string(info->server_name) == "pulseaudio";
        {
            std::lock_guard lock(core->m);
            core->source = pulseAudio ? "suite_in" : "suite_out.monitor";
        }
        core->openStream();
    }
    static void onStream(pa_stream* s, void* data) {
        auto* core = static_cast<Core*>(data);
        if (!PA_STREAM_IS_GOOD(pa_stream_get_state(s)))
            core->fail(std::string("the server ended the recording: ") +
                       pa_strerror(pa_context_errno(pa_stream_get_context(s))));
    }
    static void onRead(pa_stream* s, size_t, void* data) {
        auto* core = static_cast<Core*>(data);
        const void* bytes = nullptr;
        size_t size = 0;
        while (pa_stream_readable_size(s) > 0 && pa_stream_peek(s, &bytes, &size) == 0) {
            if (size == 0) break;
            std::lock_guard lock(core->m);
            const std::size_t samples = size / sizeof(std::int16_t);
            const std::size_t at = core->heard.size();
            core->heard.resize(at + samples);
            if (bytes)
                std::memcpy(core->heard.data() + at, bytes, samples * sizeof(std::int16_t));
            else { // a hole: samples the server lost
                std::fill(core->heard.begin() + long(at), core->heard.end(), std::int16_t(0));
                char hole[64];
                std::snprintf(hole, sizeof hole, "%s%.3f s (%.1f ms)", core->holes.empty() ? "" : ", ",
                              double(at / 2) / kMonitorRate, double(samples / 2) * 1000 / kMonitorRate);
                core->holes += hole;
            }
            pa_stream_drop(s);
        }
    }
    void fail(std::string why) {
        std::lock_guard lock(m);
        if (!failed) failure = std::move(why);
        failed = true;
    }
    void openStream() {
        const pa_sample_spec spec{PA_SAMPLE_S16LE, std::uint32_t(kMonitorRate), 2};
        stream = pa_stream_new(context, "sound judge", &spec, nullptr);
        if (!stream) {
            fail("the recording could not be made");
            return;
        }
        pa_stream_set_state_callback(stream, &Core::onStream, this);
        pa_stream_set_read_callback(stream, &Core::onRead, this);
        pa_buffer_attr attr{};
        attr.maxlength = std::uint32_t(-1);
        attr.fragsize = std::uint32_t(kMonitorRate * 4 / 50); // every 20 ms
        if (pa_stream_connect_record(stream, source.c_str(), &attr, PA_STREAM_ADJUST_LATENCY) < 0)
            fail(std::string("the server refused the recording: ") + pa_strerror(pa_context_errno(context)));
    }
};

MonitorRecording::MonitorRecording() : core_(std::make_unique<Core>()) {
    Core& c = *core_;
    c.source = "suite_out";
    c.loop = pa_threaded_mainloop_new();
    c.context = pa_context_new(pa_threaded_mainloop_get_api(c.loop), "sound judge");
    pa_context_set_state_callback(c.context, &Core::onContext, &c);
    if (pa_context_connect(c.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        c.fail(std::string("the server was not reached: ") + pa_strerror(pa_context_errno(c.context)));
    pa_threaded_mainloop_start(c.loop);
    // The recording has begun once the server gives its first samples: on a loaded machine a
    // server may take seconds to link a new recording to its output.
    for (int i = 0; i < kFirstSoundWaitMs / 10; ++i) {
        {
            std::lock_guard lock(c.m);
            if (c.failed || !c.heard.empty()) break;
        }
        usleep(10000);
    }
}

MonitorRecording::~MonitorRecording() { (void)stop(); }

bool MonitorRecording::recording() const {
    std::lock_guard lock(core_->m);
    return !core_->failed && !core_->heard.empty();
}

std::string MonitorRecording::why() const {
    std::lock_guard lock(core_->m);
    if (core_->failed) return core_->failure;
    if (core_->heard.empty())
        return "the server gave no sound of " + core_->source + " within " +
               std::to_string(kFirstSoundWaitMs / 1000) + " s";
    return "";
}

Sound MonitorRecording::heardSoFar() const {
    std::lock_guard lock(core_->m);
    return firstChannel(core_->heard.data(), core_->heard.size() / 2, 2, kMonitorRate);
}

std::string MonitorRecording::lost() const {
    std::lock_guard lock(core_->m);
    return core_->holes;
}

Sound MonitorRecording::heardRight() const {
    std::lock_guard lock(core_->m);
    return channelOf(core_->heard.data(), core_->heard.size() / 2, 2, kMonitorRate, 1);
}

Sound MonitorRecording::stop() {
    Core& c = *core_;
    if (!c.stopped && c.loop) {
        c.stopped = true;
        pa_threaded_mainloop_lock(c.loop);
        if (c.stream) {
            pa_stream_set_read_callback(c.stream, nullptr, nullptr);
            pa_stream_set_state_callback(c.stream, nullptr, nullptr);
            pa_stream_disconnect(c.stream);
            pa_stream_unref(c.stream);
            c.stream = nullptr;
        }
        pa_context_set_state_callback(c.context, nullptr, nullptr);
        pa_context_disconnect(c.context);
        pa_context_unref(c.context);
        pa_threaded_mainloop_unlock(c.loop);
        pa_threaded_mainloop_stop(c.loop);
        pa_threaded_mainloop_free(c.loop);
        c.loop = nullptr;
    }
    return heardSoFar();
}

Sound withoutPauses(const Sound& sound) {
    const std::vector<float>& s = sound.samples;
    const double threshold = 0.02 * peak(s.data(), s.size());
    const std::size_t window = std::max<std::size_t>(1, std::size_t(sound.rate / 200));
    Sound joined{sound.rate, {}};
    for (std::size_t at = 0; at < s.size(); at += window) {
        const std::size_t n = std::min(window, s.size() - at);
        if (threshold > 0 && peak(s.data() + at, n) >= threshold)
            joined.samples.insert(joined.samples.end(), s.begin() + long(at), s.begin() + long(at + n));
    }
    return joined;
}

double soundingSeconds(const Sound& sound) {
    const Span span = soundingSpan(sound.samples, kNoise);
    return sound.rate > 0 ? double(span.size()) / sound.rate : 0;
}

bool soundedAndEnded(const Sound& sound, double quietSeconds) {
    const auto quiet = std::size_t(quietSeconds * sound.rate);
    const auto& s = sound.samples;
    if (s.size() <= quiet) return false;
    const auto loud = [](float v) { return std::fabs(v) > kNoise; };
    return std::any_of(s.begin(), s.end() - long(quiet), loud) &&
           std::none_of(s.end() - long(quiet), s.end(), loud);
}

namespace {

// The power spectrum of the middle of a sound, at most about five seconds of it, through a Hann
// window.
struct Spectrum {
    std::vector<double> power;
    double binHz = 0;

    explicit Spectrum(const Sound& sound) {
        const std::size_t n = std::min<std::size_t>(sound.samples.size(), 1u << 18);
        if (n < 256 || sound.rate <= 0) return;
        const std::size_t from = (sound.samples.size() - n) / 2;
        const std::size_t size = powerOfTwoAtLeast(n);
        std::vector<Complex> spectrum(size);
        for (std::size_t i = 0; i < n; ++i)
            spectrum[i] =
                sound.samples[from + i] * (0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(n - 1)));
        fft(spectrum, false);
        power.resize(size / 2);
        for (std::size_t i = 0; i < power.size(); ++i) power[i] = std::norm(spectrum[i]);
        binHz = double(sound.rate) / double(size);
    }
    std::size_t loudestBin() const {
        return std::size_t(std::max_element(power.begin() + 1, power.end()) - power.begin());
    }
    double pitch() const {
        if (power.size() < 3) return 0;
        const double total = std::accumulate(power.begin() + 1, power.end(), 0.0);
        const std::size_t top = loudestBin();
        if (total <= 0 || top + 1 >= power.size()) return 0;
        // A tone holds most of the power in a few bins around its peak; noise spreads it.
        double near = 0;
        for (std::size_t i = top > 3 ? top - 3 : 1; i <= std::min(top + 3, power.size() - 1); ++i)
            near += power[i];
        if (near < 0.2 * total) return 0;
        const double l = std::log(power[top - 1] + 1e-30), c = std::log(power[top] + 1e-30),
                     r = std::log(power[top + 1] + 1e-30);
        const double shift = (l - r) / (2 * (l - 2 * c + r));
        return (double(top) + (std::isfinite(shift) ? shift : 0)) * binHz;
    }
    // Whether a tone within a hundredth of `hz` is about as loud as the loudest (half its power
    // or more).
    bool holdsAsLoud(double hz) const {
        if (power.size() < 3 || hz <= 0) return false;
        const auto bin = [&](double at) {
            return std::clamp<std::size_t>(std::size_t(at / binHz), 1, power.size() - 1);
        };
        const double loudest = power[loudestBin()];
        const auto near = std::max_element(power.begin() + std::ptrdiff_t(bin(hz * 0.99)),
                                           power.begin() + std::ptrdiff_t(bin(hz * 1.01)) + 1);
        return loudest > 0 && *near >= loudest / 2;
    }
};

} // namespace

double dominantPitch(const Sound& sound) { return Spectrum(sound).pitch(); }

std::string Verdict::describe() const {
    std::ostringstream out;
    out.precision(3);
    out << (good ? "heard as the file holds it" : "not heard as the file holds it: " + why)
        << " (correlation " << correlation << ", pitch " << heardPitch << " Hz against " << filePitch
        << ", level " << heardLevel << " against " << fileLevel << ", peak " << heardPeak << " against "
        << filePeak << ", length " << heardSeconds << " s against " << fileSeconds << ", from "
        << offsetSeconds << " s of the file)";
    return out.str();
}

Verdict judge(const Sound& heard, const Sound& file, const Expectation& expect) {
    Verdict v;
    if (!std::all_of(heard.samples.begin(), heard.samples.end(), [](float x) { return std::isfinite(x); })) {
        v.why = "it holds samples that are no numbers";
        return v;
    }
    const double filePeakAll = peak(file.samples.data(), file.samples.size());
    if (heard.rate != file.rate || filePeakAll <= 0) {
        v.why =
            heard.rate != file.rate ? "the two sounds are at different rates" : "the file decodes to silence";
        return v;
    }
    const double rate = heard.rate;
    const double fileThreshold = std::max(1e-4, 0.02 * filePeakAll);
    const Span fileSpan = soundingSpan(file.samples, fileThreshold);
    const Span heardSpan = soundingSpan(heard.samples, fileThreshold * expect.gain);
    v.fileSeconds = double(fileSpan.size()) / rate;
    v.fileBeginsSeconds = double(fileSpan.begin) / rate;
    if (heardSpan.empty()) {
        v.why = "nothing was heard";
        return v;
    }
    v.heardSeconds = double(heardSpan.size()) / rate;
    const float* h = heard.samples.data() + heardSpan.begin;
    const std::size_t hn = heardSpan.size();
    const float* f = file.samples.data();
    const std::size_t fn = file.samples.size();

    // Where the heard sound sits in the file: roughly over the whole, then stretch by stretch.
    // The rough place is found twice, by the waveforms (a tone's lines up at every period alike)
    // and by the levels (a swell lines up at every swell alike, and parts joined with a slip
    // between them line up by their levels alone); the place whose stretches line up best holds.
    const std::size_t coarse = std::max<std::size_t>(1, (hn + fn) >> 20),
                      factor = std::size_t(rate / 200); // 5 ms
    const auto roughLag = [&](const std::vector<float>& hd, const std::vector<float>& fd, std::size_t by) {
        return hd.empty() || fd.empty() ? 0L
                                        : long(by) * bestLag(hd.data(), hd.size(), fd.data(), fd.size(),
                                                             1 - long(hd.size()), long(fd.size()) - 1);
    };
    const std::size_t block = std::size_t(rate / 2);
    const long search = long(std::max(coarse, factor)) * 2 + long(rate * 0.03);
    // How like the file a stretch heard is, lined up at its best within `search` of `lag`; a
    // stretch that is not alike whole is judged by its halves, each lined up on its own (down
    // to a sixteenth of a second), so that a slip of a few samples where two parts of a file
    // join counts for nothing, and a gap or a burst still shows.
    const auto likeness = [&](const auto& self, const float* piece, std::size_t n, long at,
                              long lag) -> double {
        const long from = std::max<long>(0, at + lag - search);
        const long to = std::min<long>(long(fn), at + lag + long(n) + search);
        if (to - from < long(n)) return 0; // heard past the file's end
        const long local = bestLag(piece, n, f + from, std::size_t(to - from), 0, to - from - long(n));
        const double alike = normalizedCorrelation(piece, f + from + local, n);
        if (alike >= expect.leastCorrelation || n < block / 8) return alike;
        const long here = from + local - at;
        return std::max(alike, std::min(self(self, piece, n / 2, at, here),
                                        self(self, piece + n / 2, n - n / 2, at + long(n / 2), here)));
    };
    // From a rough place: the worst stretch's likeness and where the first stretch lies.
    const auto linedUp = [&](long lag) {
        double worst = 1;
        long firstLag = lag; // heard sample i of the span is file sample i + lag
        bool firstBlock = true;
        for (std::size_t at = 0; at + block <= hn; at += block) {
            const float* hb = h + at;
            if (rms(hb, block) < fileThreshold * expect.gain / 4) continue; // a quiet stretch tells nothing
            const long windowStart = long(at) + lag - search;
            const long from = std::max<long>(0, windowStart);
            const long to = std::min<long>(long(fn), long(at) + lag + long(block) + search);
            if (to - from < long(block)) {
                worst = 0; // sound heard past the file's end
                continue;
            }
            const long local =
                bestLag(hb, block, f + from, std::size_t(to - from), 0, to - from - long(block));
            lag = from + local - long(at);
            if (firstBlock) firstLag = lag;
            firstBlock = false;
            worst = std::min(worst, likeness(likeness, hb, block, long(at), lag));
        }
        if (hn < block) {
            // Shorter than one stretch: the whole of it at the rough place, all of it in the file.
            const long start = std::clamp<long>(lag, 0, long(fn) - 1);
            const std::size_t n = std::min<std::size_t>(hn, fn - std::size_t(start));
            worst = n == hn ? normalizedCorrelation(h, f + start, n) : 0;
            firstLag = start;
        }
        return std::pair{worst, firstLag};
    };
    auto [worst, firstLag] = linedUp(roughLag(decimated(h, hn, coarse), decimated(f, fn, coarse), coarse));
    if (worst < 0.99) {
        const auto [byLevels, levelsLag] =
            linedUp(roughLag(levels(h, hn, factor), levels(f, fn, factor), factor));
        if (byLevels > worst) {
            worst = byLevels;
            firstLag = levelsLag;
        }
    }
    v.correlation = worst;
    v.offsetSeconds = double(firstLag) / rate;

    // The file's level where the heard sound sits.
    const std::size_t fileFrom = std::size_t(std::clamp<long>(firstLag, 0, long(fn)));
    const std::size_t fileTo = std::min(fn, fileFrom + hn);
    v.heardLevel = rms(h, hn);
    v.heardPeak = peak(h, hn);
    v.fileLevel = rms(f + fileFrom, fileTo - fileFrom);
    v.filePeak = peak(f + fileFrom, fileTo - fileFrom);
    if (expect.whole) {
        v.fileLevel = rms(f + fileSpan.begin, fileSpan.size());
        v.filePeak = peak(f + fileSpan.begin, fileSpan.size());
    }
    const Spectrum heardSpectrum(Sound{heard.rate, std::vector<float>(h, h + hn)});
    const Spectrum fileSpectrum(Sound{file.rate, std::vector<float>(f + fileFrom, f + fileTo)});
    v.heardPitch = heardSpectrum.pitch();
    v.filePitch = fileSpectrum.pitch();
    // Where two tones are about as loud (parts of a file joined end to end, each with a tone of
    // its own), which is the loudest is a matter of a few hundredths of their levels: the pitch
    // is the file's when each sound holds the other's loudest tone about as loud.
    const bool tonesAlike = heardSpectrum.holdsAsLoud(v.filePitch) && fileSpectrum.holdsAsLoud(v.heardPitch);

    std::ostringstream why;
    if (v.correlation < expect.leastCorrelation) why << "its waveform is not the file's; ";
    if (v.heardLevel > v.fileLevel * expect.gain * expect.loudestRatio ||
        v.heardPeak > v.filePeak * expect.gain * expect.loudestRatio + 0.01)
        why << "it is louder than the file; ";
    if (v.heardLevel < v.fileLevel * expect.gain * expect.quietestRatio)
        why << "it is quieter than the file; ";
    if (v.filePitch > 0 && std::fabs(v.heardPitch - v.filePitch) > v.filePitch * expect.pitchSlack &&
        !tonesAlike)
        why << "its pitch is not the file's; ";
    if (expect.whole) {
        if (std::fabs(v.heardSeconds - v.fileSeconds) > expect.lengthSlackSeconds)
            why << (v.heardSeconds < v.fileSeconds ? "it is shorter than the file; "
                                                   : "it is longer than the file; ");
        if (std::fabs(v.offsetSeconds - double(fileSpan.begin) / rate) > expect.lengthSlackSeconds)
            why << "it does not begin where the file does; ";
    } else if (v.offsetSeconds + v.heardSeconds > double(fileSpan.end) / rate + expect.lengthSlackSeconds) {
        why << "it goes on past the file's end; ";
    }
    v.why = why.str();
    if (!v.why.empty()) v.why.resize(v.why.size() - 2);
    v.good = v.why.empty();
    return v;
}

Verdict judgeAgainstFile(const Sound& heard, const std::string& hostPath, const Expectation& expectation) {
    const auto file = decodeWithFfmpeg(hostPath, heard.rate);
    if (!file) {
        Verdict v;
        v.why = "the ffmpeg command decodes nothing of " + hostPath;
        return v;
    }
    return judge(heard, *file, expectation);
}

Verdict judgeRecording(const std::string& recordingPath, int rate, const std::string& playedFile) {
    const auto recorded = decodeWithFfmpeg(recordingPath, rate);
    if (!recorded) {
        Verdict v;
        v.why = "the ffmpeg command decodes nothing of " + recordingPath;
        return v;
    }
    Expectation stretch;
    stretch.whole = false;
    return judgeAgainstFile(*recorded, playedFile, stretch);
}

} // namespace sound_judge
