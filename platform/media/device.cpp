/*
 * Maps device names and file extensions to device types, and modes to the words that report them.
 */
#include "platform/media/device.h"

#include "platform/media/command_parser.h"

#include <filesystem>

namespace media {

std::optional<DeviceType> deviceTypeNamed(std::string_view name) {
    static const std::pair<std::string_view, DeviceType> names[] = {
        {"waveaudio", DeviceType::WaveAudio},   {"mpegvideo", DeviceType::MpegVideo},
        {"mpegvideo2", DeviceType::MpegVideo2}, {"sequencer", DeviceType::Sequencer},
        {"cdaudio", DeviceType::CdAudio},       {"avivideo", DeviceType::AviVideo}};
    // Whole words are compared, so "mpegvideo" does not catch "mpegvideo2".
    for (const auto& [n, type] : names)
        if (sameWord(n, name)) return type;
    return std::nullopt;
}

DeviceType deviceTypeForFile(std::string_view path) {
    // Only the last extension counts, dot included: "a.b.MID" gives ".MID" and so Sequencer. A
    // name without one gives "" and falls through to MpegVideo.
    const std::string ext = std::filesystem::path(std::string(path)).extension().string();
    if (sameWord(ext, ".wav")) return DeviceType::WaveAudio;
    if (sameWord(ext, ".mid") || sameWord(ext, ".rmi") || sameWord(ext, ".midi"))
        return DeviceType::Sequencer;
    if (sameWord(ext, ".avi")) return DeviceType::AviVideo;
    return DeviceType::MpegVideo;
}

const char* modeText(Mode m) {
    switch (m) {
    case Mode::Stopped: return "stopped";
    case Mode::Playing: return "playing";
    case Mode::Paused: return "paused";
    case Mode::NotReady: return "not ready";
    }
    // Reached only by a value outside the enumerators.
    return "not ready";
}

} // namespace media
