#include "platform/media/song_device.h"

#include "platform/media/decoded_source.h"
#include "platform/media/host_path.h"
#include "platform/media/mp3_source.h"
#include "platform/media/sound_device.h"
#include "platform/media/sound_output.h"
#include "platform/media/wave_source.h"

#include <unistd.h>

namespace media {
namespace {

// The format most songs have, which the server is first asked for.
constexpr SoundFormat kLikelyFormat{44100, 2};

} // namespace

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
    const int fd = openSongFile(request.hostPath);
    if (fd < 0) return MciError::CannotLoad;
    ::close(fd);
    if (auto wave = WaveSource::open(request.hostPath)) return openSoundDevice(std::move(wave));
    // The server first: a long MP3's frames are not read for nothing while none answers (a song
    // waiting for one is opened again every second). Its output serves a song of its format.
    auto probe = connectSoundOutput(kLikelyFormat.rate, kLikelyFormat.channels);
    if (auto* e = std::get_if<MciError>(&probe)) return *e;
    auto output = std::get<std::shared_ptr<SoundOutput>>(std::move(probe));
    auto opened = openSongSource(request.hostPath);
    if (auto* e = std::get_if<MciError>(&opened)) return *e;
    auto source = std::get<std::unique_ptr<SampleSource>>(std::move(opened));
    if (source->rate() != output->format().rate || source->channels() != output->format().channels)
        return openSoundDevice(std::move(source));
    return openSoundDevice(std::move(source), std::move(output));
}

} // namespace media
