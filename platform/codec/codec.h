#pragma once
// Finding, decoding and encoding UUE, XXE, MIME Base64 and BinHex 4.0 files on host paths.
// Files of any size are handled in bounded memory.
#include "platform/codec/byte_stream.h"
#include "platform/codec/encoding.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace codec {

struct FoundFile {
    Encoding encoding = Encoding::None;
    std::string name; // plain name, safe to join to a folder
};

// Every encoded file the input holds, in order; empty when the input cannot be read.
std::vector<FoundFile> findEncodedFiles(const std::string& hostPath);
std::vector<FoundFile> findEncodedFilesInText(std::string_view text);

// Host path for the file found at `index` (counted as findEncodedFiles counts) whose own plain
// name is `name`; an empty path drops that file.
using OutputPathFor = std::function<std::string(std::size_t index, const std::string& name)>;

// What became of one encoded file the input holds.
enum class OutputState {
    Written,            // whole
    CutShort,           // a UUE or XXE body broken off before its end: written as far as it went
    ShortLines,         // a UUE or XXE body with a line cut short inside it: written, wrong bytes there
    Damaged,            // a BinHex body broken off or failing its checksum: not written
    PartlyWritten,      // writing failed part-way; what was written is kept under the name
    NotWritten,         // the file could not be created or written
    BadData,            // written, but its data held characters outside the alphabet or did not add up
    NotDecoded,         // a named quoted-printable part: not decoded here, nothing written
    NotEncoded,         // a named attachment that is not encoded (7bit, 8bit, binary): nothing written
    PartsMissing,       // parts of a posting in several missing, doubled or out of order: written in part
    ResourceNotWritten, // a BinHex data fork written whole; its resource fork was not written
    HeaderDamaged, // a BinHex data fork written whole; its header failed its check (the name may be wrong)
};

struct OutputReport {
    std::string hostPath;
    Encoding encoding = Encoding::None;
    OutputState state = OutputState::Written;
};

// Decodes every encoded file the input holds. Each output is written beside its final path and
// renamed into place when complete (a BinHex file only when its checksums match), never with
// executable bits, and never over the input itself (a numbered name is taken instead).
// Returns the encoding of the last file written, None when none was; `report`, when given,
// gets a line for every file found.
Encoding decodeFile(const std::string& hostPath, const OutputPathFor& outputPath,
                    std::vector<OutputReport>* report = nullptr);
Encoding decodeText(std::string_view text, const OutputPathFor& outputPath);

// The paths for the files found, asked once the whole input has been read and every file it
// holds is known (as findEncodedFiles gives them); none at all (an empty function) writes nothing.
using OutputPathsAfterScan = std::function<OutputPathFor(const std::vector<FoundFile>& found)>;
// decodeFile in one read of the input, for a caller that names the outputs only once it knows
// them all: every file is decoded into a staged file in the input's folder while the input is
// read, and then renamed to its path. The paths must lie on the input's file system.
Encoding decodeFileNamedAfterScan(const std::string& hostPath, const OutputPathsAfterScan& outputPaths,
                                  std::vector<OutputReport>* report = nullptr);

struct DecodedFile {
    FoundFile file;
    std::string bytes;     // at most the limit given
    bool complete = false; // as the file would count when written to disk
};

// Decodes into memory, for checks that need no files.
std::vector<DecodedFile> decodeTextToMemory(std::string_view text, std::size_t limitPerFile = SIZE_MAX);

// The block written in front of every encoded file, CR LF line ends.
std::string encodedFileHeader(Encoding kind, const std::string& name);

// The largest file BinHex can carry: its forks' lengths are 32-bit numbers.
inline constexpr std::uint64_t kBinHexMaxLength = 0xFFFFFFFFu;

// Writes the header block and the encoded body of `size` bytes from `input`; `name` is the
// input's name as the header and the body carry it. False for an encoding it does not write, and
// for BinHex of more than kBinHexMaxLength bytes (nothing is written then).
bool encodeStream(ByteSource& input, std::uint64_t size, ByteSink& output, Encoding kind,
                  const std::string& name);

// Encodes a file: with `append` added to the end of `hostOutput`, otherwise replacing it.
// False (and the output untouched) when the input cannot be read or the kind is unknown.
bool encodeFile(const std::string& hostInput, const std::string& hostOutput, Encoding kind, bool append,
                const std::string& name);

} // namespace codec
