#pragma once
// What a song's samples come from: a decoded file, the synthesizer, a disc. The sound device
// reads them from its feeding thread only.
#include <cstdint>
#include <vector>

namespace media {

class SampleSource {
public:
    virtual ~SampleSource() = default;
    virtual int rate() const = 0;     // frames a second
    virtual int channels() const = 0; // samples a frame
    virtual std::int64_t lengthMs() const = 0;
    // Goes to the frame at `ms`; false when the source cannot.
    virtual bool seek(std::int64_t ms) = 0;
    // Up to `frames` frames of interleaved float samples; 0 at the end of the data (or where
    // the data breaks off).
    virtual std::int64_t read(float* into, std::int64_t frames) = 0;
    // The lengths of its tracks, back to back from 0 (a disc's); one track for a file.
    virtual std::vector<std::int64_t> trackLengthsMs() const { return {lengthMs()}; }
    // Asked once read gives 0: whether the data ended because the file was cut short while it
    // was read (it is shorter now than when it was opened).
    virtual bool cutShort() const { return false; }
};

} // namespace media
