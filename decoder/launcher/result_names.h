#pragma once
// Names in the results list: the free-name rule for renames, and camera snapshots that arrive
// without their picture extension.
#include <optional>
#include <string>

namespace decoder {

// Longer than 10 characters, beginning "snapshot-f" and not ending in "jpg" (any case).
bool isSnapshotWithoutJpg(const std::string& name);

// Renames `from` to a free name made from `to` in the same folder, never over a file; the name
// it got, or nothing.
std::optional<std::string> renameToFreeName(const std::string& hostFolder, const std::string& from,
                                            const std::string& to);

} // namespace decoder
