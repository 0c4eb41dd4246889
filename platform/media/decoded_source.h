#pragma once
// A file's sound decoded by FFmpeg's libraries: WAV of every kind, WMA, the sound of films and
// whatever else a song file holds, as interleaved floats at the file's own rate and channels.
#include "platform/media/mci_error.h"
#include "platform/media/pending_sound.h"
#include "platform/media/sample_source.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace media {

class DecodedSource : public SampleSource {
public:
    // The file's first sound stream; CannotLoad when it has none or cannot be read.
    static std::variant<std::unique_ptr<DecodedSource>, MciError> open(const std::string& hostPath);
    ~DecodedSource() override;
    DecodedSource(const DecodedSource&) = delete;
    DecodedSource& operator=(const DecodedSource&) = delete;

    int rate() const override;
    int channels() const override;
    std::int64_t lengthMs() const override { return lengthMs_; }
    bool seek(std::int64_t ms) override;
    std::int64_t read(float* into, std::int64_t frames) override;
    bool cutShort() const override;

private:
    struct Codec;
    DecodedSource();
    // Decodes the next frame into the pending sound, in place of what was there; false at the
    // end of the data.
    bool decodeMore();
    // Converts `samples` of the frame in `in` (nullptr: what the converter still holds) onto the
    // end of the pending sound, less what a seek drops; false when it adds nothing.
    bool takeConverted(const std::uint8_t** in, int samples, std::int64_t stamp);
    std::unique_ptr<Codec> codec_;
    PendingSound unread_; // of the sound last decoded
    std::int64_t lengthMs_ = 0;
    std::string path_;
    std::int64_t bytesAtOpen_ = -1;
};

} // namespace media
