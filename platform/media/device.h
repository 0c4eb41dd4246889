#pragma once
// One open device as the command layer drives it: positions and lengths in milliseconds, the
// layer converting to and from the time format the program chose.
#include "platform/media/mci_error.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace media {

enum class DeviceType { WaveAudio, MpegVideo, MpegVideo2, Sequencer, CdAudio, AviVideo };
enum class Mode { Stopped, Playing, Paused, NotReady };

// The type named in an open command ("MPEGVideo", any case); nullopt for an unknown name.
std::optional<DeviceType> deviceTypeNamed(std::string_view name);
// The type a file opens as when the command names none, by its extension.
DeviceType deviceTypeForFile(std::string_view path);
const char* modeText(Mode m);

template <typename T>
using Answer = std::variant<T, MciError>;

struct OpenRequest {
    DeviceType type = DeviceType::MpegVideo;
    std::string hostPath;               // the file; "" for a device without media files (cdaudio)
    std::string element;                // the file as the command named it
    std::optional<std::int64_t> parent; // the window a video shows in
};

struct VideoSize {
    int width = 0, height = 0;
};

class Device {
public:
    virtual ~Device() = default;
    // Playback from `fromMs` (the current place when absent) up to `toMs` (the end when absent).
    [[nodiscard]] virtual MciError play(std::optional<std::int64_t> fromMs,
                                        std::optional<std::int64_t> toMs) = 0;
    [[nodiscard]] virtual MciError pause() = 0;
    [[nodiscard]] virtual MciError resume() = 0;
    [[nodiscard]] virtual MciError stop() = 0;
    [[nodiscard]] virtual MciError seek(std::int64_t ms) = 0;
    [[nodiscard]] virtual Answer<std::int64_t> lengthMs() = 0;
    [[nodiscard]] virtual Answer<std::int64_t> positionMs() = 0;
    virtual Mode mode() = 0;
    // 0 to 1000.
    [[nodiscard]] virtual MciError setVolume(int volume) = 0;
    // 1000 is normal speed.
    [[nodiscard]] virtual MciError setSpeed(int speed) { return MciError::NotSupported; }
    virtual int speed() { return 1000; }
    // Tracks of a disc in milliseconds, back to back from 0; one track for a file.
    [[nodiscard]] virtual Answer<std::vector<std::int64_t>> trackLengthsMs() {
        auto length = lengthMs();
        if (auto* e = std::get_if<MciError>(&length)) return *e;
        return std::vector<std::int64_t>{std::get<std::int64_t>(length)};
    }
    // Video only: the natural picture size, the frame rate and the child window's place.
    [[nodiscard]] virtual Answer<VideoSize> naturalSize() { return MciError::NotSupported; }
    virtual double framesPerSecond() { return 0; }
    [[nodiscard]] virtual MciError putWindow(int left, int top, int width, int height) {
        return MciError::NotSupported;
    }
    // A song started before the program's first command is taken over by the program's open as it
    // stands: that open's own play goes on from there, and a song already played to its end
    // stays there instead of starting again.
    virtual void takeOver() {}
};

// Opens devices: the real ones, or a test's fake.
class DeviceFactory {
public:
    virtual ~DeviceFactory() = default;
    [[nodiscard]] virtual Answer<std::unique_ptr<Device>> open(const OpenRequest& request) = 0;
};

} // namespace media
