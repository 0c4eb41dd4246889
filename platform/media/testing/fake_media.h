#pragma once
// A scriptable stand-in for every media device, for tests. While a FakeMedia lives, the process's
// command strings run through the real grammar and alias table onto fake devices that answer
// from the script: each file's length, frame rate and picture size, a disc's tracks, and exact
// strings that answer with a given reply or fail. Every string sent is recorded. Positions move
// with the runtime's clock while a device plays, so a test's fake clock drives them.
#include "platform/media/device.h"
#include "platform/media/session.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace media::testing {

struct FakeFile {
    std::int64_t lengthMs = 0;
    double framesPerSecond = 0; // above 0: a video with frames
    int width = 0, height = 0;  // the natural size of a video
    MciError openError = MciError::None;
};

class FakeMedia : public DeviceFactory {
public:
    FakeMedia();
    ~FakeMedia() override;

    // A file the fake devices can open, by its name as the command writes it (case ignored).
    void file(const std::string& element, FakeFile facts);
    // Any file not named by file() opens with these facts; without it such files fail to open.
    void anyFile(FakeFile facts);
    // The disc in the drive: the lengths of its tracks. Without it cdaudio opens fail.
    void disc(std::vector<std::int64_t> trackLengthsMs);
    void noDisc();
    // The exact command string answers with this reply, or fails with this error, in place of
    // the device.
    void answer(const std::string& command, std::string reply);
    void answer(const std::string& command, MciError error);

    // Every string sent, in order; clear() forgets them.
    const std::vector<std::string>& sent() const { return sent_; }
    void clear() { sent_.clear(); }
    // How many devices are open now.
    int openCount() const { return openCount_; }
    // Where the last play a device was given stops, in milliseconds; none for its end.
    std::optional<std::int64_t> playedTo() const { return playedTo_; }
    // Where the last "put window" a video device was given placed it: left, top, width, height.
    std::optional<std::array<int, 4>> placed() const { return placed_; }

    Answer<std::unique_ptr<Device>> open(const OpenRequest& request) override;

private:
    friend class FakeDevice;
    std::map<std::string, FakeFile> files_;
    std::optional<FakeFile> anyFile_;
    std::optional<std::vector<std::int64_t>> disc_;
    std::map<std::string, Outcome> answers_;
    std::vector<std::string> sent_;
    int openCount_ = 0;
    std::optional<std::int64_t> playedTo_;
    std::optional<std::array<int, 4>> placed_;
};

} // namespace media::testing
