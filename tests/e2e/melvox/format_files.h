#pragma once
// The byte work behind the format table's files: what the outside encoders do not write as real
// files have it (tags with large pictures, WAV chunks in unusual orders and extensible headers,
// headers that claim more or less than the data, cut and damaged files), and MIDI files written
// here whole, with their true length.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace format_table {

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

// An ID3v2.3 tag with a title and a picture of `pictureBytes` random bytes behind a JPEG's first
// bytes: random bytes hold false MPEG frame starts, as pictures do.
std::string id3v2Tag(const std::string& title, std::size_t pictureBytes, std::mt19937& random);
// The 128-byte ID3v1 tag that ends a file.
std::string id3v1Tag(const std::string& title);

// The chunks of a RIFF WAVE file, in order (the pad byte of an odd chunk is not in `body`).
struct Chunk {
    std::string id;
    std::string body;
};
std::vector<Chunk> wavChunks(const std::string& file);
// A RIFF WAVE file of the chunks in this order; `dataClaim`, when set, is the size the data
// chunk's header claims whatever it holds (the RIFF size follows it).
std::string wavFile(const std::vector<Chunk>& chunks, std::int64_t dataClaim = -1);
// The body of a plain PCM format chunk (format 1) as its fields name it, whatever they say.
std::string pcmFormat(std::uint32_t channels, std::uint32_t rate, std::uint32_t bits);
// A format chunk of the plain 16 bytes, an extensible one's sub-format as its format.
std::string plainFormat(const std::string& fmt);
// The same format chunk as WAVE_FORMAT_EXTENSIBLE, its format as the sub-format's first field.
std::string extensibleFormat(const std::string& fmt);

// The Xing or Info header's frame count in an MP3 (its first frame); -1 when it has none.
std::int64_t xingFrames(const std::string& mp3);
// The file with that count set to `frames`; unchanged when it has no such header.
std::string withXingFrames(std::string mp3, std::uint32_t frames);

// `count` stretches of `length` random bytes written over the middle of the file (past its first
// and before its last tenth).
std::string damaged(std::string bytes, int count, std::size_t length, std::mt19937& random);

// A MIDI file of one note (its number, held `noteMs` by the tempo map below) on an ocarina, with the
// tempo changing while it sounds; format 0 (one track) or 1 (a tempo track and a note track).
// Its length in milliseconds is what the tempo map gives for the note's end.
struct MidiSong {
    std::string bytes;
    int lengthMs = 0;
};
MidiSong midiSong(int format, int note, int noteMs, std::mt19937& random);
// The frequency of a MIDI note, in hertz.
double noteFrequency(int note);

} // namespace format_table
