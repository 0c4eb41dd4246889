#pragma once
// Names in the results list: the free-name rule for renames, camera snapshots that arrive
// without their picture extension, and pictures known by their first bytes.
#include <optional>
#include <string>

namespace decoder {

// Longer than 10 characters, beginning "snapshot-f" and not ending in "jpg" (any case).
bool isSnapshotWithoutJpg(const std::string& name);

// Renames `from` to a free name made from `to` in the same folder, never over a file; the name
// it got, or nothing.
std::optional<std::string> renameToFreeName(const std::string& hostFolder, const std::string& from,
                                            const std::string& to);

// A picture by its first bytes: "GIF", or a JPEG's start-of-image marker followed by another
// marker (FF D8 FF; a first byte 255 alone is not enough, a UTF-16 text starts FF FE).
enum class PictureStart { None, Gif, Jpeg };
PictureStart pictureStart(const std::string& hostPath);

} // namespace decoder
