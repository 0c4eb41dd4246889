#pragma once
// The program's own yEnc writer: one whole part, "=ybegin line=128 size=… name=…", the data
// with lines closed once their column passes 127, and "=yend size=…". No part or checksum
// fields are written. Besides the four critical characters, a blank or a tab at a line's start
// or end and a dot at a line's start are escaped, so no transport or decoder loses them.
#include <cstddef>
#include <cstdint>
#include <string>

namespace decoder {

// Room the encoded form of n bytes can take, line ends included (a line holds at least 64
// input bytes, an input byte at most two characters).
constexpr std::size_t yencEncodedBound(std::size_t n) { return 2 * n + 2 * (n / 64 + 2); }

// Encodes n bytes into `out` (room for yencEncodedBound(n)); `column` carries the line's
// column from one call to the next (0 at the start of a file); `endOfInput`: the last of the n
// bytes is the file's last, which ends the last line. Returns the characters written.
// The plain loop works a byte at a time; the wide one takes 16 or 32 bytes at a time where no
// escape falls and no line ends, on processors that have the instructions for it.
std::size_t encodeYencPlain(const std::uint8_t* in, std::size_t n, char* out, int& column,
                            bool endOfInput = false);
std::size_t encodeYencWide(const std::uint8_t* in, std::size_t n, char* out, int& column,
                           bool endOfInput = false);

// The name the header carries: the text after the path's last "\" or "/", each control
// character (CR, LF, NUL, …) replaced by "_", so a crafted name cannot add header lines.
std::string yencHeaderName(const std::string& path);

// The output beside the input: its path without the last three characters, then "ync".
std::string yencOutputPath(const std::string& inputPath);

// An input whose path already ends in "ync" (any case) is the writer's own output.
bool isYencOutputPath(const std::string& inputPath);

enum class EncodeOutcome { Done, InputUnreadable, WriteFailed };

struct EncodeResult {
    EncodeOutcome outcome = EncodeOutcome::Done;
    std::string reason; // the system's text for a failure
};

// Writes the .ync file for the host file `inputHost` to `outputHost`: written beside it and
// renamed in once complete, so a failure leaves no partial file and an older output as it was.
// Memory does not grow with the input.
[[nodiscard]] EncodeResult writeYencFile(const std::string& inputHost, const std::string& outputHost,
                                         const std::string& headerName);

} // namespace decoder
