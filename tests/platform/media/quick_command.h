// A media command that must answer without waiting on the sound server.
#pragma once

#include "platform/media/mci.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace media_test {

// Sends the command and checks that it answered well before any wait on the server could end
// (libpulse gives up after many seconds); a loaded machine's slowness stays far inside.
inline media::MciAnswer quickly(const std::string& command) {
    using namespace std::chrono_literals;
    const auto start = std::chrono::steady_clock::now();
    media::MciAnswer answer = media::mciSend(command);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s) << command;
    return answer;
}

// The answer to "status <alias> length" once the device's open is done (a song opens off the
// caller's thread and its length reads 0 until then): the length, or the error the open ended in.
inline media::MciAnswer lengthOnceOpen(const std::string& alias) {
    using namespace std::chrono_literals;
    const auto end = std::chrono::steady_clock::now() + 10s;
    for (;;) {
        media::MciAnswer answer = quickly("status " + alias + " length");
        if (answer.error != 0 || answer.reply != "0" || std::chrono::steady_clock::now() > end) return answer;
        std::this_thread::sleep_for(10ms);
    }
}

} // namespace media_test
