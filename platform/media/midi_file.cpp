#include "platform/media/midi_file.h"

#include <algorithm>
#include <cmath>

namespace media {
namespace {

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
        if (!data) r.at += 4;
        const std::uint32_t size = r.le32();
        if (data) return r.has(size) ? std::optional(bytes.substr(r.at, size)) : std::nullopt;
        r.at += size + (size & 1);
    }
    return std::nullopt;
}

} // namespace

std::optional<MidiTiming> MidiTiming::read(const std::string& bytes) {
    auto smf = unwrapRiff(bytes);
    if (!smf) return std::nullopt;
    MidiTiming t;
    t.smf_ = std::move(*smf);
    Bytes r{t.smf_};
    if (!r.tag("MThd") || r.be(4) < 6) return std::nullopt;
    r.be(2); // format
    const std::uint32_t tracks = r.be(2);
    const std::uint32_t division = r.be(2);
    if (!r.ok || tracks == 0 || division == 0) return std::nullopt;
    if (division & 0x8000) {
        const int fps = 256 - static_cast<int>(division >> 8);
        t.ticksPerSecond_ = fps * static_cast<double>(division & 0xFF);
    } else {
        t.ticksPerQuarter_ = division;
    }
    r.at = 8 + 6;
    std::vector<Tempo> tempos;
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
                --r.at;
                first = status;
            } else if (first < 0xF0) {
                status = first;
            }
            if (first == 0xFF) {
                const std::uint32_t type = r.u8();
                const std::uint32_t length = r.varLen();
                if (type == 0x51 && length == 3) {
                    tempos.push_back({tick, r.be(3)});
                    continue;
                }
                r.at += length;
                if (type == 0x2F) break;
            } else if (first == 0xF0 || first == 0xF7) {
                r.at += r.varLen();
            } else {
                const std::uint32_t kind = first & 0xF0;
                r.at += (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
            }
            if (r.at > end) return std::nullopt;
        }
        if (!r.ok) return std::nullopt;
        t.endTick_ = std::max(t.endTick_, tick);
        r.at = end;
    }
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const Tempo& a, const Tempo& b) { return a.tick < b.tick; });
    if (tempos.empty() || tempos.front().tick != 0)
        tempos.insert(tempos.begin(), {0, 500000}); // 120 beats a minute until told otherwise
    t.tempos_ = std::move(tempos);
    return t;
}

std::int64_t MidiTiming::msAt(std::int64_t tick) const {
    if (ticksPerSecond_ > 0) return std::llround(tick * 1000.0 / ticksPerSecond_);
    double us = 0;
    for (size_t i = 0; i < tempos_.size(); ++i) {
        const std::int64_t from = tempos_[i].tick;
        if (from >= tick) break;
        const std::int64_t to = i + 1 < tempos_.size() ? std::min(tempos_[i + 1].tick, tick) : tick;
        us += (to - from) * static_cast<double>(tempos_[i].usPerQuarter) / ticksPerQuarter_;
    }
    return std::llround(us / 1000.0);
}

std::int64_t MidiTiming::tickAt(std::int64_t ms) const {
    if (ticksPerSecond_ > 0) return std::llround(ms * ticksPerSecond_ / 1000.0);
    double us = ms * 1000.0;
    for (size_t i = 0; i < tempos_.size(); ++i) {
        const double perTick = tempos_[i].usPerQuarter / ticksPerQuarter_;
        const bool last = i + 1 == tempos_.size();
        const double span = last ? 0 : (tempos_[i + 1].tick - tempos_[i].tick) * perTick;
        if (last || us < span) return tempos_[i].tick + std::llround(us / perTick);
        us -= span;
    }
    return 0;
}

} // namespace media
