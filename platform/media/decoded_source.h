#pragma once
// A file's sound decoded by FFmpeg's libraries: WAV of every kind, MP3, WMA and the sound of
// films, as interleaved floats at the file's own rate and channels.
#include "platform/media/mci_error.h"
#include "platform/media/sample_source.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace media {

class DecodedSource : public SampleSource {
public:
    // The file's first sound stream; CannotLoad when it has none or cannot be read.
    // `lengthMs` stands for the length the file's header gives (an MP3's counted length).
    static std::variant<std::unique_ptr<DecodedSource>, MciError> open(const std::string& hostPath,
                                                                       std::optional<std::int64_t> lengthMs);
    ~DecodedSource() override;
    DecodedSource(const DecodedSource&) = delete;
    DecodedSource& operator=(const DecodedSource&) = delete;

    int rate() const override;
    int channels() const override;
    std::int64_t lengthMs() const override { return lengthMs_; }
    bool seek(std::int64_t ms) override;
    std::int64_t read(float* into, std::int64_t frames) override;

private:
    struct Codec;
    DecodedSource();
    // Decodes the next frame into pending_; false at the end of the data.
    bool decodeMore();
    std::unique_ptr<Codec> codec_;
    std::int64_t lengthMs_ = 0;
};

} // namespace media
