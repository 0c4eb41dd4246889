#pragma once
// MIME Base64, line by line.
#include "platform/codec/byte_stream.h"
#include "platform/codec/line_blocker.h"

#include <cstddef>
#include <string_view>

namespace codec {

enum class Base64LineKind {
    Data,    // decoded; more may follow
    Padded,  // decoded up to "=" padding: the data ends here
    Invalid, // holds a character outside the alphabet; nothing written, state unchanged
};

struct Base64LineResult {
    Base64LineKind kind = Base64LineKind::Invalid;
    std::size_t bytes = 0;
    std::size_t strays = 0; // characters passed over
};

// Decodes a body line by line; characters left over from a line's end carry into the next.
class Base64Decoder {
public:
    // Room `decodeLine` may need for a line of `characters` characters.
    static std::size_t maxOutput(std::size_t characters) { return (characters + 3) / 4 * 3 + 4; }

    // A line (or a piece of one) without its line end; trailing blanks are ignored.
    Base64LineResult decodeLine(std::string_view line, char* out);
    // The same for a line that holds characters outside the alphabet, which are passed over as
    // mail transports and editors add them. The result counts what was passed over (blanks
    // aside); a line that then does not fill whole groups marks the body as damaged once more
    // data follows it, since no character of the line can be told to be the lost one.
    Base64LineResult decodeLineSkippingStrays(std::string_view line, char* out);
    // Decodes the plain body lines at the start of `text` (a multiple of four characters, no
    // padding, each ended by LF or CR LF) while nothing is carried; stops before any other line.
    // Returns the characters consumed; `written` gets the bytes. `out` needs maxOutput(text.size()).
    std::size_t decodeWholeLines(std::string_view text, char* out, std::size_t& written);
    // Bytes of the characters still carried when the body ends without padding.
    std::size_t finish(char* out);
    // The data did not add up: a group broken inside the body, or a single character left at
    // its end (which carries no whole byte).
    bool damaged() const { return damaged_; }
    // The body is not what a clean encoding gives (body lines after its padding): damaged() from
    // now on.
    void noteDamage() { damaged_ = true; }
    // Characters of the body's first line (0 before it).
    std::size_t firstLineSize() const { return firstLineSize_; }

private:
    Base64LineResult decodeStrictLine(std::string_view line, char* out);

    char carry_[4] = {};
    std::size_t carrySize_ = 0;
    bool unevenByStrays_ = false;   // the uneven line was one with strays skipped
    std::size_t firstLineSize_ = 0; // characters of the body's first line
    bool unevenLine_ = false;       // the last line ended inside a group where no good line does
    bool damaged_ = false;
};

// Characters outside the alphabet (blanks aside) that a line holds.
std::size_t base64Strays(std::string_view line);

// True when the line (trailing blanks aside) is non-empty Base64 text, padding allowed, with
// at most a few blanks inside it.
bool looksLikeBase64Line(std::string_view line);

// Writes 57 bytes a line as 76 characters with CR LF; finish() writes the padded last line.
class Base64Encoder {
public:
    explicit Base64Encoder(OutputBuffer& out) : out_(out) {}
    void write(const char* data, std::size_t size);
    void finish();

private:
    void emitLine(const unsigned char* data, std::size_t size);

    OutputBuffer& out_;
    LineBlocker<57> blocker_;
};

} // namespace codec
