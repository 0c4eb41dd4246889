#pragma once
// The drive bar's captions: a drive's letter and colon in lower case, with one blank in front
// for every drive but the current one. The blank marks a drive that is not current; whoever
// takes a drive from a caption drops it first.
#include <string>

namespace hub {

// The caption of the current drive: the first two characters of the current directory in
// lower case ("c:").
std::string currentDriveCaption(const std::string& currentDir);
// The caption of the drive-box entry ("d: [label]") as the bar shows it: "d:" for the current
// drive, " d:" for any other.
std::string driveBarCaption(const std::string& driveEntry, const std::string& currentDir);
// Whether a caption, with or without its blank, names the current drive.
bool namesCurrentDrive(const std::string& caption, const std::string& currentDir);
// The drive a caption names, without the blank of a drive that is not current ("d:").
std::string driveOfCaption(const std::string& caption);

} // namespace hub
