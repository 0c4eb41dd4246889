#pragma once
// The demo folder the documentation's pictures show: a few folders, pictures, songs, an archive,
// an encoded posting and a text, the same bytes and dates on every run.
#include <string>

namespace docs_shots {

// Lays the demo folder out at the host folder `folder` (made when missing). False, with `error`
// saying why, when a file could not be made.
bool layOutDemoFolder(const std::string& folder, std::string& error);

// A UUE posting whose data breaks off before its end: the small decoder keeps what it decoded
// and says so.
std::string cutShortPosting();

} // namespace docs_shots
