#pragma once
// Standard MIDI files (and the RIFF form that wraps one): the tempo map, for a song's length
// and positions in milliseconds.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace media {

class MidiTiming {
public:
    // Reads a file's bytes; nullopt when they are not a MIDI file or are cut short.
    static std::optional<MidiTiming> read(const std::string& bytes);

    std::int64_t lengthMs() const { return msAt(endTick_); }
    std::int64_t msAt(std::int64_t tick) const;
    std::int64_t tickAt(std::int64_t ms) const;
    std::int64_t endTick() const { return endTick_; }
    // The plain MIDI file inside (the bytes themselves unless they were wrapped).
    const std::string& smf() const { return smf_; }

private:
    struct Tempo {
        std::int64_t tick;
        std::int64_t usPerQuarter;
    };
    std::vector<Tempo> tempos_; // sorted by tick, the first at tick 0
    double ticksPerQuarter_ = 480;
    double ticksPerSecond_ = 0; // SMPTE division: a fixed rate, tempo ignored
    std::int64_t endTick_ = 0;
    std::string smf_;
};

} // namespace media
