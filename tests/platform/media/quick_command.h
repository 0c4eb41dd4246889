// A media command that must answer without waiting on the sound server.
#pragma once

#include "platform/media/mci.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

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

} // namespace media_test
