#pragma once
// The format table's rows: files of the kinds people have, made at test time by the outside
// encoders (the ffmpeg command's MP3, MP2, WMA, ADPCM and PCM encoders, sox) or written here (MIDI),
// each holding a pure tone of its own frequency; and files with the faults real files have. Every
// choice a row leaves open (rate, channels, bit rate and its mode, tags, headers, chunk order,
// where a file is cut or damaged) is drawn from the table's seed, so one seed makes the same files.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace format_table {

struct Row {
    std::string name;      // what the file is, drawn choices included
    std::string extension; // "mp3", "wav", "wma", "mid", "avi", "mpg", "mov"
    double toneHz = 0;     // the tone it holds
    bool film = false;     // played in the video window; no song of a playlist
    // A fault in the file: the player may end or skip the song with a message that says why
    // instead of playing what it holds.
    bool fault = false;
    int midiLengthMs = 0; // a MIDI song's length by its tempo map (no outside decoder plays MIDI)
    // Makes the file at the host path; false when an encoder failed.
    std::function<bool(const std::string& path)> make;
    // A file joined from parts whose kinds differ: how many; make() leaves each beside the file.
    int partsOfOtherKinds = 0;
    // No song at all under a song's name: the player says why and plays nothing of it; in a
    // playlist the song after it plays.
    bool refused = false;
    // Its parts hold another tone in each channel: left and right are judged apart.
    bool leftRightApart = false;
};

// Where make() leaves the parts of a row's file joined from parts of other kinds.
std::vector<std::string> partPaths(const Row& row, const std::string& path);

// The whole table as `seed` draws it, the same rows in the same order for every seed.
std::vector<Row> drawRows(std::uint32_t seed);

} // namespace format_table
