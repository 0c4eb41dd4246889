#pragma once
// Positions between milliseconds and the time formats the programs choose: frames of a video,
// and tracks, minutes, seconds and frames (75 a second) of a disc whose tracks follow each
// other from 0 ms.
#include "platform/media/command_parser.h"
#include "platform/media/mci_error.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace media {

struct Timeline {
    double framesPerSecond = 0;         // video only
    std::vector<std::int64_t> tracksMs; // disc only
};

// A position as a command wrote it ("2", "2:01:30:00" in tmsf) in milliseconds.
[[nodiscard]] std::variant<std::int64_t, MciError>
positionFromText(const std::string& text, TimeFormat format, const Timeline& timeline);
// A position as a status reply writes it: decimal, or "tt:mm:ss:ff" in tmsf.
std::string positionText(std::int64_t ms, TimeFormat format, const Timeline& timeline);
// A length as a status reply writes it: decimal, or "mm:ss:ff" in tmsf.
std::string lengthText(std::int64_t ms, TimeFormat format, const Timeline& timeline);

} // namespace media
