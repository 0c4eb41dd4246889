#pragma once
// The programs read drive paths ("C:\mail\photo.uue", "Z:\home\you\photo.uue", Z: being the
// host's root); a path given the host's way ("/home/you/photo.uue") would be read on the current
// drive and reported missing, so it is answered with the drive path to give instead.
#include <string>

namespace sys {

// The line for a path that begins with "/", naming the drive path of the same file (its blanks as
// no-break spaces, so that a box keeps it on one line); "" for any other.
std::string hostPathAdvice(const std::string& path);

} // namespace sys
