#pragma once
// An MPEG audio file (MP3) decoded by libmpg123, which the sound server's client library loads
// already: an MP3 named on the command line starts sounding without the weight of the general
// decoders. Every MP3 is played this way, so one decoder times and seeks them all.
#include "platform/media/pending_sound.h"
#include "platform/media/sample_source.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace media {

class Mp3Source : public SampleSource {
public:
    // nullptr when the file holds no MPEG audio frame or cannot be read.
    static std::unique_ptr<Mp3Source> open(const std::string& hostPath);
    ~Mp3Source() override;
    Mp3Source(const Mp3Source&) = delete;
    Mp3Source& operator=(const Mp3Source&) = delete;

    int rate() const override { return rate_; }
    int channels() const override { return channels_; }
    std::int64_t lengthMs() const override { return lengthMs_; }
    bool seek(std::int64_t ms) override;
    std::int64_t read(float* into, std::int64_t frames) override;
    bool cutShort() const override;

private:
    struct Decoder;
    explicit Mp3Source(std::unique_ptr<Decoder> decoder);
    // Decodes frames until one is heard (into the pending sound); false at the end of the data.
    bool decodeMore();
    // Whether the decoder still gives the song's format.
    bool formatHolds() const;
    // Takes the frame just decoded as the next sound, or holds it while a change of its kind is
    // unconfirmed.
    // `followsOn`: the frame starts where the one decoded before it ended.
    void takeFrame(const unsigned char* audio, std::size_t bytes, bool followsOn);
    struct FrameKind {
        int version = 0;
        int layer = 0;
        long rate = 0;
        bool operator==(const FrameKind&) const = default;
    };
    static constexpr int kFramesConfirmingAChange = 3;
    FrameKind lastKind_;
    // Frames in a run of another kind than the last heard, not heard yet.
    FrameKind heldKind_;
    int heldFrames_ = 0;
    // Where the frame after the last decoded starts; -1 when none was decoded since the start or a
    // seek.
    std::int64_t nextFrameAt_ = -1;
    std::vector<unsigned char> held_;
    std::vector<unsigned char> heard_; // a confirmed run, being read
    // The decoded frame's sound not yet read.
    PendingSound pending_;
    std::unique_ptr<Decoder> decoder_;
    int rate_ = 0;
    int channels_ = 0;
    std::int64_t lengthMs_ = 0;
    std::string path_;
    std::int64_t bytesAtOpen_ = -1;
    bool ended_ = false;
};

// Whether the host file is named as an MP3.
bool isMp3Name(const std::string& hostPath);

} // namespace media
