#include "platform/media/cd_device.h"
#include "platform/media/file_device.h"
#include "platform/media/film_device.h"
#include "platform/media/pcm_wave_device.h"
#include "platform/media/sequencer_device.h"
#include "platform/media/session.h"

namespace media {
namespace {

class RealDevices : public DeviceFactory {
public:
    Answer<std::unique_ptr<Device>> open(const OpenRequest& request) override {
        // A file started before the program's first command is taken over by its own open.
        const bool wave = request.type == DeviceType::WaveAudio;
        if (auto early = takePrestartedWave(wave ? request.hostPath : std::string())) return early;
        switch (request.type) {
        case DeviceType::WaveAudio:
            // Plain PCM goes straight to the sound server; anything else to the backend.
            {
                auto light = openPcmWaveDevice(request.hostPath);
                auto* device = std::get_if<std::unique_ptr<Device>>(&light);
                if (!device || *device) return light;
            }
            [[fallthrough]];
        case DeviceType::MpegVideo2:
            return openFileDevice(OpenRequest{request.type, request.hostPath, request.element, std::nullopt});
        case DeviceType::MpegVideo:
        case DeviceType::AviVideo: return request.parent ? openFilmDevice(request) : openFileDevice(request);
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
