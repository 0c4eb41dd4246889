#pragma once
// The scan of a yEnc posting's header lines: where the encoded data begins, the output name the
// "=ybegin" line gives, and whether a newsreader field above it asks for the dot-stuffed reader.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace textscan {
class TextReader;
}

namespace yenc {

// A header field that marks dot-stuffed text: the line's first 8 characters (lower case) are
// `prefix`, and the `length` characters from the 1-based column `column` on, lower-cased, are one
// of `values`.
struct NewsreaderMarker {
    std::string prefix;
    std::size_t column;
    std::size_t length;
    std::vector<std::string> values;
};

// X-Newsreader and X-Newsposter naming the two posting programs known to dot-stuff.
std::vector<NewsreaderMarker> standardNewsreaderMarkers();

struct HeaderScan {
    bool found = false;          // an "=ybegin" line was met (and a line follows it)
    std::int64_t yencOffset = 0; // bytes before the first data byte
    std::int64_t headerAt = 0;   // bytes before the "=ybegin" line
    std::string yencName;        // the output name as the header gives it
    bool dotStuffed = false;     // a marker above the header asks for the dot-stuffed reader
    std::string headerLine;      // the "=ybegin" line
    std::string partLine;        // the "=ypart" line after it, if any
};

// A header line: more than seven characters beginning "=ybegi", or such a line whose first word
// a transport hit (up to three characters from "=ybegin") but whose fields "line=", "size=" and
// "name=" stand, two of them at least.
bool isHeaderLine(std::string_view line);

// Reads lines from `reader` until the next header line. Called again on the same reader, it
// goes on to the header after that one.
HeaderScan scanHeader(textscan::TextReader& reader, const std::vector<NewsreaderMarker>& markers);

// The name part of an "=ybegin" line: the rest of the line after " name=" (else the text after
// the last "=" that is not the line's last character), with two trailing blanks removed once.
std::string nameFromHeaderLine(const std::string& line);

} // namespace yenc
