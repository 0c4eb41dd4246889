#pragma once
// Copying every picture of a favourites list into one folder, each under its own name. A file
// that lay in the folder before the copy began is replaced only when the user says so; among
// the list's own pictures a later one of a name replaces the earlier one. Each copy is written
// beside its final name and renamed into place, so a failed copy leaves what was there.
#include <cstddef>
#include <string>

namespace decoder::books {

enum class ReplaceAnswer { Yes, No, Cancel };

// Asks whether a file already in the target folder (its Windows path) is to be replaced.
class CopyQuestions {
public:
    virtual ~CopyQuestions() = default;
    virtual ReplaceAnswer replaceExisting(const std::string& targetFile) = 0;
};

struct CopyReport {
    std::size_t copied = 0;
    std::size_t kept = 0;   // pictures not copied over a file in the way that the user chose to keep
    std::size_t failed = 0; // pictures gone or unreadable, names that are no file name, failed writes
    bool cancelled = false;
};

// Copies the pictures of the list (its non-empty lines) into `folder` (a Windows path).
[[nodiscard]] CopyReport copyFavourites(const std::string& listPath, const std::string& folder,
                                        CopyQuestions& questions);

// The question for a file in the way, and the one message for pictures that were not copied
// ("" when all were).
std::string replaceQuestion(const std::string& targetFile);
std::string notCopiedMessage(const CopyReport& report);

} // namespace decoder::books
