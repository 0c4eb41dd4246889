#pragma once
// What the program's one argument asks for: refuse, end at once, decode or encode a file.
#include "common/path_parts.h"

#include <string>

namespace smalldecoder {

enum class Action { Refuse, EndSilently, Decode, Encode };

struct EncodeKind {
    const char* marker; // the two characters after the leading one
    int code;           // kind code of the library's encoder
    const char* suffix; // extension of the encoded file
    const char* shown;  // letters shown in place of the name's last three
};

// "$%" UUE, "$1" MIME Base64, "$2" BinHex 4.0, "$3" XXE; nullptr for any other text.
const EncodeKind* encodeKindFor(const std::string& marker);

// The argument's path cut at its last backslash (common/path_parts.h).
using common::PathParts;
using common::splitPath;

struct StartRequest {
    Action action = Action::Refuse;
    bool dotStuffed = false; // started with "&": yEnc data is dot-stuffed text
    std::string commandPath; // the argument without its first character
    std::string path;        // the file to work on (for encoding, without the marker)
    PathParts parts;         // of `path`
    const EncodeKind* kind = nullptr;
    std::string outputName; // encoding: the encoded file's name in the same folder
    std::string shownName;  // the name label's text
};

StartRequest parseArgument(const std::string& argument);

// Encoding would write over the file being encoded (names compare without regard to case, as
// the file system's lookups do).
bool encodeWouldReplaceInput(const StartRequest& request);

} // namespace smalldecoder
