#pragma once
// The encoders of this machine that other people's postings come from: uuencode (UUE and
// begin-base64), mpack, macutils' binhex and Python's email package, run on files of given names
// and bytes. Each gives its text, or nothing when it is not installed or fails.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace outside {

enum class Encoder {
    Uuencode,       // "begin 644 name"
    UuencodeBase64, // "begin-base64 644 name", "===="
    Binhex,         // BinHex 4.0 of a data file
    Mpack,          // a mail of one attachment
    PythonMulti,    // a mail of a text part and every file as an attachment
    PythonSingle,   // a mail whose one part is the file
};

using Files = std::vector<std::pair<std::string, std::string>>; // name and bytes

// The encoder's text for `files` (one, but for PythonMulti), made in `folder` (which it clears).
std::optional<std::string> encode(Encoder encoder, const Files& files, const std::string& folder);

} // namespace outside
