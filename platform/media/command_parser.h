#pragma once
// Reads one command string into a Command: words without regard to case, numbers in decimal,
// a double-quoted word taken whole whatever it holds. Only the commands and keywords the
// programs send are known; anything else is refused with the matching error.
#include "platform/media/mci_error.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace media {

enum class Verb { Open, Close, Play, Pause, Resume, Stop, Seek, Set, SetAudio, Status, Where, Put };
enum class TimeFormat { Milliseconds, Frames, Tmsf };
enum class StatusItem { Length, Position, Speed, Mode, NumberOfTracks };

struct Command {
    Verb verb = Verb::Status;
    std::string target;        // the alias; for open the element or device name
    bool targetQuoted = false; // a quoted open target is always a file, never a device name
    // open
    std::string type;  // "" when not given
    std::string alias; // "" when not given
    std::optional<std::int64_t> parent;
    // play and seek: positions as written, read in the device's time format later
    std::optional<std::string> from, to;
    // set, setaudio
    std::optional<TimeFormat> timeFormat;
    std::optional<std::int64_t> speed;
    std::optional<std::int64_t> volume;
    // status
    StatusItem item = StatusItem::Length;
    std::optional<std::int64_t> track;
    // put
    std::array<std::int64_t, 4> window{};
};

using ParseResult = std::variant<Command, MciError>;

[[nodiscard]] ParseResult parseCommand(std::string_view text);

// Case-insensitive comparison of ASCII words.
bool sameWord(std::string_view a, std::string_view b);

} // namespace media
