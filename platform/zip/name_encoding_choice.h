#pragma once
// The one code page all of an archive's names without the UTF-8 flag are read in, decided from
// all of them together: read name by name, a Western name with two accented letters side by side
// passes for Shift_JIS and a katakana name for CP437, and a folder and its files part ways.
#include "platform/zip/entry_name.h"

#include <optional>
#include <string_view>
#include <vector>

namespace zipio {

// UTF-8 when every name is valid UTF-8. Else, of the code pages that read every name, the one
// that reads them most like names: accented letters alone or in twos among ASCII, Cyrillic words,
// runs of common Chinese characters and kana; box drawing, symbols, a lone character between
// Latin letters and script mixed inside a word count against a page. A double-byte page wins only
// where its names tell it apart so. On a tie `preferred` (the user's locale) goes first, then
// CP437, the format's own page, and the order of NameEncoding; where no page reads them like
// names, CP437.
NameEncoding chooseNameEncoding(const std::vector<std::string_view>& unflaggedNames,
                                std::optional<NameEncoding> preferred);

// The code page the archivers of the user's locale write (LC_ALL, LC_CTYPE, LANG): nothing
// for a locale this does not know.
std::optional<NameEncoding> localeNameEncoding(std::string_view locale);
std::optional<NameEncoding> userNameEncoding();

// How plausible the names read in `encoding` are (higher is better); nothing when a name is not
// valid there.
std::optional<long> nameEncodingScore(const std::vector<std::string_view>& names, NameEncoding encoding);

} // namespace zipio
