#pragma once
// The video window's command layer: each routine builds a media command string for a device
// alias, sends it and turns the answer into a result. Commands answer "Success" or the device's
// error text; queries answer a whole number, or -1 when the device refuses. It also keeps the
// play range and the position bar's maximum in step with the film's length.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace player {

class Module1 {
public:
    // The play range that a play from 0 to 0 stands for, in frames.
    std::int32_t startPoint = 0;
    std::int32_t endPoint = 0;
    // Told the position bar's new maximum whenever the length in frames is read.
    std::function<void(int)> positionBarMax;

    // The highest maximum the position bar takes; longer films keep it.
    static constexpr std::int32_t kBarLimit = 32000;

    // Commands.
    std::string OpenMedia(std::int64_t parentWindow, const std::string& alias, const std::string& file,
                          const std::string& deviceType);
    // Plays from..to; a from or to that reads as 0 stands for startPoint or endPoint. The texts
    // must be numbers: anything else is reported twice in a message box and nothing is sent.
    std::string PlayMedia(const std::string& alias, const std::string& from, const std::string& to);
    std::string CloseMedia(const std::string& alias);
    std::string PauseMedia(const std::string& alias);
    std::string StopMedia(const std::string& alias);
    std::string ResumeMedia(const std::string& alias);
    std::string CloseAll();
    // With a width or height of 0 the window's own size in pixels takes the place of both.
    std::string PutWindow(std::int64_t window, const std::string& alias, std::int32_t left, std::int32_t top,
                          std::int32_t& width, std::int32_t& height);

    // Queries.
    std::int32_t GetLengthFrames(const std::string& alias);
    // The length in milliseconds; the time format is frames again afterwards.
    std::int32_t GetLengthMs(const std::string& alias);
    std::int32_t GetPosition(const std::string& alias);
    // The destination's width ("cx") or height ("cy"), any case; -1 for another item or a
    // refused query; none when the reply does not hold four numbers.
    [[nodiscard]] std::optional<std::int32_t> GetDestSize(const std::string& alias, const std::string& item);
    std::int32_t GetSpeed(const std::string& alias);
    std::int32_t GetPercentPlayed(const std::string& alias);
    // Frames a second; none (Err 11) when the length in milliseconds is 0.
    [[nodiscard]] std::optional<std::int32_t> GetFrameRate(const std::string& alias);
    // True when the position is at or past the length; a length of 0 is fetched first and
    // handed back through `length`.
    bool IsAtEnd(const std::string& alias, std::int32_t& length);

    // The [MCI] section of the Windows directory's system.ini; a missing key reads "None".
    static std::string ReadMciEntry(const std::string& key);
    static void WriteMciEntry(const std::string& key, const std::string& value);
};

} // namespace player
