#include "platform/media/song_device.h"

#include "platform/media/decoded_source.h"
#include "platform/media/host_path.h"
#include "platform/media/mp3_source.h"
#include "platform/media/sound_device.h"
#include "platform/media/wave_source.h"

#include <unistd.h>

namespace media {

Answer<std::unique_ptr<Device>> openSongDevice(const OpenRequest& request) {
    // Only a regular file is read: a FIFO or a device would hold the open.
    const int fd = openSongFile(request.hostPath);
    if (fd < 0) return MciError::CannotLoad;
    ::close(fd);
    if (auto wave = WaveSource::open(request.hostPath)) return openSoundDevice(std::move(wave));
    if (isMp3Name(request.hostPath))
        if (auto mp3 = Mp3Source::open(request.hostPath)) return openSoundDevice(std::move(mp3));
    auto decoded = DecodedSource::open(request.hostPath);
    if (auto* e = std::get_if<MciError>(&decoded)) return *e;
    return openSoundDevice(std::move(std::get<std::unique_ptr<DecodedSource>>(decoded)));
}

} // namespace media
