#include "platform/media/cd_device.h"
#include "platform/media/film_device.h"
#include "platform/media/sequencer_device.h"
#include "platform/media/session.h"
#include "platform/media/song_device.h"
#include "platform/media/sound_device.h"

namespace media {
namespace {

class RealDevices : public DeviceFactory {
public:
    Answer<std::unique_ptr<Device>> open(const OpenRequest& request) override {
        // A file started before the program's first command is taken over by its own open.
        const bool song = request.type == DeviceType::WaveAudio || request.type == DeviceType::MpegVideo2 ||
                          (request.type == DeviceType::MpegVideo && !request.parent);
        if (auto early = takePrestartedWave(song ? request.hostPath : std::string())) return early;
        switch (request.type) {
        case DeviceType::WaveAudio:
        case DeviceType::MpegVideo2: return openSongDevice(request);
        case DeviceType::MpegVideo:
        case DeviceType::AviVideo:
            // A film shows in a window; without one, only its sound is played.
            return request.parent ? openFilmDevice(request) : openSongDevice(request);
        case DeviceType::Sequencer: return openSequencerDevice(request);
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
