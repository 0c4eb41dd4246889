#include "platform/media/cd_device.h"
#include "platform/media/film_device.h"
#include "platform/media/host_path.h"
#include "platform/media/opening_device.h"
#include "platform/media/sequencer_device.h"
#include "platform/media/session.h"
#include "platform/media/song_device.h"
#include "platform/media/sound_device.h"

#include <unistd.h>

namespace media {
namespace {

// A file that is missing or no regular file is told at once; the rest of its open (reading and
// timing the file, loading the sound font, the server's first answer) runs off the caller's
// thread, so the window that sent it goes on meanwhile.
Answer<std::unique_ptr<Device>>
openWhileCallerGoesOn(const OpenRequest& request,
                      Answer<std::unique_ptr<Device>> (*open)(const OpenRequest&)) {
    const int fd = openSongFile(request.hostPath);
    if (fd < 0) return MciError::CannotLoad;
    ::close(fd);
    return openInBackground([request, open] { return open(request); });
}

class RealDevices : public DeviceFactory {
public:
    Answer<std::unique_ptr<Device>> open(const OpenRequest& request) override {
        // A file started before the program's first command is taken over by its own open.
        const bool song = request.type == DeviceType::WaveAudio || request.type == DeviceType::MpegVideo2 ||
                          (request.type == DeviceType::MpegVideo && !request.parent);
        if (auto early = takePrestartedWave(song ? request.hostPath : std::string())) return early;
        switch (request.type) {
        case DeviceType::WaveAudio:
        case DeviceType::MpegVideo2: return openWhileCallerGoesOn(request, openSongDevice);
        case DeviceType::MpegVideo:
        case DeviceType::AviVideo:
            // A film shows in a window; without one, only its sound is played.
            return request.parent ? openFilmDevice(request) : openWhileCallerGoesOn(request, openSongDevice);
        case DeviceType::Sequencer: return openWhileCallerGoesOn(request, openSequencerDevice);
        case DeviceType::CdAudio: return openCdDevice();
        }
        return MciError::UnknownType;
    }
};

RealDevices& realDevices() {
    static RealDevices devices;
    return devices;
}

} // namespace

Session& processSession() {
    static Session session(realDevices());
    return session;
}

void useDeviceFactory(DeviceFactory* factory) {
    processSession().setFactory(factory ? *factory : static_cast<DeviceFactory&>(realDevices()));
}

} // namespace media
