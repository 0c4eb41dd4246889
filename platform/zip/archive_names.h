#pragma once
// The names of an archive open through libzip, all read the one way they decide together: the
// listing, the extraction, the opening of an entry and the saving back of a copy see the same
// names, and libzip's own reading of them (CP437 for every name without the UTF-8 flag) is never
// used to find an entry.
#include "platform/zip/entry_name.h"

#include <cstdint>
#include <optional>
#include <string>

struct zip;

namespace zipio {

class ArchiveNames {
public:
    // Decides from the names as the archive was read (entries added since are UTF-8 of ours).
    // `preferred` breaks a tie between code pages; the user's locale when not given.
    explicit ArchiveNames(struct zip* archive, std::optional<NameEncoding> preferred = std::nullopt);

    NameEncoding encoding() const { return encoding_; }
    // The entry's name in UTF-8; nothing for an index the archive does not hold.
    std::optional<std::string> text(std::uint64_t index) const;

private:
    struct zip* archive_;
    NameEncoding encoding_ = NameEncoding::Utf8;
};

} // namespace zipio
