#pragma once
// Encoding a file as UUE, MIME (Base64) or XXE through the Decode/Encode library, beside the
// input, with the kind's extension in capitals.
#include "common/decodelib/decode_library.h"

#include <functional>
#include <string>

namespace decoder {

// The library's own codes for the three encodings the chooser offers.
enum class EncodeKind { Uue = 1, Mime = 2, Xxe = 4 };

// "UUE", "MME" or "XXE".
const char* extensionOf(EncodeKind kind);

// The output beside the input: the name's last extension replaced by the kind's (appended
// when the name has none; a leading dot starts no extension), a dot in a folder left alone.
std::string encodedOutputPath(const std::string& inputPath, EncodeKind kind);

enum class LibraryEncodeOutcome { Done, OwnOutput, Declined, Failed };

struct LibraryEncodeResult {
    LibraryEncodeOutcome outcome = LibraryEncodeOutcome::Done;
    std::string output; // the output's Windows path
    std::string reason; // the system's text for a failure
};

// Encodes the file at the Windows path through the library (a new output replaces an older one
// only once complete). An input that is its own output (photo.UUE as UUE) is refused.
// `mayReplace`, when given, is asked before an output that is already there is replaced; false
// writes nothing (Declined).
[[nodiscard]] LibraryEncodeResult
encodeThroughLibrary(decodelib::DecodeLibrary& library, const std::string& inputPath, EncodeKind kind,
                     const std::function<bool(const std::string& output)>& mayReplace = {});

} // namespace decoder
