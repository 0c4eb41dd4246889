/*
 * Copies the pictures named in a favourites list into one folder and counts how they fared. The
 * entries are taken in list order, cut to their file names and copied, with clashes settled
 * through the caller's CopyQuestions. Two sets of case-folded names carry earlier outcomes over to
 * later entries of the same name. The message functions turn a target path or the finished report
 * into text, so the copying itself shows nothing.
 */
#include "decoder/books/favourite_copy.h"

#include "decoder/books/favourite_lists.h"
#include "decoder/books/picture_names.h"

#include "platform/runtime/filesystem.h"
#include "platform/system/name_case.h"

#include <set>

namespace decoder::books {

CopyReport copyFavourites(const std::string& listPath, const std::string& folder, CopyQuestions& questions) {
    CopyReport report;
    std::set<std::string> copiedNames; // folded: written by this copy, so replaced without asking
    std::set<std::string> keptNames;   // folded: files in the way the user chose to keep
    for (const std::string& picture : readFavourites(listPath)) {
        if (picture.empty()) continue;
        const std::string name = fileNameOfPath(picture);
        if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
            ++report.failed;
            continue;
        }
        const std::string destination = joinWindowsPath(folder, name);
        const std::string key = sys::foldCase(name);
        // One No holds for the rest of the list: with cat.jpg kept, a later CAT.JPG counts as kept
        // without a second question.
        if (keptNames.count(key)) {
            ++report.kept;
            continue;
        }
        if (!copiedNames.count(key) && rt::getAttr(destination).has_value()) {
            const ReplaceAnswer answer = questions.replaceExisting(destination);
            // Cancel undoes nothing: earlier copies stay, and the picture asked about enters no
            // count.
            if (answer == ReplaceAnswer::Cancel) {
                report.cancelled = true;
                break;
            }
            if (answer == ReplaceAnswer::No) {
                keptNames.insert(key);
                ++report.kept;
                continue;
            }
        }
        if (rt::fileCopy(picture, destination)) {
            ++report.copied;
            // Recorded after success alone, so when a copy fails, a later picture of that name
            // still asks before replacing a file in the way.
            copiedNames.insert(key);
        } else {
            ++report.failed;
        }
    }
    return report;
}

std::string replaceQuestion(const std::string& targetFile) {
    return "The file " + targetFile + " is already there. Do you want to replace it with the picture " +
           "of the same name from the list?";
}

std::string notCopiedMessage(const CopyReport& report) {
    if (report.failed == 0) return {};
    if (report.failed == 1) return "1 picture on the list could not be copied.";
    return std::to_string(report.failed) + " pictures on the list could not be copied.";
}

} // namespace decoder::books
