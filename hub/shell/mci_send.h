#pragma once
// The hub's one-call media command: the reply of a command string, or its error text.
#include <string>

namespace hub {

// Sends one command string. Returns the reply (at most 255 characters), or, when the command
// fails, the error's text in its place: the caller cannot tell the two apart.
std::string mcisend(const std::string& command);

} // namespace hub
