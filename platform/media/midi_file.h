#pragma once
// Standard MIDI files (and the RIFF form that wraps one): the tempo map, for a song's length
// and positions in milliseconds, and the song laid out anew for the synthesizer's player.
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
    // The same song as a plain MIDI file whose tick is one millisecond at one fixed tempo, each
    // event at its true time: the synthesizer's player keeps time well only at a steady tempo,
    // and refuses time codes and escaped bytes, which it would then wait on for ever. Tempo and
    // other meta events and escaped bytes are left out; the tracks end where theirs did.
    const std::string& playable() const { return playable_; }

    // The laid-out file's tick: a millisecond (500 ticks a quarter at 120 beats a minute).
    static constexpr std::uint32_t kPlayableTicksPerQuarter = 500;
    static constexpr std::uint32_t kPlayableUsPerQuarter = 500000;

private:
    struct Event {
        std::int64_t tick;
        std::string bytes; // status byte and data as the laid-out file holds them
    };
    std::string layOutPlayable(const std::vector<std::vector<Event>>& tracks,
                               const std::vector<std::int64_t>& ends) const;
    struct Tempo {
        std::int64_t tick;
        std::int64_t usPerQuarter;
        double startUs = 0; // the time the change comes at
    };
    double usPerTick(const Tempo& tempo) const;
    std::vector<Tempo> tempos_; // sorted by tick, the first at tick 0
    double ticksPerQuarter_ = 480;
    double ticksPerSecond_ = 0; // SMPTE division: a fixed rate, tempo ignored
    std::int64_t endTick_ = 0;
    std::string smf_;
    std::string playable_;
};

} // namespace media
