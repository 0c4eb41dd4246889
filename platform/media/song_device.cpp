#include "platform/media/song_device.h"

#include "platform/media/decoded_source.h"
#include "platform/media/host_path.h"
#include "platform/media/mp3_length.h"
#include "platform/media/sound_device.h"
#include "platform/media/wave_source.h"

#include <filesystem>
#include <unistd.h>

namespace media {
namespace {

bool isMp3(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& ch : ext) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return ext == ".mp3";
}

} // namespace

Answer<std::unique_ptr<Device>> openSongDevice(const OpenRequest& request) {
    // Only a regular file is read: a FIFO or a device would hold the open.
    const int fd = openSongFile(request.hostPath);
    if (fd < 0) return MciError::CannotLoad;
    ::close(fd);
    if (auto wave = WaveSource::open(request.hostPath)) return openSoundDevice(std::move(wave));
    // An MP3 without a frame count is timed by its frames, not its first frame's bit rate.
    std::optional<std::int64_t> length;
    if (isMp3(request.hostPath)) length = mpegAudioFileLengthMs(request.hostPath);
    auto decoded = DecodedSource::open(request.hostPath, length);
    if (auto* e = std::get_if<MciError>(&decoded)) return *e;
    return openSoundDevice(std::move(std::get<std::unique_ptr<DecodedSource>>(decoded)));
}

} // namespace media
