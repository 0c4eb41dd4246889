#pragma once
// Favourite pictures lists: ".fpl" files in the program's folder, one picture's full path a
// line (CR LF), in the order of adding, letter case kept. Every reader takes whole lines (CR LF,
// CR or LF ends one, so a list saved by a Linux editor reads the same), with blanks and the
// quotes around a line dropped: a path holding a comma stays one entry. Comparisons ignore case.
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace decoder::books {

// How many entries the duplicate check looks at.
inline constexpr std::size_t kDuplicateCheckEntries = 2000;

// programDir + "\" + name + ".fpl".
std::string favouriteListPath(const std::string& programDir, const std::string& name);
// The name shown for a list file: its file name less the last four characters.
std::string favouriteListName(const std::string& fileName);
// A name the user typed for a list or a new folder: one plain name that the file system takes
// (no folder separator, drive colon, "..", list separator, or character Windows refuses).
bool isUsableTypedName(const std::string& name);

// The list's entries in order, empty lines included, at most maxEntries; none when the file
// cannot be read.
std::vector<std::string> readFavourites(const std::string& listPath,
                                        std::size_t maxEntries = std::numeric_limits<std::size_t>::max());

// The list's entries that are not empty.
std::size_t countFavourites(const std::string& listPath);
// "No pictures on the list", "1 picture on the list", "n pictures on the list".
std::string favouritesCountText(std::size_t count);

enum class AddOutcome {
    Added,         // the entry is the list's new last line (the list was created when missing)
    AlreadyListed, // it stands, in any letter case, among the first 2,000 entries: nothing written
    NotWritten,    // the list could not be created or written, or is read-only
};
// Appends the entry to the list unless it is already there.
[[nodiscard]] AddOutcome addFavourite(const std::string& listPath, const std::string& entry);
// The message for AlreadyListed.
std::string alreadyListedMessage(const std::string& entry);

// Rewrites the list (created empty when missing) without any line naming the picture, in any
// letter case; the other lines keep their order and case. The new list is written beside the
// old one and takes its place only when whole. False when it could not be written, or is
// read-only (left as it is).
[[nodiscard]] bool removeFavourite(const std::string& listPath, const std::string& picture);

// The pictures of a list as the picture-book wizard takes them: each non-empty line whole.
std::vector<std::string> favouritesForWizard(const std::string& listPath);

} // namespace decoder::books
