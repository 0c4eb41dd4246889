/*
 * Turns the bytes of a MIDI file into a tempo map and a re-timed copy of the song.
 * MidiTiming::read unwraps a RIFF container, then walks each track once with the Bytes cursor,
 * gathering the tempo changes of all tracks in one list and the playable events track by track. It
 * sorts the tempos and gives each its start time, which msAt and tickAt search to convert between
 * ticks and milliseconds. layOutPlayable converts through msAt, so it runs only once the tempo
 * list is in place.
 */
#include "platform/media/midi_file.h"

#include <algorithm>
#include <cmath>

namespace media {
namespace {

// A read past the end gives 0 and clears `ok`, so a caller can read several fields and check once
// afterwards. The string is held by reference and must outlive the cursor.
struct Bytes {
    const std::string& b;
    size_t at = 0;
    bool ok = true;
    bool has(size_t n) const { return at + n <= b.size(); }
    std::uint32_t u8() {
        if (!has(1)) {
            ok = false;
            return 0;
        }
        return static_cast<unsigned char>(b[at++]);
    }
    std::uint32_t be(int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | u8();
        return v;
    }
    std::uint32_t le32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= u8() << (8 * i);
        return v;
    }
    // Each byte gives seven bits and its high bit says another follows: 81 48 is (1 << 7) + 72 =
    // 200. A fourth byte that still asks for more clears `ok`.
    std::uint32_t varLen() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t c = u8();
            v = (v << 7) | (c & 0x7F);
            if (!(c & 0x80)) return v;
        }
        ok = false;
        return v;
    }
    // Moves on only when the tag matches, so a caller can try another tag at the same place.
    bool tag(const char* t) {
        if (!has(4) || b.compare(at, 4, t) != 0) return false;
        at += 4;
        return true;
    }
};

// The MIDI data inside a RIFF "RMID" file.
std::optional<std::string> unwrapRiff(const std::string& bytes) {
    Bytes r{bytes};
    if (!r.tag("RIFF")) return bytes;
    r.le32();
    if (!r.tag("RMID")) return std::nullopt;
    while (r.ok && r.has(8)) {
        const bool data = r.tag("data");
        // The tag that did not match was left unread, so its four bytes are stepped over to reach
        // the size.
        if (!data) r.at += 4;
        const std::uint32_t size = r.le32();
        if (data) return r.has(size) ? std::optional(bytes.substr(r.at, size)) : std::nullopt;
        // RIFF chunks are padded to an even length: one of 5 bytes takes up 6.
        r.at += size + (size & 1);
    }
    return std::nullopt;
}

std::string bigEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

void putBigEndian(std::string& into, std::uint32_t value, int bytes) { into += bigEndian(value, bytes); }

// Works from the lowest seven bits up, putting each higher group in front: 200 becomes 48, then 81
// 48. Zero still gives one byte.
std::string encodeVarLen(std::uint32_t value) {
    std::string out(1, static_cast<char>(value & 0x7F));
    while (value >>= 7) out.insert(out.begin(), static_cast<char>(0x80 | (value & 0x7F)));
    return out;
}

} // namespace

std::optional<MidiTiming> MidiTiming::read(const std::string& bytes) {
    auto smf = unwrapRiff(bytes);
    if (!smf) return std::nullopt;
    MidiTiming t;
    // The bytes move into `t` before the cursor is made, because the cursor refers to the string
    // it reads.
    t.smf_ = std::move(*smf);
    Bytes r{t.smf_};
    if (!r.tag("MThd") || r.be(4) < 6) return std::nullopt;
    r.be(2); // format
    const std::uint32_t tracks = r.be(2);
    const std::uint32_t division = r.be(2);
    if (!r.ok || tracks == 0 || division == 0) return std::nullopt;
    if (division & 0x8000) {
        // The high byte is the frame rate as a negative number: for E7 28 that is 256 - 231 = 25
        // frames of 40 ticks, 1000 ticks a second.
        const int fps = 256 - static_cast<int>(division >> 8);
        t.ticksPerSecond_ = fps * static_cast<double>(division & 0xFF);
        if (t.ticksPerSecond_ <= 0) return std::nullopt;
    } else {
        t.ticksPerQuarter_ = division;
    }
    r.at = 8 + 6;
    std::vector<Tempo> tempos;
    std::vector<std::vector<Event>> kept(tracks);
    std::vector<std::int64_t> ends(tracks, 0);
    for (std::uint32_t n = 0; n < tracks; ++n) {
        while (r.ok && r.has(8) && !r.tag("MTrk")) { // skip chunks of other kinds
            r.at += 4;
            r.at += r.be(4);
        }
        if (!r.has(4)) return std::nullopt;
        const std::uint32_t size = r.be(4);
        if (!r.has(size)) return std::nullopt;
        const size_t end = r.at + size;
        std::int64_t tick = 0;
        std::uint32_t status = 0;
        while (r.ok && r.at < end) {
            tick += r.varLen();
            std::uint32_t first = r.u8();
            if (first < 0x80) { // running status: the byte is data
                if (status == 0) return std::nullopt;
                // The byte goes back to be read as data: after 90 3C 40, an event of just 3E 40 is
                // taken as 90 3E 40.
                --r.at;
                first = status;
            } else if (first < 0xF0) {
                status = first;
            }
            // The status byte is already behind the cursor and is added again when the event is
            // kept, so events under running status are stored complete.
            const size_t from = r.at;
            if (first == 0xFF) {
                const std::uint32_t type = r.u8();
                const std::uint32_t length = r.varLen();
                if (type == 0x51 && length == 3) {
                    // A tempo of nothing would stand time still: the shortest there is instead.
                    tempos.push_back({tick, std::max<std::int64_t>(1, r.be(3))});
                    continue;
                }
                r.at += length;
                // Anything after the end-of-track event is ignored, as the cursor is set to the
                // chunk's end below.
                if (type == 0x2F) break;
            } else if (first == 0xF0) {
                const std::uint32_t length = r.varLen();
                const size_t data = r.at;
                r.at += length;
                // An event that runs past its track is not copied; the check after the branches
                // then refuses the file.
                if (r.at <= end)
                    kept[n].push_back(
                        {tick, std::string(1, '\xF0') + encodeVarLen(length) + t.smf_.substr(data, length)});
            } else if (first == 0xF7) {
                r.at += r.varLen(); // escaped bytes: nothing a General MIDI song needs
            } else {
                const std::uint32_t kind = first & 0xF0;
                // Program change and channel pressure carry one data byte, the other channel
                // messages two.
                r.at += (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
                if (r.at <= end)
                    kept[n].push_back({tick, static_cast<char>(first) + t.smf_.substr(from, r.at - from)});
            }
            if (r.at > end) return std::nullopt;
        }
        if (!r.ok) return std::nullopt;
        ends[n] = tick;
        t.endTick_ = std::max(t.endTick_, tick);
        r.at = end;
    }
    // The stable sort keeps changes at the same tick in reading order, so the last one read is the
    // one the lookups find.
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const Tempo& a, const Tempo& b) { return a.tick < b.tick; });
    if (tempos.empty() || tempos.front().tick != 0)
        tempos.insert(tempos.begin(), {0, 500000}); // 120 beats a minute until told otherwise
    // Start times add up from one change to the next: at 480 ticks a quarter, a change at tick 960
    // after the default tempo starts at 1,000,000 microseconds.
    for (size_t i = 1; i < tempos.size(); ++i)
        tempos[i].startUs =
            tempos[i - 1].startUs + (tempos[i].tick - tempos[i - 1].tick) * t.usPerTick(tempos[i - 1]);
    t.tempos_ = std::move(tempos);
    t.playable_ = t.layOutPlayable(kept, ends);
    return t;
}

std::string MidiTiming::layOutPlayable(const std::vector<std::vector<Event>>& tracks,
                                       const std::vector<std::int64_t>& ends) const {
    std::string file = "MThd";
    putBigEndian(file, 6, 4);
    putBigEndian(file, 1, 2); // tracks played together
    putBigEndian(file, static_cast<std::uint32_t>(tracks.size()), 2);
    putBigEndian(file, kPlayableTicksPerQuarter, 2);
    for (size_t n = 0; n < tracks.size(); ++n) {
        std::string track;
        if (n == 0)
            track += encodeVarLen(0) + std::string("\xFF\x51\x03", 3) + bigEndian(kPlayableUsPerQuarter, 3);
        std::int64_t at = 0;
        for (const Event& e : tracks[n]) {
            // Each event is rounded from its absolute time, so rounding errors do not pile up:
            // events at 1.4 and 2.8 ms land on 1 and 3. The maximum keeps the difference from
            // going negative.
            const std::int64_t ms = std::max(at, msAt(e.tick));
            track += encodeVarLen(static_cast<std::uint32_t>(ms - at)) + e.bytes;
            at = ms;
        }
        const std::int64_t end = std::max(at, msAt(ends[n]));
        // The length is given because the text ends in a NUL byte, which would otherwise be
        // dropped.
        track += encodeVarLen(static_cast<std::uint32_t>(end - at)) + std::string("\xFF\x2F\x00", 3);
        file += "MTrk";
        putBigEndian(file, static_cast<std::uint32_t>(track.size()), 4);
        file += track;
    }
    return file;
}

std::int64_t MidiTiming::msAt(std::int64_t tick) const {
    if (ticksPerSecond_ > 0) return std::llround(tick * 1000.0 / ticksPerSecond_);
    // The last tempo change at or before the tick, and the time from it.
    auto after = std::upper_bound(tempos_.begin(), tempos_.end(), tick,
                                  [](std::int64_t t, const Tempo& tempo) { return t < tempo.tick; });
    // With the first tempo at tick 0, only a negative tick ends here.
    if (after == tempos_.begin()) return 0;
    const Tempo& from = *(after - 1);
    return std::llround((from.startUs + (tick - from.tick) * usPerTick(from)) / 1000.0);
}

// The inverse of msAt, to the nearest tick. It can search by start time because that order matches
// the order by tick.
std::int64_t MidiTiming::tickAt(std::int64_t ms) const {
    if (ticksPerSecond_ > 0) return std::llround(ms * ticksPerSecond_ / 1000.0);
    const double us = ms * 1000.0;
    auto after = std::upper_bound(tempos_.begin(), tempos_.end(), us,
                                  [](double u, const Tempo& tempo) { return u < tempo.startUs; });
    if (after == tempos_.begin()) return 0;
    const Tempo& from = *(after - 1);
    return from.tick + std::llround((us - from.startUs) / usPerTick(from));
}

// Kept as a fraction, since 500000 / 480 is about 1041.67 and whole microseconds would drift. The
// divisor is not zero, as read refuses a zero division.
double MidiTiming::usPerTick(const Tempo& tempo) const {
    return static_cast<double>(tempo.usPerQuarter) / ticksPerQuarter_;
}

} // namespace media
