#pragma once
// Media control by command strings: "open x.mp3 type MPEGVideo alias mp3", "play mp3",
// "status mp3 position" and so on. Keywords are read without regard to case, numbers are
// decimal, and a file name in double quotes is one word whatever it holds.
#include "platform/media/file_words.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace media {

// Runs one command. Returns 0 or an error number. A reply (the answer of a query) is written
// into `reply` (`replyLength` bytes including the closing NUL) and cut to fit; a failed command
// leaves the reply empty. `reply` may be null when `replyLength` is 0. `callbackWindow` is
// accepted and unused: no command asks for notification.
[[nodiscard]] unsigned mciSendStringA(std::string_view command, char* reply, unsigned replyLength,
                                      std::int64_t callbackWindow = 0);

// The text of an error number, cut to `length` bytes including the NUL. False for an unknown
// number (the buffer then holds a text that says so) or a buffer of no length.
bool mciGetErrorStringA(unsigned error, char* text, unsigned length);

// Runs one command; when it fails, shows the error's text in a plain message box and returns
// false.
bool mciExecute(std::string_view command);

// The same calls for C++ callers that want whole strings.
struct MciAnswer {
    unsigned error = 0;
    std::string reply;
};
[[nodiscard]] MciAnswer mciSend(std::string_view command);

} // namespace media
