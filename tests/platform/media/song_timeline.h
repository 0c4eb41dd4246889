#pragma once
// Waiting for a song to move, keeping what it said meanwhile: a song that does not move says why.
#include "media_fixtures.h"
#include "platform/media/mci.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace media_test {

// Whether the song `alias` plays past `pastMs` within `span`. Each change of its mode and
// position (with their errors) goes to `said`, with its time since the wait began.
inline bool playsPast(const std::string& alias, std::int64_t pastMs, std::chrono::milliseconds span,
                      std::string& said) {
    std::string last;
    const auto begin = std::chrono::steady_clock::now();
    return within(span, [&] {
        const media::MciAnswer m = media::mciSend("status " + alias + " mode"),
                               p = media::mciSend("status " + alias + " position");
        const std::string now = m.reply + " (error " + std::to_string(m.error) + "), position " + p.reply +
                                " (error " + std::to_string(p.error) + ")";
        if (now != last) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - begin);
            said += "\n  at " + std::to_string(ms.count()) + " ms: " + now;
        }
        last = now;
        return m.reply == "playing" && p.error == 0 && !p.reply.empty() && std::stoll(p.reply) > pastMs;
    });
}

} // namespace media_test
