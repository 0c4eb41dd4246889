#pragma once
// The alias table and the command runner: each command string is read, its alias looked up
// and the open device driven, and the reply written in the device's time format. One session
// serves the whole process (processSession); tests may make their own over a fake factory.
#include "platform/media/command_parser.h"
#include "platform/media/device.h"

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace media {

struct Outcome {
    MciError error = MciError::None;
    std::string reply;
};

class Session {
public:
    explicit Session(DeviceFactory& factory) : factory_(&factory) {}
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    [[nodiscard]] Outcome send(std::string_view command);
    // Closes every device; used when the program or a test ends.
    void closeAll();
    void setFactory(DeviceFactory& factory) { factory_ = &factory; }
    // Seen before each command runs; a test's hook can record it or answer in its place.
    using Hook = std::function<std::optional<Outcome>(std::string_view)>;
    void setHook(Hook hook) { hook_ = std::move(hook); }

private:
    struct OpenDevice {
        std::string alias;
        DeviceType type;
        std::unique_ptr<Device> device;
        TimeFormat format = TimeFormat::Milliseconds;
    };
    Outcome run(const Command& c);
    Outcome open(const Command& c);
    Outcome status(OpenDevice& d, const Command& c);
    Outcome play(OpenDevice& d, const Command& c);
    Outcome setTimeFormat(OpenDevice& d, TimeFormat format);
    OpenDevice* find(std::string_view alias);

    std::recursive_mutex mutex_;
    DeviceFactory* factory_;
    Hook hook_;
    std::vector<OpenDevice> open_;
};

// The process's session, over the real devices unless a test put its own factory in place.
Session& processSession();
// Puts a test's devices in place of the real ones for the whole process (nullptr: the real ones).
void useDeviceFactory(DeviceFactory* factory);

} // namespace media
