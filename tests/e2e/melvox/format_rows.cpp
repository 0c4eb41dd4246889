/*
 * Builds a table of test sound files from one seed: each row holds a name, an extension, an
 * expected frequency and a function that writes the file to a given path. drawRows runs the add
 * functions in turn; each takes a generator seeded by the row's index, draws the row's properties
 * at once and stores them by value in the row's function. Files are written only when that
 * function is called, mostly by running the ffmpeg command on a generated tone and then editing
 * the bytes. Rows judged against separate parts leave those parts beside the file, under names
 * that partPath makes and partPaths lists again. A row's index feeds both its seed and its tone,
 * so the order in which rows are added is part of the result.
 */
#include "format_rows.h"

#include "format_files.h"
#include "tests/platform/media/media_fixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <utility>

namespace format_table {

namespace {

// A pure tone as a source of the ffmpeg command, the same in every channel. Its level swells and
// ebbs slowly, so that each stretch of it is found in the file by its level as well.
struct Tone {
    double hz = 440, amplitude = 0.5, seconds = 2;
    int rate = 44100, channels = 2;
    double rightHz = 0; // the second channel's tone at two thirds of the level, when not the same
    std::string source() const {
        char wave[96], right[96];
        // The factor in brackets runs from 0.5 to 1.0, so amplitude is the peak, reached at t = 0
        // and again about every 1.43 s (1/0.7). With the values drawn here the text is about 55
        // characters, well inside the 96 that snprintf would cut it to.
        std::snprintf(wave, sizeof wave, "%.4f*(0.75+0.25*cos(2*PI*0.7*t))*sin(2*PI*%.3f*t)", amplitude, hz);
        std::snprintf(right, sizeof right, "%.4f*(0.75+0.25*cos(2*PI*0.7*t))*sin(2*PI*%.3f*t)",
                      amplitude * 2 / 3, rightHz);
        std::string channelWaves = wave;
        // aevalsrc takes one expression per channel, parted by "|". The first channel has wave;
        // the later ones have right only when rightHz is above 0, so a mono tone ignores rightHz.
        for (int c = 1; c < channels; ++c) channelWaves += std::string("|") + (rightHz > 0 ? right : wave);
        return "aevalsrc=" + channelWaves + ":s=" + std::to_string(rate) + ":d=" + std::to_string(seconds);
    }
};

using Args = std::vector<std::string>;

// Takes the list by value because it puts the common options in front. They must precede the
// inputs, and -nostdin keeps ffmpeg from waiting on or swallowing the test's own console input.
bool ffmpeg(Args args) {
    args.insert(args.begin(), {"-v", "error", "-nostdin"});
    return media_test::runTool("ffmpeg", args);
}

// The tone through an encoder into `path`; `encode` names the codec and its settings.
bool encodeTone(const Tone& tone, const Args& encode, const std::string& path) {
    // ffmpeg applies options to the next file named, so the codec settings must stand after the
    // input and before path. When encode has no -f, ffmpeg picks the container by the suffix of
    // path; a path ending in ".part0" therefore needs an -f in encode.
    Args args = {"-f", "lavfi", "-i", tone.source()};
    args.insert(args.end(), encode.begin(), encode.end());
    // -y overwrites without asking, which matters where one row encodes twice to the same path.
    // The bitexact flag keeps build-dependent text, such as the muxer's version, out of the file.
    args.insert(args.end(), {"-fflags", "+bitexact", "-y", path});
    return ffmpeg(args);
}

// A film: a small grey picture and the tone through `encode` (its sound and picture codecs).
bool encodeFilm(const Tone& tone, const Args& encode, const std::string& path) {
    // Two inputs, picture first and tone second, both lasting tone.seconds; -shortest ends the
    // film with whichever stream ends first. As in encodeTone, the container comes from an -f in
    // encode or else from the suffix of path.
    Args args = {
        "-f",       "lavfi", "-i", "color=c=gray:size=64x48:rate=25:duration=" + std::to_string(tone.seconds),
        "-f",       "lavfi", "-i", tone.source(),
        "-shortest"};
    args.insert(args.end(), encode.begin(), encode.end());
    args.insert(args.end(), {"-y", path});
    return ffmpeg(args);
}

// Needs at least one choice: with an empty list size() - 1 would wrap round to a huge index. The
// standard fixes the numbers mt19937 gives but not how the distributions use them, so one seed may
// draw another table under another standard library.
template <typename T>
T pick(std::mt19937& random, const std::vector<T>& choices) {
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
}
// Both ends are included. between(random, 0, 1) serves as a toss of a coin where the result is
// turned into a bool.
int between(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}
// The low end is included, the high end is not.
double betweenReal(std::mt19937& random, double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
}

std::string channelsName(int channels) { return channels == 1 ? "mono" : "stereo"; }

// ---- MPEG audio ----

enum class MpegVersion { V1, V2, V25 };
const char* nameOf(MpegVersion v) {
    return v == MpegVersion::V1 ? "MPEG-1" : v == MpegVersion::V2 ? "MPEG-2" : "MPEG-2.5";
}
std::vector<int> ratesOf(MpegVersion v) {
    // The encoder is never told a version; the sample rate alone settles it. Each list is half the
    // one before, as in 44100, 22050, 11025, so a rate put in the wrong list would make a file of
    // another version than its row's name says.
    return v == MpegVersion::V1   ? std::vector<int>{32000, 44100, 48000}
           : v == MpegVersion::V2 ? std::vector<int>{16000, 22050, 24000}
                                  : std::vector<int>{8000, 11025, 12000};
}

// A layer III encoding the seed draws within one MPEG version: rate, channels and their mode, the
// bit rate's mode, tags and the frame-count header.
struct Mp3Choice {
    // Holds the rate, channels and length that the source is made with. A change after the draw
    // takes effect in the file, since the source text is built only when encoding.
    Tone tone;
    Args encode;
    std::string name;     // without the tags
    int id3v2Picture = 0; // bytes of picture in an ID3v2 tag in front; 0 for none
    bool id3v1 = false;
};

// Advances the caller's generator, so draws made after this call depend on how many numbers were
// used here. That number varies: a mono file skips the joint stereo draw. It cannot disturb other
// rows, as each row has a generator of its own.
Mp3Choice drawMp3(std::mt19937& random, MpegVersion version, const Tone& base) {
    Mp3Choice c;
    c.tone = base;
    c.tone.rate = pick(random, ratesOf(version));
    c.tone.channels = between(random, 1, 2);
    const bool joint = c.tone.channels == 2 && between(random, 0, 1);
    // The encoder's own tags are switched off so that the file has just the tags addTags puts
    // there. The explicit -f mp3 lets the same settings write to a part whose path does not end in
    // .mp3.
    c.encode = {"-c:a", "libmp3lame", "-f", "mp3", "-id3v2_version", "0", "-write_id3v1", "0"};
    c.name = std::string(nameOf(version)) + " layer III " + std::to_string(c.tone.rate) + " Hz " +
             (c.tone.channels == 1 ? "mono"
              : joint              ? "joint stereo"
                                   : "stereo");
    if (c.tone.channels == 2) c.encode.insert(c.encode.end(), {"-joint_stereo", joint ? "1" : "0"});
    // MPEG-1 has its own set of layer III bit rates; MPEG-2 and MPEG-2.5 share the lower one. A
    // value outside the version's set could not be written as asked, and the name would then be
    // wrong.
    const std::vector<int> rates = version == MpegVersion::V1
                                       ? std::vector<int>{32, 48, 64, 96, 128, 160, 192, 256, 320}
                                       : std::vector<int>{8, 16, 24, 32, 48, 64, 96, 128, 160};
    const int kbps = pick(random, rates);
    // One chance in three each for a constant rate, a quality from 0 (best) to 9, and an average
    // rate. kbps is drawn beforehand in any case, though the quality branch has no use for it.
    switch (between(random, 0, 2)) {
    case 0:
        c.encode.insert(c.encode.end(), {"-b:a", std::to_string(kbps) + "k"});
        c.name += " CBR " + std::to_string(kbps) + " kb/s";
        break;
    case 1: {
        const int quality = between(random, 0, 9);
        c.encode.insert(c.encode.end(), {"-q:a", std::to_string(quality)});
        c.name += " VBR quality " + std::to_string(quality);
        break;
    }
    default:
        c.encode.insert(c.encode.end(), {"-abr", "1", "-b:a", std::to_string(kbps) + "k"});
        c.name += " ABR " + std::to_string(kbps) + " kb/s";
    }
    const bool xing = between(random, 0, 1);
    c.encode.insert(c.encode.end(), {"-write_xing", xing ? "1" : "0"});
    c.name += xing ? ", Xing/LAME header" : ", no Xing header";
    // Four equal chances: 0 for no tag, 1 for ID3v1 alone, 2 for ID3v2 alone, 3 for both. Pictures
    // are whole thousands of bytes, 50000 to 1500000, so tagsOf can divide by 1000 without loss.
    switch (between(random, 0, 3)) {
    case 1: c.id3v1 = true; break;
    case 2: c.id3v2Picture = between(random, 50, 1500) * 1000; break;
    case 3:
        c.id3v1 = true;
        c.id3v2Picture = between(random, 50, 1500) * 1000;
        break;
    default: break;
    }
    return c;
}

std::string tagsOf(const Mp3Choice& c) {
    return (c.id3v2Picture ? ", ID3v2 with a " + std::to_string(c.id3v2Picture / 1000) + " kB picture" : "") +
           std::string(c.id3v1 ? ", ID3v1" : "");
}

// Adds the drawn tags around an encoded MPEG audio file.
bool addTags(const std::string& path, int id3v2Picture, bool id3v1, std::mt19937 random) {
    // random came in as a copy, so whatever the picture takes from it leaves the caller's
    // generator as it was, and writing the file again gives the same picture.
    std::string bytes = readBytes(path);
    // An encoded file has at least some bytes, so an empty one counts as a failure and not as
    // something to tag.
    if (bytes.empty()) return false;
    // The order of the tags is fixed by their kind: ID3v2 stands before the audio, while readers
    // look for ID3v1 in the last 128 bytes, so nothing may be added after it.
    if (id3v2Picture) bytes = id3v2Tag("A tone", static_cast<std::size_t>(id3v2Picture), random) + bytes;
    if (id3v1) bytes += id3v1Tag("A tone");
    writeBytes(path, bytes);
    return true;
}

bool makeMp3(const Mp3Choice& c, const std::string& path, const std::mt19937& random) {
    return encodeTone(c.tone, c.encode, path) && addTags(path, c.id3v2Picture, c.id3v1, random);
}

struct Mp2Choice {
    Tone tone;
    Args encode;
    std::string name;
};

// Like drawMp3 it advances the caller's generator and returns tone, settings and name together;
// tags are left to the caller. The callers ask for MPEG-1 and MPEG-2 only.
Mp2Choice drawMp2(std::mt19937& random, MpegVersion version, const Tone& base) {
    Mp2Choice c;
    c.tone = base;
    c.tone.rate = pick(random, ratesOf(version));
    c.tone.channels = between(random, 1, 2);
    // MPEG-1 layer II ties the bit rate to the channel count: 32 kb/s is for one channel, 256 and
    // 384 kb/s are for two. So the channels have to be drawn before the rate. MPEG-2 has no such
    // tie and needs one list.
    const std::vector<int> rates = version == MpegVersion::V1
                                       ? (c.tone.channels == 1 ? std::vector<int>{32, 64, 96, 128, 192}
                                                               : std::vector<int>{64, 128, 192, 256, 384})
                                       : std::vector<int>{32, 48, 64, 96, 128, 160};
    const int kbps = pick(random, rates);
    c.encode = {"-c:a", "mp2", "-b:a", std::to_string(kbps) + "k", "-f", "mp2"};
    c.name = std::string(nameOf(version)) + " layer II " + std::to_string(c.tone.rate) + " Hz " +
             channelsName(c.tone.channels) + " CBR " + std::to_string(kbps) + " kb/s";
    return c;
}

// ---- WAVE ----

struct WavCodec {
    // The encoder's name as ffmpeg knows it; the next field is the text shown in the row's name.
    const char* codec;
    const char* name;
    bool extensible; // may have an extensible header
};
// addFaultRows picks from this list by position (1, 5 and 7: 16-bit PCM, u-law, IMA ADPCM), so
// moving an entry changes its choice. addWavRows makes one row per entry, so a new entry also
// shifts the index, and with it the draw, of the rows that follow.
const std::vector<WavCodec> kWavCodecs = {
    {"pcm_u8", "PCM 8-bit", true},       {"pcm_s16le", "PCM 16-bit", true},
    {"pcm_s24le", "PCM 24-bit", true},   {"pcm_s32le", "PCM 32-bit", true},
    {"pcm_f32le", "32-bit float", true}, {"pcm_mulaw", "u-law", true},
    {"pcm_alaw", "A-law", true},         {"adpcm_ima_wav", "IMA ADPCM", false},
    {"adpcm_ms", "MS ADPCM", false},
};

// How the chunks of a WAVE file are laid out.
enum class ChunkOrder { Plain, InfoFirst, OddJunkBetween, InfoAfterData, FactBeforeFormat };
const char* nameOf(ChunkOrder order) {
    switch (order) {
    case ChunkOrder::Plain: return "fmt, data";
    case ChunkOrder::InfoFirst: return "LIST, fmt, data";
    case ChunkOrder::OddJunkBetween: return "fmt, odd JUNK, data";
    case ChunkOrder::InfoAfterData: return "fmt, data, LIST";
    case ChunkOrder::FactBeforeFormat: return "fact, fmt, data";
    }
    return "";
}

struct WavChoice {
    Tone tone;
    // Has no default value; drawWav fills it in before anything reads it.
    WavCodec codec;
    bool extensible = false;
    ChunkOrder order = ChunkOrder::Plain;
    // Put together from the fields at each call, so it must be called after the last change to
    // them. The claim rows rely on this when they alter the order first and ask for the name
    // afterwards.
    std::string name() const {
        return std::string("WAV ") + codec.name + " " + std::to_string(tone.rate) + " Hz " +
               channelsName(tone.channels) + (extensible ? ", extensible header" : "") + ", chunks " +
               nameOf(order);
    }
};

WavChoice drawWav(std::mt19937& random, const WavCodec& codec, const Tone& base) {
    WavChoice c;
    c.tone = base;
    c.codec = codec;
    c.tone.rate = pick(random, std::vector<int>{8000, 11025, 16000, 22050, 32000, 44100, 48000});
    c.tone.channels = between(random, 1, 2);
    // The coin is tossed only for codecs that may have the extensible header; for the two ADPCM
    // codecs the result is false without a draw.
    c.extensible = codec.extensible && between(random, 0, 1);
    // The range 0 to 4 matches the five values of ChunkOrder; a value added there is not drawn
    // until the upper end is raised.
    c.order = static_cast<ChunkOrder>(between(random, 0, 4));
    return c;
}

// The file's chunks as the encoder wrote them, laid out again in the chosen order.
std::vector<Chunk> chunksInOrder(const std::string& encoded, const WavChoice& c) {
    // fact gets its id now because the encoder may not write that chunk; an empty body then marks
    // it as still to be made.
    Chunk fmt, data, fact{"fact", ""};
    // Only these three chunks are kept. Anything else the encoder wrote, such as a LIST of its
    // own, is dropped, so the layout holds just what the chosen order names.
    for (const Chunk& chunk : wavChunks(encoded)) {
        if (chunk.id == "fmt ") fmt = chunk;
        if (chunk.id == "data") data = chunk;
        if (chunk.id == "fact") fact = chunk;
    }
    // Works on the plain form first, whatever kind of format chunk the encoder chose, so that the
    // extensible form is always made from the same starting point.
    fmt.body = plainFormat(fmt.body);
    if (c.extensible) fmt.body = extensibleFormat(fmt.body);
    // Bytes 12 and 13 of a format chunk are the block size, low byte first, so the body must reach
    // that far. The casts to unsigned char stop a byte of 0x80 or more from turning negative and
    // spoiling the sum.
    if (fact.body.empty()) {
        // Frames in the file, as a fact chunk counts them.
        const std::size_t blockAlign =
            static_cast<unsigned char>(fmt.body[12]) | (static_cast<unsigned char>(fmt.body[13]) << 8);
        // In PCM one block is one frame: two seconds of 16-bit stereo at 44100 Hz are 352800 bytes
        // in blocks of 4, hence 88200 frames. A block size of 0 gives 0 frames instead of a
        // division by zero.
        const std::uint32_t frames =
            static_cast<std::uint32_t>(blockAlign ? data.body.size() / blockAlign : 0);
        // Low byte first: 88200 is 0x00015888 and becomes 88 58 01 00.
        for (int i = 0; i < 4; ++i) fact.body += static_cast<char>((frames >> (8 * i)) & 0xFF);
    }
    // The length of 12 is given because the text contains zeros. It covers four size bytes saying
    // 7, the seven bytes of "A tone" with its zero, and the literal's own closing zero as the pad
    // byte that makes the odd entry even.
    const Chunk info{"LIST", std::string("INFO") + "INAM" + std::string("\x07\0\0\0A tone\0", 12)};
    // RIFF pads a chunk of odd size with one byte that the size does not count. A reader that
    // skips 37 bytes and not 38 looks for the next chunk one byte too early and misses the data.
    const Chunk junk{"JUNK", std::string(37, '\0')};
    switch (c.order) {
    case ChunkOrder::InfoFirst: return {info, fmt, data};
    // The fact chunk comes along here as well, so two chunks must be passed over between format
    // and data.
    case ChunkOrder::OddJunkBetween: return {fmt, junk, fact, data};
    case ChunkOrder::InfoAfterData: return {fmt, data, info};
    case ChunkOrder::FactBeforeFormat: return {fact, fmt, data};
    case ChunkOrder::Plain: break;
    }
    return {fmt, data};
}

// Encodes to path, reads the result back and writes it again with its chunks laid out as chosen.
// dataClaim goes on to wavFile; the rows with a false data size call this function twice, first
// without a claim to learn the true size.
bool makeWav(const WavChoice& c, const std::string& path, std::int64_t dataClaim = -1) {
    if (!encodeTone(c.tone, {"-c:a", c.codec.codec, "-f", "wav"}, path)) return false;
    const std::string encoded = readBytes(path);
    // 44 bytes is the smallest usual WAVE header: 12 for RIFF, 24 for the format chunk and 8 for
    // the head of the data chunk. Anything shorter has no sound to lay out.
    if (encoded.size() < 44) return false;
    writeBytes(path, wavFile(chunksInOrder(encoded, c), dataClaim));
    return true;
}

// ---- rows ----

struct TableDraw {
    std::uint32_t seed;
    std::vector<Row> rows;

    // A generator of the row's own, so that a row's draw does not shift the rows after it.
    std::mt19937 randomFor(std::size_t index) const {
        // Seed and index are mixed, so row 3 draws the same whatever rows 0 to 2 drew, as long as
        // it stays row 3. Changing the constant would change the whole table.
        std::seed_seq sequence{seed, static_cast<std::uint32_t>(index), 0x5EEDu};
        return std::mt19937(sequence);
    }
    // The next row's tone: a frequency of its own, 1.2 to 2.5 s long.
    Tone nextTone(std::mt19937& random) const {
        Tone t;
        // Uses the count of rows so far, so it must be called before the row is added. Row 0 lies
        // in 300 to 309 Hz and row 1 in 331 to 340, which leaves at least 22 Hz between
        // neighbours: a file mistaken for the next one shows by its pitch.
        t.hz = 300 + 31.0 * static_cast<double>(rows.size()) + betweenReal(random, 0, 9);
        t.amplitude = betweenReal(random, 0.25, 0.7);
        // Rounded to tenths, so a draw of 1.8437 becomes 1.8 s.
        t.seconds = std::round(betweenReal(random, 1.2, 2.5) * 10) / 10;
        return t;
    }
    void add(Row row) { rows.push_back(std::move(row)); }
};

void addMpegRows(TableDraw& table) {
    // MPEG-1 appears twice: the fourth row is the one that is sure to have a picture.
    for (const MpegVersion version : {MpegVersion::V1, MpegVersion::V2, MpegVersion::V25, MpegVersion::V1}) {
        std::mt19937 random = table.randomFor(table.rows.size());
        const Tone tone = table.nextTone(random);
        Mp3Choice c = drawMp3(random, version, tone);
        // Counts on addMpegRows being the first to fill the table, so that row 3 is its fourth. A
        // picture already drawn keeps its size; otherwise one of 500 to 2000 kB is added, and
        // tagsOf, called below, names it.
        if (table.rows.size() == 3 && !c.id3v2Picture) // one row always carries a large picture
            c.id3v2Picture = between(random, 500, 2000) * 1000;
        // After name, extension and frequency come the film flag, a flag set for the faulty and
        // refused rows, the length in milliseconds (0 except for MIDI) and the function. That
        // function captures by value because it runs after these locals are gone; random is kept
        // in its state after the last draw.
        table.add({c.name + tagsOf(c), "mp3", tone.hz, false, false, 0,
                   [c, random](const std::string& path) { return makeMp3(c, path, random); }});
    }
    for (const MpegVersion version : {MpegVersion::V1, MpegVersion::V2}) {
        std::mt19937 random = table.randomFor(table.rows.size());
        const Tone tone = table.nextTone(random);
        const Mp2Choice c = drawMp2(random, version, tone);
        // The picture's size is drawn only if the coin says so; 0 means no tag, as in Mp3Choice.
        const int picture = between(random, 0, 1) ? between(random, 50, 800) * 1000 : 0;
        const std::string name = c.name + (picture ? ", ID3v2 with a picture" : "") + " (named .mp3)";
        table.add({name, "mp3", tone.hz, false, false, 0, [c, picture, random](const std::string& path) {
                       return encodeTone(c.tone, c.encode, path) && addTags(path, picture, false, random);
                   }});
    }
}

void addWavRows(TableDraw& table) {
    for (const WavCodec& codec : kWavCodecs) {
        std::mt19937 random = table.randomFor(table.rows.size());
        // The tone is an argument, so its numbers are drawn before those drawWav takes for the
        // rate, channels, header and order.
        const WavChoice c = drawWav(random, codec, table.nextTone(random));
        table.add({c.name(), "wav", c.tone.hz, false, false, 0,
                   [c](const std::string& path) { return makeWav(c, path); }});
    }
}

void addWmaRows(TableDraw& table) {
    for (const char* codec : {"wmav1", "wmav2"}) {
        std::mt19937 random = table.randomFor(table.rows.size());
        Tone tone = table.nextTone(random);
        tone.rate = pick(random, std::vector<int>{22050, 32000, 44100});
        tone.channels = between(random, 1, 2);
        // Each sample rate has its own short list of bit rates, rising with the rate; the last
        // list belongs to 44100 Hz. A rate added above needs a branch here, or it would fall into
        // that last list.
        const int kbps = tone.rate == 22050   ? pick(random, std::vector<int>{32, 48})
                         : tone.rate == 32000 ? pick(random, std::vector<int>{48, 64})
                                              : pick(random, std::vector<int>{64, 96, 128});
        // The fifth character of "wmav1" or "wmav2" is the version digit.
        const std::string name = std::string("WMA ") + (codec[4] == '1' ? "v1 " : "v2 ") +
                                 std::to_string(tone.rate) + " Hz " + channelsName(tone.channels) + " " +
                                 std::to_string(kbps) + " kb/s";
        const Args encode = {"-c:a", codec, "-b:a", std::to_string(kbps) + "k", "-f", "asf"};
        table.add({name, "wma", tone.hz, false, false, 0,
                   [tone, encode](const std::string& path) { return encodeTone(tone, encode, path); }});
    }
}

void addMidiRows(TableDraw& table) {
    for (const int format : {0, 1}) {
        std::mt19937 random = table.randomFor(table.rows.size());
        const int note = between(random, 67, 84);
        const int noteMs = between(random, 1200, 2500);
        // The song is composed now and not when the file is written, because the row needs its
        // length. The function then only writes the bytes it holds.
        const MidiSong song = midiSong(format, note, noteMs, random);
        // No tone is drawn here: the expected frequency follows from the note. The length is
        // stated because the tempo changes within the song.
        table.add(
            {"MIDI format " + std::to_string(format) + " with tempo changes, note " + std::to_string(note),
             "mid", noteFrequency(note), false, false, song.lengthMs, [song](const std::string& path) {
                 writeBytes(path, song.bytes);
                 return true;
             }});
    }
}

void addFilmRows(TableDraw& table) {
    // What one kind of film may hold: the sound codec and rate are drawn from its lists, while the
    // picture settings go to ffmpeg unchanged.
    struct Film {
        const char* extension;
        const char* name;
        std::vector<std::string> audioCodecs;
        std::vector<int> rates;
        Args video;
    };
    const std::vector<Film> films = {
        {"avi",
         "AVI (MPEG-4 picture)",
         {"libmp3lame", "pcm_s16le", "mp2"},
         {22050, 44100, 48000},
         {"-c:v", "mpeg4"}},
        {"mpg", "MPEG program stream", {"mp2"}, {44100, 48000}, {"-c:v", "mpeg1video", "-f", "mpeg"}},
        {"mov", "MOV (MPEG-4 picture)", {"aac", "pcm_s16le"}, {22050, 44100, 48000}, {"-c:v", "mpeg4"}},
    };
    for (const Film& film : films) {
        std::mt19937 random = table.randomFor(table.rows.size());
        Tone tone = table.nextTone(random);
        // Draws run from 1.2 to 2.5 s, so a drawn 1.4 becomes 2.0 and a drawn 2.3 stays.
        tone.seconds = std::max(tone.seconds, 2.0);
        tone.rate = pick(random, film.rates);
        tone.channels = between(random, 1, 2);
        const std::string codec = pick(random, film.audioCodecs);
        Args encode = {"-c:a", codec};
        encode.insert(encode.end(), film.video.begin(), film.video.end());
        // AVI and MOV give no -f, so their container depends on the path ending in the row's
        // extension. The function captures tone and encode, not film, since the list of films ends
        // with this function.
        table.add({std::string("film: ") + film.name + ", sound " + codec + " " + std::to_string(tone.rate) +
                       " Hz " + channelsName(tone.channels),
                   film.extension, tone.hz, true, false, 0,
                   [tone, encode](const std::string& path) { return encodeFilm(tone, encode, path); }});
    }
}

// The one place where part names are made. Writers and partPaths both go through it, so they agree
// on where the parts lie.
std::string partPath(const std::string& path, int part) { return path + ".part" + std::to_string(part); }

// Encodes each part into `path` + ".partN" and writes them joined end to end into `path`; the
// parts are left beside it when `keepParts`.
template <typename Encode>
bool joined(const std::string& path, int parts, Encode encode, bool keepParts = false) {
    // Calls encode(i, part) for parts 0, 1 and so on and gathers the bytes in memory. If one fails
    // it stops at once: path is not written, and the parts still there stay on disk.
    std::string bytes;
    for (int i = 0; i < parts; ++i) {
        const std::string part = partPath(path, i);
        if (!encode(i, part)) return false;
        bytes += readBytes(part);
        // Each part has been read by now. Rows that set partsOfOtherKinds must not lose their
        // parts, as partPaths will name them.
        if (!keepParts) std::remove(part.c_str());
    }
    writeBytes(path, bytes);
    return true;
}

void addFaultRows(TableDraw& table) {
    // Fills in what these rows share: the fault flag is true and the length is 0. The rows whose
    // parts are to be compared set partsOfOtherKinds on table.rows.back() right after the call.
    const auto row = [&](std::string name, std::string extension, double hz, bool film,
                         std::function<bool(const std::string&)> make) {
        table.add({std::move(name), std::move(extension), hz, film, true, 0, std::move(make)});
    };
    {
        // MP3 segments of other kinds, one after another: stereo at one rate, mono at another.
        std::mt19937 random = table.randomFor(table.rows.size());
        const Tone tone = table.nextTone(random);
        // Both halves take their settings from one generator in turn but share one tone, so the
        // pitch holds across the join while the format changes.
        Mp3Choice first = drawMp3(random, MpegVersion::V1, tone),
                  second = drawMp3(random, MpegVersion::V2, tone);
        first.tone.channels = 2;
        second.tone.channels = 1;
        first.id3v2Picture = second.id3v2Picture = 0;
        first.id3v1 = second.id3v1 = false;
        // A drawn tone of 2.0 s gives two halves of 1.5 s, so the joined song lasts 3 s.
        first.tone.seconds = second.tone.seconds = tone.seconds / 2 + 0.5;
        second.tone.amplitude *= 0.6; // joined sounds differ, and so each half is found apart
        // Either kind may come first, so both directions of the change are met over different
        // seeds. The swap must precede the row's name, which tells the order.
        if (between(random, 0, 1)) std::swap(first, second);
        row("MP3 whose kind changes mid-song: " + first.name + ", then " + second.name, "mp3", tone.hz, false,
            [first, second](const std::string& path) {
                return joined(path, 2, [&](int i, const std::string& part) {
                    return encodeTone(i ? second.tone : first.tone, i ? second.encode : first.encode, part);
                });
            });
    }
    {
        // MPEG layer II inside a WAVE file (decoded through FFmpeg), stereo then mono at half the rate.
        // Judged against its parts decoded apart: the ffmpeg command's decode of the joined file
        // takes the first frame after the change at the old rate and starts its resampler again.
        std::mt19937 random = table.randomFor(table.rows.size());
        Tone first = table.nextTone(random);
        first.rate = pick(random, std::vector<int>{44100, 48000});
        first.channels = 2;
        Tone second = first;
        // 44100 becomes 22050 and 48000 becomes 24000, which moves the second half from MPEG-1 to
        // MPEG-2 layer II.
        second.rate = first.rate / 2;
        second.channels = 1;
        second.amplitude *= 0.6;
        row("WAV of MPEG layer II whose kind changes mid-song: stereo " + std::to_string(first.rate) +
                " Hz, then mono " + std::to_string(second.rate) + " Hz",
            "wav", first.hz, false, [first, second](const std::string& path) {
                std::vector<Chunk> halves[2];
                for (int i = 0; i < 2; ++i) {
                    // The parts are whole WAVE files of their own and are not removed, since they
                    // are decoded apart later.
                    if (!encodeTone(i ? second : first,
                                    {"-c:a", "mp2", "-b:a", i ? "64k" : "192k", "-f", "wav"},
                                    partPath(path, i)))
                        return false;
                    halves[i] = wavChunks(readBytes(partPath(path, i)));
                }
                // Starts from the first half's chunks and lengthens only their data, so the one
                // format chunk goes on describing stereo at the first rate. The change can be seen
                // only in the MPEG frames themselves.
                std::vector<Chunk> chunks = halves[0];
                for (Chunk& chunk : chunks)
                    if (chunk.id == "data")
                        for (const Chunk& more : halves[1])
                            if (more.id == "data") chunk.body += more.body;
                writeBytes(path, wavFile(chunks));
                return true;
            });
        // Makes partPaths list the two files written above.
        table.rows.back().partsOfOtherKinds = 2;
    }
    {
        // MPEG transport streams joined end to end, the second's sound mono at another rate.
        std::mt19937 random = table.randomFor(table.rows.size());
        Tone first = table.nextTone(random);
        first.seconds = 2;
        first.rate = 48000;
        first.channels = 2;
        Tone second = first;
        // Neither rate equals the first part's 48000 Hz, so the rate changes at the join whatever
        // is drawn.
        second.rate = pick(random, std::vector<int>{44100, 32000});
        second.channels = 1;
        second.amplitude *= 0.6;
        row("film: MPEG transport streams joined, sound stereo 48000 Hz then mono " +
                std::to_string(second.rate) + " Hz",
            "mpg", first.hz, true, [first, second](const std::string& path) {
                // The last argument keeps the parts on disk for the comparison that
                // partsOfOtherKinds asks for.
                return joined(
                    path, 2,
                    [&](int i, const std::string& part) {
                        return encodeFilm(i ? second : first,
                                          {"-c:a", "mp2", "-c:v", "mpeg1video", "-f", "mpegts"}, part);
                    },
                    true);
            });
        table.rows.back().partsOfOtherKinds = 2;
    }
    {
        std::mt19937 random = table.randomFor(table.rows.size());
        const Tone tone = table.nextTone(random);
        Mp3Choice first = drawMp3(random, MpegVersion::V1, tone);
        // A drawn 2.0 s gives 1.4 s for each of the two files.
        first.tone.seconds = tone.seconds / 2 + 0.4;
        row("two MP3s joined end to end, each " + first.name + tagsOf(first), "mp3", tone.hz, false,
            [first, random](const std::string& path) {
                // Same settings and tags, but quieter, so the second half can be told from the
                // first. Both parts go through makeMp3 with their tags, so an ID3v1 tag, an ID3v2
                // tag or both may stand in the middle of the joined file.
                Mp3Choice second = first;
                second.tone.amplitude *= 0.6;
                return joined(path, 2, [&](int i, const std::string& part) {
                    return makeMp3(i ? second : first, part, random);
                });
            });
    }
    {
        std::mt19937 random = table.randomFor(table.rows.size());
        Tone tone = table.nextTone(random);
        // Each of the two streams lasts 1.5 s, so the film has 3 s of sound.
        tone.seconds = 1.5;
        tone.rate = pick(random, std::vector<int>{44100, 48000});
        tone.channels = between(random, 1, 2);
        row("film: two MPEG program streams joined end to end, sound " + std::to_string(tone.rate) + " Hz " +
                channelsName(tone.channels),
            "mpg", tone.hz, true, [tone](const std::string& path) {
                Tone second = tone;
                second.amplitude *= 0.6;
                return joined(path, 2, [&](int i, const std::string& part) {
                    return encodeFilm(i ? second : tone, {"-c:a", "mp2", "-c:v", "mpeg1video", "-f", "mpeg"},
                                      part);
                });
            });
    }
    // The first row claims 1.5 to 4 times the real data, the second only 0.4 to 0.7 of it.
    for (const bool more : {true, false}) {
        std::mt19937 random = table.randomFor(table.rows.size());
        const WavCodec codec =
            pick(random, std::vector<WavCodec>{kWavCodecs[1], kWavCodecs[5], kWavCodecs[7]});
        WavChoice c = drawWav(random, codec, table.nextTone(random));
        const double claim = more ? betweenReal(random, 1.5, 4) : betweenReal(random, 0.4, 0.7);
        // A LIST behind the data would fall inside a claim that is too large, or be looked for in
        // the wrong place by one that is too small.
        if (c.order == ChunkOrder::InfoAfterData) c.order = ChunkOrder::Plain; // the data chunk last
        char share[16];
        std::snprintf(share, sizeof share, "%.2f", claim);
        row(c.name() + ", its data chunk claiming " + share + " times the data", "wav", c.tone.hz, false,
            [c, claim](const std::string& path) {
                // The first pass writes an honest file to measure its data chunk. The second
                // encodes again and writes the false size: 100000 bytes with a claim of 1.5 are
                // given as 150000.
                if (!makeWav(c, path)) return false;
                std::size_t size = 0;
                for (const Chunk& chunk : wavChunks(readBytes(path)))
                    if (chunk.id == "data") size = chunk.body.size();
                return makeWav(c, path, static_cast<std::int64_t>(double(size) * claim));
            });
    }
    {
        std::mt19937 random = table.randomFor(table.rows.size());
        const Tone tone = table.nextTone(random);
        Mp3Choice c =
            drawMp3(random, pick(random, std::vector<MpegVersion>{MpegVersion::V1, MpegVersion::V2}), tone);
        // Its rate, channels and tags as drawn; a constant bit rate and the header always.
        c.encode = {"-c:a", "libmp3lame",     "-b:a", "64k",          "-write_xing",
                    "1",    "-id3v2_version", "0",    "-write_id3v1", "0"};
        const double claim = pick(random, std::vector<double>{0.5, 2.0});
        // c.name still speaks of the bit rate mode drawn before encode was replaced, so the row's
        // name is built afresh from the rate and channels.
        row(std::string("MP3 whose Xing header claims ") + (claim > 1 ? "twice" : "half") + " its frames, " +
                std::to_string(c.tone.rate) + " Hz " + channelsName(c.tone.channels),
            "mp3", tone.hz, false, [c, claim, random](const std::string& path) {
                if (!makeMp3(c, path, random)) return false;
                const std::string bytes = readBytes(path);
                // The tags are already on the file here, so the header is looked for behind any
                // ID3v2 tag. Without a positive count there is nothing to falsify, and the row
                // fails.
                const std::int64_t frames = xingFrames(bytes);
                if (frames <= 0) return false;
                // The product is cut to a whole number: 77 frames halved are written as 38. Only
                // the claim changes; the audio frames stay as encoded.
                writeBytes(path, withXingFrames(bytes, static_cast<std::uint32_t>(double(frames) * claim)));
                return true;
            });
    }
    for (const char* extension : {"mp3", "wma"}) {
        std::mt19937 random = table.randomFor(table.rows.size());
        Tone tone = table.nextTone(random);
        // Makes the tone 2.2 to 3.5 s long, so that more than a second is left when about half of
        // the bytes are cut away.
        tone.seconds += 1;
        tone.channels = 2;
        const double keep = betweenReal(random, 0.5, 0.7);
        // Compared as a std::string, because == between two char pointers would compare addresses
        // and not letters.
        const Args encode = extension == std::string("mp3")
                                ? Args{"-c:a", "libmp3lame", "-b:a", "128k"}
                                : Args{"-c:a", "wmav2", "-b:a", "128k", "-f", "asf"};
        row(std::string(extension == std::string("mp3") ? "MP3" : "WMA") + " cut at " +
                std::to_string(int(keep * 100)) + "% of its bytes",
            extension, tone.hz, false, [tone, encode, keep](const std::string& path) {
                if (!encodeTone(tone, encode, path)) return false;
                const std::string bytes = readBytes(path);
                // The | 1 makes the kept length odd, so 20000 becomes 20001 and the cut does not
                // fall on an even offset.
                writeBytes(path, bytes.substr(0, static_cast<std::size_t>(double(bytes.size()) * keep) | 1));
                return true;
            });
    }
    for (const char* extension : {"mp3", "wma"}) {
        std::mt19937 random = table.randomFor(table.rows.size());
        Tone tone = table.nextTone(random);
        tone.seconds += 1;
        tone.channels = between(random, 1, 2);
        const int stretches = between(random, 1, 3);
        const std::size_t length = static_cast<std::size_t>(between(random, 50, 400));
        const Args encode = extension == std::string("mp3")
                                ? Args{"-c:a", "libmp3lame", "-b:a", "96k"}
                                : Args{"-c:a", "wmav2", "-b:a", "96k", "-f", "asf"};
        row(std::string(extension == std::string("mp3") ? "MP3" : "WMA") + " with " +
                std::to_string(stretches) + " damaged stretch(es) of " + std::to_string(length) + " bytes",
            extension, tone.hz, false,
            [tone, encode, stretches, length, random](const std::string& path) mutable {
                if (!encodeTone(tone, encode, path)) return false;
                // The function is marked mutable because it passes its own captured generator
                // here, which would otherwise be const.
                writeBytes(path, damaged(readBytes(path), stretches, length, random));
                return true;
            });
    }
}

// Little-endian bytes of a number, `count` of them.
std::string littleEndian(std::uint32_t value, int count) {
    std::string bytes;
    // Count may be 4 at most, as a shift by 32 bits is undefined. A negative sample cast to
    // unsigned keeps its two's complement: -8000 with a count of 2 gives C0 E0.
    for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// Files that hold no song a player can play, under a song's name: text, WAVs whose format
// chunk names no channels, 255 of them, no rate or no bits, and a MIDI whose tempo is 0.
void addRefusedRows(TableDraw& table) {
    const auto row = [&](std::string name, std::string extension,
                         std::function<bool(const std::string&)> make) {
        // The expected frequency is 0, as there is no tone to find. Refused is set apart from the
        // fault flag, which the playable faulty files have too.
        Row refused{std::move(name), std::move(extension), 0, false, true, 0, std::move(make)};
        refused.refused = true;
        table.add(std::move(refused));
    };
    row("a text file named as an MP3", "mp3", [](const std::string& path) {
        std::string text;
        // 200 lines of 47 bytes make 9400 bytes, enough for a search for MPEG frames to run
        // through.
        for (int i = 0; i < 200; ++i) text += "These are the words of a song, not its sound.\r\n";
        writeBytes(path, text);
        return true;
    });
    struct Format {
        const char* name;
        std::uint32_t channels, rate, bits;
    };
    // Each entry spoils one field and keeps the others ordinary, so a refusal can be put down to
    // that field alone.
    for (const Format& f : {Format{"no channels", 0, 22050, 16}, Format{"255 channels", 255, 22050, 16},
                            Format{"a rate of 0", 1, 0, 16}, Format{"0 bits", 1, 22050, 0}}) {
        row(std::string("WAV whose format names ") + f.name, "wav", [f](const std::string& path) {
            const std::string fmt = pcmFormat(f.channels, f.rate, f.bits);
            // A second of a tone as 16-bit samples, whatever the header says they are.
            std::string data;
            // A step of 0.1 radian at 22050 samples a second is a tone of about 351 Hz. The
            // samples are sound in every case, so only the format chunk gives a reason to refuse
            // the file.
            for (int i = 0; i < 22050; ++i)
                data += littleEndian(static_cast<std::uint32_t>(std::lround(8000 * std::sin(i * 0.1))), 2);
            writeBytes(path, wavFile({{"fmt ", fmt}, {"data", data}}));
            return true;
        });
    }
    row("MIDI whose tempo is 0", "mid", [](const std::string& path) {
        // One track: the tempo set to 0 microseconds a beat, then a note held one beat.
        const std::string events = std::string("\x00\xFF\x51\x03\x00\x00\x00", 7) +
                                   std::string("\x00\xC0\x4F", 3) + std::string("\x00\x90\x45\x64", 4) +
                                   std::string("\x83\x60\x80\x45\x40", 5) +
                                   std::string("\x00\xFF\x2F\x00", 4);
        std::string midi = "MThd" + std::string("\x00\x00\x00\x06\x00\x00\x00\x01\x01\xE0", 10) + "MTrk";
        // MIDI stores chunk lengths high byte first, unlike WAVE. The 23 bytes of events are
        // written as 00 00 00 17.
        for (int shift = 24; shift >= 0; shift -= 8)
            midi += static_cast<char>((events.size() >> shift) & 0xFF);
        writeBytes(path, midi + events);
        return true;
    });
}

// Songs joined end to end from parts of other kinds (rate, channels, MPEG layer, codec), and
// songs followed by what file tails hold (random bytes, a stray frame of another layer, zeros, a
// tag); each part has a tone of its own in each channel. Each is judged against its parts decoded
// apart, left and right apart: a tail is no sound, and the two WMA files joined are heard as the
// ffmpeg command hears them, the first alone.
void addJoinRows(TableDraw& table) {
    struct Part {
        int rate, channels;
        Args encode;
    };
    // No Xing header is written: its frame count would cover only the file it was made for, not
    // the parts or tail that follow.
    const auto mp3 = [](int rate, int channels) {
        return Part{rate, channels, {"-c:a", "libmp3lame", "-b:a", "96k", "-write_xing", "0", "-f", "mp3"}};
    };
    const Part mp2{48000, 2, {"-c:a", "mp2", "-b:a", "192k", "-f", "mp2"}};
    const Part wma{44100, 2, {"-c:a", "wmav2", "-b:a", "128k", "-f", "asf"}};
    // What follows the parts. SecondFileUnheard adds no bytes; it marks a join whose second part
    // is written but not expected to be heard.
    enum class Tail { None, RandomBytes, StrayLayer2Frame, ZerosAndTag, SecondFileUnheard };
    struct Join {
        std::string name, extension;
        std::vector<Part> parts;
        Tail tail = Tail::None;
    };
    const std::vector<Join> joins = {
        {"MP3s joined: 44100 Hz stereo, then 48000 Hz stereo", "mp3", {mp3(44100, 2), mp3(48000, 2)}},
        {"MP3s joined: 22050 Hz mono, then 44100 Hz stereo", "mp3", {mp3(22050, 1), mp3(44100, 2)}},
        {"MP3s joined: 44100 Hz mono, then 44100 Hz stereo", "mp3", {mp3(44100, 1), mp3(44100, 2)}},
        {"MP3 44100 Hz stereo, then a second of MPEG layer II 48000 Hz stereo", "mp3", {mp3(44100, 2), mp2}},
        {"MPEG layer II 48000 Hz stereo, then 22050 Hz mono MP3 (named .mp3)", "mp3", {mp2, mp3(22050, 1)}},
        {"MP3 48000 Hz stereo, then random bytes", "mp3", {mp3(48000, 2)}, Tail::RandomBytes},
        {"MP3 22050 Hz mono, then a stray MPEG-2 layer II frame",
         "mp3",
         {mp3(22050, 1)},
         Tail::StrayLayer2Frame},
        {"MP3 44100 Hz stereo, then zeros and an ID3v1 tag", "mp3", {mp3(44100, 2)}, Tail::ZerosAndTag},
        {"WMA 44100 Hz stereo, then random bytes", "wma", {wma}, Tail::RandomBytes},
        {"two WMA files joined", "wma", {wma, wma}, Tail::SecondFileUnheard},
    };
    for (const Join& join : joins) {
        std::mt19937 random = table.randomFor(table.rows.size());
        Tone tone = table.nextTone(random);
        tone.seconds = 1;
        std::vector<Tone> tones;
        // With a base of 1540 Hz the first part has 1540 Hz left and 2310 right, the second 1630
        // and 2445. Any mix-up of parts or channels therefore shows by pitch. A mono part has the
        // left tone only.
        for (std::size_t i = 0; i < join.parts.size(); ++i) {
            Tone t = tone;
            t.hz = tone.hz + 90.0 * double(i);
            t.rightHz = t.hz * 1.5;
            t.rate = join.parts[i].rate;
            t.channels = join.parts[i].channels;
            t.amplitude = i ? tone.amplitude * 0.7 : tone.amplitude; // each part found apart by its level too
            tones.push_back(t);
        }
        // The tail's seed is drawn now and its generator is made anew at each call, so writing the
        // file twice gives the same tail.
        const std::uint32_t tailSeed = static_cast<std::uint32_t>(random());
        table.add({join.name, join.extension, tone.hz, false, false, 0,
                   [join, tones, tailSeed](const std::string& path) {
                       std::string bytes;
                       for (std::size_t i = 0; i < join.parts.size(); ++i) {
                           // The parts stay on disk for the later comparison. Their paths carry no
                           // usual suffix, which is why every Part names its container with -f.
                           const std::string part = partPath(path, int(i));
                           if (!encodeTone(tones[i], join.parts[i].encode, part)) return false;
                           bytes += readBytes(part);
                       }
                       std::mt19937 tailRandom(tailSeed);
                       switch (join.tail) {
                       case Tail::RandomBytes:
                           // The cast keeps the low eight bits of each number, so every byte value
                           // can occur, even ones that look like the start of a frame.
                           for (int i = 0; i < 30000; ++i) bytes += static_cast<char>(tailRandom());
                           break;
                       case Tail::StrayLayer2Frame: {
                           // The first frame of an MPEG-2 layer II stream at 24 kHz and 64 kb/s.
                           Tone stray = tones[0];
                           stray.rate = 24000;
                           stray.seconds = 0.3;
                           const std::string strayPath = path + ".stray";
                           if (!encodeTone(stray, {"-c:a", "mp2", "-b:a", "64k", "-f", "mp2"}, strayPath))
                               return false;
                           // A layer II frame takes 144 times the bit rate over the sample rate:
                           // 144 * 64000 / 24000 = 384 bytes. So exactly one whole frame is added,
                           // and its file is then removed, as it is not one of the parts.
                           bytes += readBytes(strayPath).substr(0, 384);
                           std::remove(strayPath.c_str());
                           break;
                       }
                       case Tail::ZerosAndTag: bytes += std::string(8000, '\0') + id3v1Tag("A tone"); break;
                       case Tail::None:
                       case Tail::SecondFileUnheard: break;
                       }
                       writeBytes(path, bytes);
                       return true;
                   }});
        // A tail is not counted, so an MP3 with random bytes behind it has one part. The two
        // joined WMA files also count as one, which makes partPaths name only the first although
        // both were written.
        table.rows.back().partsOfOtherKinds =
            join.tail == Tail::SecondFileUnheard ? 1 : int(join.parts.size());
        table.rows.back().leftRightApart = true;
    }
}

} // namespace

// New rows are best added at the end: one put in earlier moves the index of all that follow and so
// changes their draws and pitches. addMpegRows has to stay first because it tests for row 3.
std::vector<Row> drawRows(std::uint32_t seed) {
    TableDraw table{seed, {}};
    addMpegRows(table);
    addWavRows(table);
    addWmaRows(table);
    addMidiRows(table);
    addFilmRows(table);
    addFaultRows(table);
    addRefusedRows(table);
    addJoinRows(table);
    return table.rows;
}

// Gives names only and does not look at the disk. The files exist once the row's function has
// succeeded with this same path; a row with a count of 0 gives an empty list.
std::vector<std::string> partPaths(const Row& row, const std::string& path) {
    std::vector<std::string> parts;
    for (int i = 0; i < row.partsOfOtherKinds; ++i) parts.push_back(partPath(path, i));
    return parts;
}

} // namespace format_table
