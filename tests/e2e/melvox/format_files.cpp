/*
 * Builds and takes apart sound files as strings of raw bytes: ID3 tags, WAV chunks and their
 * format bodies, an MP3's frame count, random damage and whole MIDI songs. The integer writers
 * near the top lay down the size fields, and the readers below use the same byte orders. wavChunks
 * gives a list that can be changed and handed to wavFile, which works out the sizes again. Random
 * bytes and lengths come from the caller's generator, so the order of calls decides what each file
 * holds.
 */
#include "format_files.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace format_table {

std::string readBytes(const std::string& path) {
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

namespace {

void putBigEndian(std::string& s, std::uint32_t v, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
}
void putLittleEndian(std::string& s, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
// Reads without a range check, so at + bytes must not pass the end of s. The cast to unsigned char
// keeps a byte above 0x7F from spreading its sign over the higher bits.
std::uint32_t littleEndian(const std::string& s, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

std::string id3Frame(const std::string& id, const std::string& body) {
    std::string frame = id;
    putBigEndian(frame, static_cast<std::uint32_t>(body.size()), 4);
    // The size written before the two flag bytes is a plain 32-bit one and counts the body alone,
    // not the ten header bytes.
    return frame + std::string(2, '\0') + body;
}

} // namespace

std::string id3v2Tag(const std::string& title, std::size_t pictureBytes, std::mt19937& random) {
    // These four bytes count towards pictureBytes, and they stay even when it is less than four.
    std::string picture = "\xFF\xD8\xFF\xE0";
    picture.reserve(pictureBytes);
    while (picture.size() < pictureBytes) picture += static_cast<char>(random());
    // Each body opens with a zero byte for Latin-1 text. The picture's goes on with its MIME type
    // up to a zero, type 3 (front cover) and an empty description, which is just its closing zero.
    std::string frames = id3Frame("TIT2", std::string(1, '\0') + title) +
                         id3Frame("APIC", std::string(1, '\0') + "image/jpeg" + std::string(1, '\0') +
                                              '\x03' + std::string(1, '\0') + picture);
    std::string tag = "ID3\x03";
    tag += std::string(2, '\0'); // revision, no flags
    const auto size = static_cast<std::uint32_t>(frames.size());
    // The tag's size has seven bits to a byte with the top bit clear: 1000 bytes of frames give 00
    // 00 07 68, as 7 * 128 + 104. xingCountAt undoes this to step over the tag.
    for (int shift = 21; shift >= 0; shift -= 7) tag += static_cast<char>((size >> shift) & 0x7F);
    return tag + frames;
}

std::string id3v1Tag(const std::string& title) {
    std::string tag = "TAG" + title.substr(0, 30);
    // Zeros fill the rest of the title and the fields after it, so that the genre lands on the
    // 128th byte.
    tag.resize(127, '\0');
    return tag + '\xFF'; // no genre
}

std::vector<Chunk> wavChunks(const std::string& file) {
    std::vector<Chunk> chunks;
    // The first chunk follows the 12 bytes of RIFF, size and WAVE, which are not checked; fewer
    // than 8 bytes left over end the walk.
    for (std::size_t at = 12; at + 8 <= file.size();) {
        const std::size_t size = littleEndian(file, at + 4, 4);
        // substr stops at the end of the file, so a chunk that claims more than is there keeps
        // what there is, and the step below then ends the loop.
        chunks.push_back({file.substr(at, 4), file.substr(at + 8, size)});
        // Chunks start at even offsets: a size of 5 moves on by 14, the header's 8, the 5 and one
        // pad byte.
        at += 8 + size + (size & 1);
    }
    return chunks;
}

std::string wavFile(const std::vector<Chunk>& chunks, std::int64_t dataClaim) {
    std::string body = "WAVE";
    for (const Chunk& chunk : chunks) {
        body += chunk.id;
        const bool claimed = chunk.id == "data" && dataClaim >= 0;
        putLittleEndian(body,
                        static_cast<std::uint32_t>(claimed ? dataClaim : std::int64_t(chunk.body.size())), 4);
        body += chunk.body;
        // The pad goes by the bytes really written, not by the claimed size.
        if (chunk.body.size() & 1) body += '\0';
    }
    std::int64_t riffSize = static_cast<std::int64_t>(body.size());
    // The RIFF size moves by as much as the claim differs from the data: 1000 bytes claimed as
    // 5000 add 4000.
    for (const Chunk& chunk : chunks)
        if (chunk.id == "data" && dataClaim >= 0) riffSize += dataClaim - std::int64_t(chunk.body.size());
    std::string file = "RIFF";
    putLittleEndian(file, static_cast<std::uint32_t>(riffSize), 4);
    return file + body;
}

std::string pcmFormat(std::uint32_t channels, std::uint32_t rate, std::uint32_t bits) {
    const std::uint32_t block = channels * bits / 8;
    std::string fmt;
    putLittleEndian(fmt, 1, 2);
    putLittleEndian(fmt, channels, 2);
    putLittleEndian(fmt, rate, 4);
    putLittleEndian(fmt, rate * block, 4);
    putLittleEndian(fmt, block, 2);
    putLittleEndian(fmt, bits, 2);
    return fmt;
}

std::string plainFormat(const std::string& fmt) {
    // The sub-format's first two bytes are at 24 and 25, hence at least 26 bytes; anything shorter
    // or not extensible comes back as it was.
    if (fmt.size() < 26 || littleEndian(fmt, 0, 2) != 0xFFFE) return fmt;
    return fmt.substr(24, 2) + fmt.substr(2, 14);
}

std::string extensibleFormat(const std::string& fmt) {
    const std::uint32_t tag = littleEndian(fmt, 0, 2), channels = littleEndian(fmt, 2, 2),
                        bits = littleEndian(fmt, 14, 2);
    std::string out;
    putLittleEndian(out, 0xFFFE, 2);
    out += fmt.substr(2, 14); // channels, rate, byte rate, block size, bits
    // The extension's size: 2 bytes of valid bits, 4 of channel mask and 16 of GUID.
    putLittleEndian(out, 22, 2);
    putLittleEndian(out, bits, 2);                      // valid bits
    putLittleEndian(out, channels == 1 ? 0x4 : 0x3, 4); // centre, or left and right
    putLittleEndian(out, tag, 4);                       // the sub-format's GUID: the tag first,
    out += std::string("\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 12); // then the rest
    return out;
}

namespace {

// Where the Xing or Info header's frame count is in the first frame; npos when it has none.
std::size_t xingCountAt(const std::string& mp3) {
    std::size_t start = 0;
    if (mp3.compare(0, 3, "ID3") == 0 && mp3.size() > 10) {
        std::size_t size = 0;
        for (int i = 6; i < 10; ++i) size = (size << 7) | (static_cast<unsigned char>(mp3[i]) & 0x7F);
        start = 10 + size;
    }
    // The search is held to 200 bytes from the first frame, so that the same letters further on in
    // the sound are not taken for the header.
    const std::size_t window = std::min(mp3.size(), start + 200);
    for (const char* word : {"Xing", "Info"}) {
        const std::size_t at = mp3.find(word, start);
        // After the word come four flag bytes, whose lowest bit says that a count follows; it
        // fills the four bytes from at + 8.
        if (at != std::string::npos && at + 12 <= window && (mp3[at + 7] & 1)) return at + 8;
    }
    return std::string::npos;
}

} // namespace

std::int64_t xingFrames(const std::string& mp3) {
    const std::size_t at = xingCountAt(mp3);
    if (at == std::string::npos) return -1;
    std::int64_t frames = 0;
    for (int i = 0; i < 4; ++i) frames = (frames << 8) | static_cast<unsigned char>(mp3[at + i]);
    return frames;
}

std::string withXingFrames(std::string mp3, std::uint32_t frames) {
    const std::size_t at = xingCountAt(mp3);
    if (at == std::string::npos) return mp3;
    std::string count;
    putBigEndian(count, frames, 4);
    mp3.replace(at, 4, count);
    return mp3;
}

std::string damaged(std::string bytes, int count, std::size_t length, std::mt19937& random) {
    // Both are starting places: for 1000 bytes and a length of 50 they run from 100 to 850, so the
    // last stretch ends by 900. Stretches may overlap.
    const std::size_t from = bytes.size() / 10, to = bytes.size() - bytes.size() / 10 - length;
    if (to <= from) return bytes;
    std::uniform_int_distribution<std::size_t> place(from, to);
    for (int i = 0; i < count; ++i) {
        const std::size_t at = place(random);
        for (std::size_t j = at; j < at + length; ++j) bytes[j] = static_cast<char>(random());
    }
    return bytes;
}

double noteFrequency(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

namespace {

// Seven bits to a byte, highest first, the top bit set on all but the last: 480 gives 83 60, and 0
// a single zero byte.
void putVariable(std::string& s, std::uint32_t v) {
    std::string bytes(1, static_cast<char>(v & 0x7F));
    while (v >>= 7) bytes.insert(bytes.begin(), static_cast<char>(0x80 | (v & 0x7F)));
    s += bytes;
}

std::string tempoEvent(std::uint32_t usPerQuarter) {
    std::string e = "\xFF\x51\x03";
    putBigEndian(e, usPerQuarter, 3);
    return e;
}

std::string track(const std::string& events) {
    std::string t = "MTrk";
    putBigEndian(t, static_cast<std::uint32_t>(events.size()), 4);
    return t + events;
}

} // namespace

MidiSong midiSong(int format, int note, int noteMs, std::mt19937& random) {
    constexpr std::uint32_t kDivision = 480; // ticks a quarter note
    // Two to four stretches of the note, each at a tempo of its own.
    const int stretches = std::uniform_int_distribution<int>(2, 4)(random);
    std::uniform_int_distribution<std::uint32_t> tempoOf(300000, 1200000);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> tempoTicks; // tempo, ticks at it
    double lengthUs = 0;
    for (int i = 0; i < stretches; ++i) {
        const std::uint32_t tempo = tempoOf(random);
        // The note's time is shared equally, so a slower tempo gets fewer ticks: 1000 ms at 500000
        // us a quarter is 960.
        const auto ticks =
            static_cast<std::uint32_t>(std::llround(noteMs * 1000.0 / stretches * kDivision / tempo));
        tempoTicks.push_back({tempo, ticks});
        // Summed from the rounded ticks, so that lengthMs is what the file really plays rather
        // than noteMs.
        lengthUs += double(ticks) * tempo / kDivision;
    }
    const std::string noteOn = {'\x90', static_cast<char>(note), '\x60'},
                      noteOff = {'\x80', static_cast<char>(note), '\x00'}, end("\xFF\x2F\x00", 3);
    const std::string ocarina = "\xC0\x4F"; // program 80: an ocarina, close to a pure tone
    std::string tempos, notes;
    std::uint32_t total = 0;
    for (std::size_t i = 0; i < tempoTicks.size(); ++i) {
        // An event's delta time counts from the event before it, so each tempo waits out the
        // stretch before its own; the last stretch is left for the end of the track or the
        // note-off.
        putVariable(tempos, i == 0 ? 0 : tempoTicks[i - 1].second);
        tempos += tempoEvent(tempoTicks[i].first);
        total += tempoTicks[i].second;
    }
    std::string file = "MThd";
    putBigEndian(file, 6, 4);
    putBigEndian(file, static_cast<std::uint32_t>(format), 2);
    if (format == 0) {
        // One track: the tempo changes among the note's events, in time order.
        std::string events;
        putVariable(events, 0);
        events += ocarina;
        putVariable(events, 0);
        events += noteOn;
        for (std::size_t i = 0; i < tempoTicks.size(); ++i) {
            putVariable(events, i == 0 ? 0 : tempoTicks[i - 1].second);
            events += tempoEvent(tempoTicks[i].first);
        }
        putVariable(events, tempoTicks.back().second);
        events += noteOff;
        putVariable(events, 0);
        events += end;
        putBigEndian(file, 1, 2);
        putBigEndian(file, kDivision, 2);
        file += track(events);
    } else {
        putVariable(tempos, tempoTicks.back().second);
        tempos += end;
        putVariable(notes, 0);
        notes += ocarina;
        putVariable(notes, 0);
        notes += noteOn;
        // The note track has no tempo events in between, so one delta spans all the stretches.
        putVariable(notes, total);
        notes += noteOff;
        putVariable(notes, 0);
        notes += end;
        putBigEndian(file, 2, 2);
        putBigEndian(file, kDivision, 2);
        file += track(tempos) + track(notes);
    }
    return {file, static_cast<int>(std::llround(lengthUs / 1000))};
}

} // namespace format_table
