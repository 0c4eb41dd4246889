/*
 * Plays a plain wave file as float samples. Opening reads the layout and keeps the file open; from
 * then on the place is a frame number in the object, which seek sets and read moves on. Each read
 * fetches the raw bytes at that place and converts them, still interleaved by channel.
 */
#include "platform/media/wave_source.h"

#include "platform/media/host_path.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace media {

std::unique_ptr<WaveSource> WaveSource::open(const std::string& hostPath) {
    const int fd = openSongFile(hostPath);
    if (fd < 0) return nullptr;
    const auto layout = readWaveLayout(fd);
    if (!layout || layout->channels <= 0 || layout->rate <= 0) {
        ::close(fd);
        return nullptr;
    }
    struct stat st {};
    // When the size cannot be had, -1 makes cutShort() answer false, as no file is smaller.
    const std::int64_t bytes = ::fstat(fd, &st) == 0 ? std::int64_t(st.st_size) : -1;
    return std::unique_ptr<WaveSource>(new WaveSource(*layout, fd, bytes));
}

WaveSource::~WaveSource() { ::close(fd_); }

bool WaveSource::seek(std::int64_t ms) {
    // At 44100 frames a second, 1500 ms is frame 66150. Places outside the song go to its nearest
    // end.
    at_ = std::clamp<std::int64_t>(ms * layout_.rate / 1000, 0, layout_.frames);
    return true;
}

std::int64_t WaveSource::read(float* into, std::int64_t frames) {
    frames = std::min(frames, layout_.frames - at_);
    if (frames <= 0) return 0;
    std::vector<char> bytes(std::size_t(frames * layout_.frameBytes));
    const ssize_t got =
        ::pread(fd_, bytes.data(), bytes.size(), off_t(layout_.dataAt + at_ * layout_.frameBytes));
    if (got <= 0) return 0; // the file shrank: the song ends here
    // A frame cut in the middle is dropped, and the place moves on by whole frames only, so it
    // stays on a frame border.
    const std::int64_t whole = std::int64_t(got) / layout_.frameBytes;
    samplesToFloat(bytes.data(), std::size_t(whole * layout_.channels), layout_.kind, into);
    at_ += whole;
    return whole;
}

bool WaveSource::cutShort() const {
    struct stat st {};
    return ::fstat(fd_, &st) == 0 && std::int64_t(st.st_size) < bytesAtOpen_;
}

// `count` is samples, not frames, and `into` needs room for as many. Whole-number kinds are
// divided by their largest negative size: the 16-bit -32768 becomes -1 and 16384 becomes 0.5.
// Float samples are copied unchanged, even beyond that range.
void samplesToFloat(const char* bytes, std::size_t count, SampleKind kind, float* into) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < count; ++i) {
        switch (kind) {
        case SampleKind::Unsigned8: into[i] = (float(b[i]) - 128.0f) / 128.0f; break;
        case SampleKind::Signed16: {
            const auto v = std::int16_t(std::uint16_t(b[2 * i] | b[2 * i + 1] << 8));
            into[i] = float(v) / 32768.0f;
            break;
        }
        case SampleKind::Signed24: {
            const std::int32_t v =
                std::int32_t(std::uint32_t(b[3 * i]) << 8 | std::uint32_t(b[3 * i + 1]) << 16 |
                             std::uint32_t(b[3 * i + 2]) << 24) >>
                8;
            into[i] = float(v) / 8388608.0f;
            break;
        }
        case SampleKind::Signed32: {
            std::int32_t v;
            std::memcpy(&v, b + 4 * i, 4);
            into[i] = float(double(v) / 2147483648.0);
            break;
        }
        case SampleKind::Float32: std::memcpy(&into[i], b + 4 * i, 4); break;
        }
    }
}

} // namespace media
