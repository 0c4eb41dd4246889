#pragma once
// Hyperlink files (.hyp): one line, target "^" caption. A target may begin with a marker for a
// base folder: "hd$" home, "rt$" root, "!" the user's profile folder.
#include <optional>
#include <string>

namespace common {

inline constexpr const char* kHyperlinkExtension = ".hyp";

struct Hyperlink {
    std::string target;
    std::string caption;
};

// Splits the file's first item at its first "^"; without one the whole item is the target.
Hyperlink splitHyperlinkItem(const std::string& item);

// The file's one line, with its line end.
std::string hyperlinkLine(const std::string& target, const std::string& caption);

struct MarkerBases {
    std::string homeDir;
    std::string rootDir;
    std::string profileRoot; // "" on systems without profiles: "!" then stays as it is
    std::string userName;
};

// Replaces "hd$", then "rt$", then "!" at the start of the target, each on the result of the
// step before.
std::string expandHyperlinkTarget(const std::string& target, const MarkerBases& bases);

// The first line of a .hyp file whole (commas and quotes are part of the target and caption);
// nothing when the file cannot be read (the Err record says why).
std::optional<std::string> readHyperlinkLine(const std::string& path);

// The hyperlink in a .hyp file: its first line; an unreadable file gives an empty target.
Hyperlink readHyperlinkFile(const std::string& path);

// Writes caption.hyp in the folder holding target^caption. Refuses (false, with the reason in
// the Err record) a file name that is not a plain name, a target holding "^" and a line end in
// either part, none of which the file could give back; reports a failed write.
bool writeHyperlinkFile(const std::string& folder, const std::string& target, const std::string& caption);
// The same under a file name of its own (fileName.hyp), the caption kept apart in the line.
bool writeHyperlinkFile(const std::string& folder, const std::string& fileName, const std::string& target,
                        const std::string& caption);

} // namespace common
