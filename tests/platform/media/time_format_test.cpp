// Positions between milliseconds and the frames and tmsf formats.
#include "platform/media/time_format.h"

#include <gtest/gtest.h>

using media::MciError;
using media::TimeFormat;

namespace {

// Converts positions from text to milliseconds and back on two timelines: a disc with three track
// lengths and no frame rate, and a film at 25 frames a second with no tracks. The tmsf rows rest
// on the sums of the lengths: the tracks start at 0, 180000 and 380000 ms, and the disc ends at
// 625000.
const media::Timeline disc{0, {180000, 200000, 245000}};
const media::Timeline film{25, {}};

TEST(TimeFormat, TextToMilliseconds) {
    struct Case {
        const char* text;
        TimeFormat format;
        const media::Timeline& timeline;
        // Variants are equal only if they hold the same alternative, so an error cannot pass for a
        // number.
        std::variant<std::int64_t, MciError> ms;
    } cases[] = {
        {"1234", TimeFormat::Milliseconds, disc, std::int64_t{1234}},
        {"25", TimeFormat::Frames, film, std::int64_t{1000}},
        {"1", TimeFormat::Frames, film, std::int64_t{40}},
        {"1", TimeFormat::Tmsf, disc, std::int64_t{0}},
        {"2", TimeFormat::Tmsf, disc, std::int64_t{180000}},
        {"3", TimeFormat::Tmsf, disc, std::int64_t{380000}},
        {"2:01:30:00", TimeFormat::Tmsf, disc, std::int64_t{270000}},
        {"2:0:0:75", TimeFormat::Tmsf, disc, MciError::BadNumber},
        {"0", TimeFormat::Tmsf, disc, MciError::OutOfRange},
        {"4", TimeFormat::Tmsf, disc, MciError::OutOfRange},
        {"2:1:2:3:4", TimeFormat::Tmsf, disc, MciError::BadNumber},
        {"25", TimeFormat::Frames, disc, MciError::BadTimeFormat},
        {"12a", TimeFormat::Milliseconds, disc, MciError::BadNumber},
        // Packed: the track in the low byte, minutes in the next.
        {"258", TimeFormat::Tmsf, disc, std::int64_t{240000}},
    };
    // "2:01:30:00" is 180000 + 90000 = 270000, and 258 is 1 * 256 + 2: track 2, minute 1.
    for (const Case& c : cases)
        EXPECT_EQ(media::positionFromText(c.text, c.format, c.timeline), c.ms) << c.text;
}

TEST(TimeFormat, MillisecondsToReplies) {
    EXPECT_EQ(media::positionText(180000, TimeFormat::Tmsf, disc), "02:00:00:00");
    // At 75 frames a second, 999 ms is 74.925 frames, cut down to 74.
    EXPECT_EQ(media::positionText(179999, TimeFormat::Tmsf, disc), "01:02:59:74");
    EXPECT_EQ(media::positionText(625000, TimeFormat::Tmsf, disc),
              "03:04:05:00"); // the end stays in the last track
    EXPECT_EQ(media::lengthText(245000, TimeFormat::Tmsf, disc), "04:05:00");
    EXPECT_EQ(media::positionText(10000, TimeFormat::Frames, film), "250");
    // Film frames round to the nearest instead: 1019 ms is 25.475 frames, 1020 ms is 25.5.
    EXPECT_EQ(media::positionText(1019, TimeFormat::Frames, film), "25");
    EXPECT_EQ(media::positionText(1020, TimeFormat::Frames, film), "26");
    EXPECT_EQ(media::positionText(42, TimeFormat::Milliseconds, film), "42");
}

} // namespace
