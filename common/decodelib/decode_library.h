#pragma once
// The Decode/Encode library's calls as the program makes them, on Windows paths.
#include "platform/codec/decode_encode_library.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace decodelib {

class DecodeLibrary {
public:
    virtual ~DecodeLibrary() = default;
    // Count of encoded files in the file; their names (with the file's folder in front) are kept
    // for encodedFile until the next count.
    virtual int numFilesToDecode(const std::string& path) = 0;
    // The kept name at `index`; false when there is none.
    virtual bool encodedFile(std::string& name, int index) = 0;
    // Makes the name one no file has yet.
    virtual void uniqueFileName(std::string& name) = 0;
    // Makes each name one no file has yet and no name before it in the list has.
    virtual void uniqueFileNames(std::vector<std::string>& names);
    // Decodes with the names joined by ";" (mode 1: no questions). 0 when nothing was decoded,
    // else the encoding last met: 1 UUE, 2 Base64, 3 BinHex, 4 XXE.
    virtual int decodeFile(const std::string& path, const std::string& names, int mode) = 0;
    // numFilesToDecode, then decodeFile with the names `names` makes from the count, mode 1; no
    // names (nullopt) decode nothing. A library that can reads the input only once for both, its
    // files waiting for their names.
    virtual int decodeNamedAfterCount(const std::string& path, const codec::NamesAfterCount& names) {
        const std::optional<std::string> named = names(numFilesToDecode(path));
        return named ? decodeFile(path, *named, 1) : 0;
    }
    // What became of each file of the last decodeFile (none listed when it cannot tell).
    virtual std::vector<codec::DecodedNote> decodeReport() { return {}; }
    // 1 when done, 0 for a bad kind or a file that cannot be opened.
    virtual int encodeFile(const std::string& input, const std::string& output, int kind, int append) = 0;
};

// The result code of a Base64 decode.
constexpr int kBase64Result = 2;

struct LibraryDecode {
    int result = 0;
    std::vector<std::string> names; // the output names handed to the library, in order
    std::vector<codec::DecodedNote> report;
};

// Count, then for each file its name made unique (also against the names given before it in this
// run); the bare names joined with ";"; decode, mode 1. `goOn`, when given, is asked once the
// count is known and before any file is named: false decodes nothing.
LibraryDecode decodeThroughLibrary(DecodeLibrary& library, const std::string& path,
                                   const std::function<bool()>& goOn = {});

} // namespace decodelib
