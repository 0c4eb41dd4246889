#pragma once
// A plain PCM WAVE file read straight from disk (wave_file.h's kinds), without a decoder
// library, so that a program can sound it before anything else is loaded.
#include "platform/media/sample_source.h"
#include "platform/media/wave_file.h"

#include <memory>
#include <string>

namespace media {

class WaveSource : public SampleSource {
public:
    // nullptr when the file is not a plain PCM WAVE file or cannot be read.
    static std::unique_ptr<WaveSource> open(const std::string& hostPath);
    ~WaveSource() override;
    WaveSource(const WaveSource&) = delete;
    WaveSource& operator=(const WaveSource&) = delete;

    int rate() const override { return layout_.rate; }
    int channels() const override { return layout_.channels; }
    std::int64_t lengthMs() const override { return layout_.lengthMs(); }
    bool seek(std::int64_t ms) override;
    std::int64_t read(float* into, std::int64_t frames) override;
    bool cutShort() const override;

private:
    WaveSource(WaveLayout layout, int fd, std::int64_t bytes)
        : layout_(layout), fd_(fd), bytesAtOpen_(bytes) {}
    const WaveLayout layout_;
    const int fd_;
    const std::int64_t bytesAtOpen_;
    std::int64_t at_ = 0; // the next frame
};

// Turns `count` samples of `kind` into floats from -1 to 1.
void samplesToFloat(const char* bytes, std::size_t count, SampleKind kind, float* into);

} // namespace media
