#pragma once
// The layout of a RIFF WAVE file holding plain PCM samples (8-bit unsigned, 16-, 24- and 32-bit
// signed, 32-bit float, little-endian), which the light wave path plays itself. Any other WAVE
// (compressed data, a damaged header) is left to the decoders (decoded_source.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace media {

enum class SampleKind { Unsigned8, Signed16, Signed24, Signed32, Float32 };

struct WaveLayout {
    SampleKind kind = SampleKind::Signed16;
    int channels = 0;
    int rate = 0;            // frames a second
    int frameBytes = 0;      // one sample of every channel
    std::int64_t dataAt = 0; // where the samples start in the file
    std::int64_t frames = 0; // whole frames present in the file

    std::int64_t lengthMs() const { return rate > 0 ? frames * 1000 / rate : 0; }
};

// The layout from the file's first bytes (its header up to the start of the samples) and the
// file's size; nullopt for anything but plain PCM.
std::optional<WaveLayout> waveLayoutOf(std::string_view head, std::int64_t fileSize);

// Reads the layout of a file on disk; nullopt when it cannot be read, is no regular file or is
// not plain PCM.
std::optional<WaveLayout> readWaveLayout(const std::string& hostPath);
// The same for a file open at `fd` (read with pread, the offset left alone).
std::optional<WaveLayout> readWaveLayout(int fd);

// Scales `bytes` of samples of `kind` by volume / 1000 in place (volume 0 to 1000).
void scaleSamples(char* bytes, std::size_t size, SampleKind kind, int volume);

} // namespace media
