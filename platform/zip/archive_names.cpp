#include "platform/zip/archive_names.h"

#include "platform/zip/name_encoding_choice.h"

#include <cstring>
#include <vector>
#include <zip.h>

namespace zipio {

namespace {

// The stored bytes of an entry as read, and whether they carry the UTF-8 flag (or the UTF-8 name
// of the extra field that libzip puts in their place): libzip's strict reading gives those bytes
// as stored and converts all others from CP437.
struct Stored {
    const char* raw = nullptr;
    bool utf8 = false;
};

// The name as the archive was read.
Stored originalName(zip_t* archive, zip_uint64_t index) {
    Stored stored;
    stored.raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW | ZIP_FL_UNCHANGED);
    const char* strict = zip_get_name(archive, index, ZIP_FL_ENC_STRICT | ZIP_FL_UNCHANGED);
    stored.utf8 = stored.raw && strict && std::strcmp(strict, stored.raw) == 0;
    return stored;
}

// The name now: nothing for an entry deleted since, UTF-8 for one added since.
Stored storedName(zip_t* archive, zip_uint64_t index) {
    const char* current = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
    if (!current) return {};
    const Stored original = originalName(archive, index);
    return original.raw ? original : Stored{current, true};
}

} // namespace

ArchiveNames::ArchiveNames(zip_t* archive, std::optional<NameEncoding> preferred) : archive_(archive) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    std::vector<std::string_view> unflagged;
    for (zip_int64_t i = 0; i < count; ++i) {
        const Stored stored = originalName(archive, zip_uint64_t(i));
        if (stored.raw && !stored.utf8) unflagged.emplace_back(stored.raw);
    }
    encoding_ = chooseNameEncoding(unflagged, preferred ? preferred : userNameEncoding());
}

std::optional<std::string> ArchiveNames::text(std::uint64_t index) const {
    const Stored stored = storedName(archive_, index);
    if (!stored.raw) return std::nullopt;
    return stored.utf8 && isValidUtf8(stored.raw) ? std::string(stored.raw)
                                                  : entryNameText(stored.raw, encoding_);
}

} // namespace zipio
