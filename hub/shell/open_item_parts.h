#pragma once
// The longer cases of opening an item: hyperlinks, copy/move lists and packed documents.
#include <string>

namespace hub {

class MainWindow;

// Hyperlinks that lead on to further hyperlinks are followed this many times at most.
inline constexpr int kMostLinksFollowed = 4;
inline constexpr const char* kLinkChainStopped =
    "   This hyperlink leads to another hyperlink again and again, so it was not followed.";

// Follows the hyperlink file `item`. For a file target returns true with the expanded target in
// `target` (after asking, when opening it would run a program); a folder target is shown, or,
// when it is missing, the user may delete the link: then false.
bool followHyperlink(MainWindow& f, const std::string& item, std::string& target);

// Fills the copy/move window's list from a .cbl list and shows it, or says the list is empty.
void openCopyMoveList(MainWindow& f, const std::string& item);

// Unpacks a packed text or document into a private temporary folder: the path of the unpacked
// file (the item's name with `extension` in place of its last three characters), or "" when it
// did not come out, after telling the user why.
std::string unpackDocument(const std::string& item, const std::string& extension);
// Deletes an unpacked file and its temporary folder.
void removeUnpacked(const std::string& path);
// Deletes the temporary folders of the unpacked files still open (the program ending meanwhile).
void removeAllUnpacked();

} // namespace hub
