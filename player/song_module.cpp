/*
 * Opens a song as an MPEGVideo device and hands it out through a plain C entry point.
 */
#include "player/song_module.h"

#include "platform/media/song_device.h"

extern "C" __attribute__((visibility("default"))) media::Device* melvoxOpenSong(const char* hostPath) {
    auto opened = media::openSongDevice(
        media::OpenRequest{media::DeviceType::MpegVideo, hostPath, hostPath, std::nullopt});
    auto* device = std::get_if<std::unique_ptr<media::Device>>(&opened);
    // Ownership leaves the unique_ptr here; any other outcome becomes nullptr.
    return device ? device->release() : nullptr;
}
