#pragma once
// Decoding one yEnc part from a file: header scan, choice of the output name, then the byte
// rules from the first data byte to the trailer (or the end of the input). The output lands in
// the given folder. The two programs that use it differ in the parameters below.
#include "common/yenc/byte_decoder.h"
#include "common/yenc/header_scan.h"
#include "common/yenc/output_name.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace yenc {

struct DecodeSettings {
    std::vector<NewsreaderMarker> markers = standardNewsreaderMarkers();
    bool forceDotStuffed = false; // the caller was started to read dot-stuffed text
    NamePolicy plainReaderNames = NamePolicy::AppendDashA;
    NamePolicy dotStuffedReaderNames = NamePolicy::AppendDashA;
};

struct DecodeEvents {
    std::function<void(std::uint64_t inputLength)> inputLength; // before the name is chosen
    std::function<void(const std::string& name)> outputName;    // the name finally used
    // Called before each stretch of input: the bytes of data read so far and the input's length.
    std::function<void(std::uint64_t done, std::uint64_t inputLength)> progress;
};

enum class DecodeOutcome {
    NoHeader,        // no "=ybegin" line: nothing written
    Decoded,         // the output file was written (up to the trailer or the end of the input)
    NameUnavailable, // no output name could be created
};

struct DecodeResult {
    DecodeOutcome outcome = DecodeOutcome::NoHeader;
    std::string outputName;  // plain name in the output folder
    bool dotStuffed = false; // which reader ran
    bool trailerMet = false; // false: the data broke off before its "=yend" (what came is kept)
    std::uint64_t bytesWritten = 0;
    bool writeFailed = false;    // the output could not be written whole (kept as far as it went)
    bool damaged = false;        // the size or CRC-32 the posting gives does not match
    bool paddingDropped = false; // blank pairs before line ends were taken as added in transit
    // A posting of several parts: the parts it gives that the file does not hold, the parts whose
    // data breaks off or disagrees with their lines, and parts that are not the whole posting
    // where the missing ones cannot be named (no part count; parts joined into one block).
    std::vector<std::uint64_t> missingParts;
    std::uint64_t unlistedMissingParts = 0; // missing past those listed
    std::vector<std::uint64_t> damagedParts;
    bool partOnly = false;
    std::vector<std::uint64_t> repeatedParts; // parts given more than once: one copy of each was taken
    std::int64_t trailerAt = -1;              // file position of a one-block file's trailer; -1: not met
    bool partsIncomplete() const {
        return !missingParts.empty() || unlistedMissingParts > 0 || !damagedParts.empty() || partOnly;
    }
};

// What the user is told about a posting whose parts are not all there and good, such as
// "missing: part 2; damaged: parts 3-4"; "" when they are.
std::string partsTroubleText(const DecodeResult& result);

// Scans `inputHostPath` and decodes its first part into `outputHostFolder`. When the file holds
// more parts of that posting (the same name, each header with its "part="), the output is all
// of them in part order, each part checked, and then the whole file. Blanks before a line end are
// data, unless the sizes the posting gives show that exactly those blanks were added in transit;
// then that part is decoded again without them and takes the first decode's place.
DecodeResult decodeFile(const std::string& inputHostPath, const std::string& outputHostFolder,
                        const DecodeSettings& settings, const DecodeEvents& events = {});

// Every file of an article in order: the first as decodeFile decodes it, then each further
// "=ybegin" of another name (after the first file's trailer, or among the headers of a posting
// of several parts), each checked by its own lines. Never empty: without a header its one
// result says NoHeader.
std::vector<DecodeResult> decodeArticle(const std::string& inputHostPath, const std::string& outputHostFolder,
                                        const DecodeSettings& settings, const DecodeEvents& events = {});

// The byte rules from `yencOffset` (bytes skipped) to the trailer or the end of `inFd`, written
// to `outFd`, with the CRC-32 of what was written. Reads and writes in large buffers; memory does
// not grow with the input.
struct StreamOptions {
    bool dotStuffed = false;
    std::int64_t end = -1; // the file position the data stops at, the next header's; -1: none
    LineEndBlanks blanks = LineEndBlanks::Data;
    std::function<void(std::uint64_t done, std::uint64_t inputLength)> progress;
};
struct StreamResult {
    bool trailerMet = false;
    std::int64_t trailerAt = -1; // file position of the trailer's "="
    std::uint64_t bytesWritten = 0;
    std::uint32_t crc = 0;
    std::uint64_t lineEndBlankPairs = 0;
    bool writeFailed = false;
};
StreamResult decodeStream(int inFd, std::int64_t yencOffset, int outFd, const StreamOptions& options);

} // namespace yenc
