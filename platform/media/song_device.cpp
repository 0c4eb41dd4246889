#include "platform/media/song_device.h"

#include "platform/media/decoded_source.h"
#include "platform/media/host_path.h"
#include "platform/media/mp3_source.h"
#include "platform/media/sound_device.h"
#include "platform/media/wave_source.h"

#include <unistd.h>

namespace media {

Answer<std::unique_ptr<SampleSource>> openSongSource(const std::string& hostPath) {
    // Only a regular file is read: a FIFO or a device would hold the open.
    const int fd = openSongFile(hostPath);
    if (fd < 0) return MciError::CannotLoad;
    ::close(fd);
    if (auto wave = WaveSource::open(hostPath)) return std::unique_ptr<SampleSource>(std::move(wave));
    if (isMp3Name(hostPath))
        if (auto mp3 = Mp3Source::open(hostPath)) return std::unique_ptr<SampleSource>(std::move(mp3));
    auto decoded = DecodedSource::open(hostPath);
    if (auto* e = std::get_if<MciError>(&decoded)) return *e;
    return std::unique_ptr<SampleSource>(std::move(std::get<std::unique_ptr<DecodedSource>>(decoded)));
}

Answer<std::unique_ptr<Device>> openSongDevice(const OpenRequest& request) {
    auto source = openSongSource(request.hostPath);
    if (auto* e = std::get_if<MciError>(&source)) return *e;
    return openSoundDevice(std::move(std::get<std::unique_ptr<SampleSource>>(source)));
}

} // namespace media
