/*
 * Turns an Outcome into the sentence shown to the user, chosen by its stop. Input failures are
 * told under the outcome's own name, write failures under the caller's output name.
 */
#include "common/part_merge/stop_text.h"

namespace part_merge {

std::string stopText(const Outcome& outcome, const std::string& output) {
    // Without a system text the brackets vanish too; "Disk full" becomes " (Disk full)".
    const std::string reason = outcome.reason.empty() ? "" : " (" + outcome.reason + ")";
    switch (outcome.stop) {
    case Stop::None:
    case Stop::Declined: return {};
    case Stop::NotEnoughFiles: return kNotEnoughToMerge;
    case Stop::NotMultipartYenc: return outcome.name + " is not a multipart yEnc encoded file.";
    case Stop::CannotOpen: return outcome.name + " could not be opened" + reason + ". Nothing was written.";
    case Stop::ReadFailed: return outcome.name + " could not be read" + reason + ". Nothing was written.";
    case Stop::WriteFailed:
        return output + " could not be written" + reason + ". Nothing was written; any earlier " + output +
               " is left as it was.";
    case Stop::UnsafeName:
        return "\"" + outcome.name +
               "\" is not a file this folder can be given here: it is no plain file name, or "
               "it names one of the files being read. Nothing was written.";
    case Stop::Empty: return output + " would have no contents. Nothing was written.";
    case Stop::PiecesIncomplete:
        // The reason stands here without brackets, as the main part of the sentence.
        return "The pieces of " + output + " cannot be joined: " + outcome.reason + ". Nothing was written.";
    }
    // Reached only by a value outside the enumerators.
    return {};
}

} // namespace part_merge
