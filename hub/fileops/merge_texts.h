/*
 * Gathers the message texts of the merge and split handlers in the hub namespace: the stop and
 * too-few-files wording comes from part_merge, so that callers here use it unqualified, and the
 * merge panel's own explanations are added beside it.
 */
#pragma once
// What the merge panel and the splitter tell the user.
#include "common/part_merge/stop_text.h"

#include <string>

namespace hub {

using part_merge::kNotEnoughToMerge;

// Command11_Click shows each entry in a message box of its own, in array order, so an added entry
// needs no change there. Adjacent literals join into one text and only a comma ends an entry;
// dropping that comma would run two explanations together and still compile. The wording counts
// the panel's buttons by position, so moving a button means rewording its entry.
inline constexpr const char* kMergeExplanations[] = {
    " The way to add files to this list is on the Edit menu on the top menu bar of the program. The first "
    "button here, 'Merge files as text' simply merges one file to another, this is useful for text files you "
    "wish to merge into a larger one. This is good for combining a lot of small miscelleaneous text files "
    "into "
    "a single larger one.",
    " The second button, 'Merge files as binary' is to restore binary files which were broken up by this "
    "program. This is good for breaking up large zip, avi, etc. files to fit on a single floppy disk. The "
    "way to "
    "break up these files is on the Edit menu on the menu bar at the top of the program under item 'Breakup "
    "binary (zip, avi,etc.) file'. These must be listed proper order (part 1, part 2, etc).",
    " The third button, 'Merge and decode if yEnc encoded' does exactly that to multi-parth yEncoded files. "
    "The "
    "can be in any order on the list but have to be all for the same file.",
    " The fourth button, 'Merge and decode these files' is for text encoded files (UUE, MIME, BIN-HEX) which "
    "span more than one text file. They must be added to the list in the correct order, part 1 must be at "
    "the "
    "top of the list, part 2 below it, etc. This simply combines the files as text, then decodes the "
    "combined "
    "file to restore the original file encoded. This for multi-part messages UUE, MIME, or BASE-64 encoded. "
    "These must be listed proper order (part 1, part 2, etc).",
    " The fifth button, 'Delete files on merge list' will erase the files on the list from your hard drive. "
    "This is an easy way to clean up the file parts after merging them.",
    " The sixth button, 'Clear merge list' simply clears the list, no files will be erased.",
};

using part_merge::stopText;

} // namespace hub
