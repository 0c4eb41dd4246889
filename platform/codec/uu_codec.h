#pragma once
// UUE and XXE: the same line format (a length character, then groups of four characters for
// three bytes) over two alphabets.
#include "platform/codec/byte_stream.h"
#include "platform/codec/line_blocker.h"

#include <cstddef>
#include <string_view>

namespace codec {

enum class UuVariant { Uue, Xxe };

enum class UuLineKind {
    Empty,      // nothing but blanks
    Data,       // bytes decoded
    ZeroLength, // the line of length 0 that closes the data
    Invalid,    // not a body line of this variant
};

struct UuLineResult {
    UuLineKind kind = UuLineKind::Invalid;
    std::size_t bytes = 0;
    // The line holds exactly the characters its length character announces (optionally one more):
    // tells UUE from XXE when a line would decode in both.
    bool exact = false;
    // The first character reads as a length the line's characters fall short of (blanks at its
    // end that could stand for the missing zeros aside): the line was cut, or lost characters.
    bool shortOfCount = false;
    // Decoded whole, its first character taken as data rather than as the length.
    bool lengthless = false;
    // Characters outside the alphabet were decoded as zero to keep the line's length.
    bool badCharacters = false;
};

// Room `decodeUuLine` may write to.
constexpr std::size_t maxUuLineBytes = 200;

// Decodes one body line. Lines with a length character are decoded to that length (characters
// missing at the end, such as stripped trailing blanks, count as zero); a line whose length is a
// multiple of four and does not fit its first character as a length is decoded whole, unless
// `bodyHasLengths` says the lines before it carried their length characters.
UuLineResult decodeUuLine(UuVariant variant, std::string_view line, char* out, bool bodyHasLengths = false);

// A line that fails decodeUuLine for a few characters outside the alphabet (at most a quarter of
// them) but holds exactly
// the characters its length character announces: decoded to that length with those characters as
// zero (badCharacters set), so the bytes after it keep their places. Invalid otherwise.
UuLineResult decodeUuLineKeepingLength(UuVariant variant, std::string_view line, char* out);

// Decodes the full body lines at the start of `text` (45 bytes: the length character and 60
// characters, each ended by LF or CR LF); stops before any other line. Returns the characters
// consumed; `written` gets the bytes. `out` needs room for 46 bytes per 61 characters.
std::size_t decodeFullUuLines(UuVariant variant, std::string_view text, char* out, std::size_t& written);

// The zero-length line's character ("`" for UUE, "+" for XXE).
char uuZeroCharacter(UuVariant variant);

// Writes body lines of 45 bytes (a length character and 60 characters, CR LF), then on finish()
// the last short line, the zero-length line and "end".
class UuEncoder {
public:
    UuEncoder(UuVariant variant, OutputBuffer& out);
    void write(const char* data, std::size_t size);
    void finish();

private:
    void emitLine(const unsigned char* data, std::size_t size);

    UuVariant variant_;
    OutputBuffer& out_;
    LineBlocker<45> blocker_;
};

} // namespace codec
