#pragma once
// The five calls the programs make to find, decode and encode UUE, XXE, MIME Base64 and
// BinHex 4.0 files. Paths are Windows-style paths on the virtual drives.
#include "platform/codec/codec.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace codec {

// Counts the encoded files in the file at `path` and keeps their names for GetEncodedFile until
// the next call: each file's own name made plain ("NONAME.DAT" when it has none), behind the
// path's folder up to its last backslash when the path has one.
std::int16_t GetNumFilesToDecode(const std::string& path);

// Puts the name kept at `index` (from 0) into `buffer`: 1, or 0 and the buffer unchanged when
// there is none.
int GetEncodedFile(std::string& buffer, int index);

// Turns the name in `buffer` into one no file has yet, in place: a name without a backslash
// becomes "doc1.doc"; after the last backslash / \ : * < > | " and ; become "_"; while a file of
// that name exists, the number before the extension (none counts as 0) goes up by 1. Returns 1.
int GetUniqueFileName(std::string& buffer);

// GetUniqueFileName on every name in turn, each one also kept apart from the names given before
// it in the list (nothing is on disk for them yet); each folder is read once, so the work grows
// with the number of names, not with its square.
void GetUniqueFileNames(std::vector<std::string>& buffers);

// Decodes every encoded file in `path`, without questions (every mode works as mode 1): the
// outputs take the names listed in `names` (joined with ";") in order, replacing files of those
// names (a name without a backslash in the path's folder); past the list's end, or for an empty
// entry, a file keeps its own name in the path's folder. 0 when nothing was decoded, else the encoding of the last file decoded:
// 1 UUE, 2 Base64, 3 BinHex, 4 XXE.
int DecodeFile(const std::string& path, const std::string& names, int mode);

// GetNumFilesToDecode and DecodeFile in one read of the input, for a caller that names the outputs
// from the count: once the input has been read to its end, the names are kept as
// GetNumFilesToDecode keeps them and `names` is called with their count; what it returns is taken
// as DecodeFile takes its names, each a bare name in the path's folder, and no names at all
// (nullopt) write nothing. Until then every file waits, decoded, in a staged file beside the
// input. The result is DecodeFile's.
using NamesAfterCount = std::function<std::optional<std::string>(int count)>;
int DecodeFileNamedAfterCount(const std::string& path, const NamesAfterCount& names);

// What became of each file the last DecodeFile found: its name (without folder) and state.
struct DecodedNote {
    std::string name;
    OutputState state = OutputState::Written;
};
std::vector<DecodedNote> LastDecodeReport();

// Writes the header block and `input` encoded as kind 1 UUE, 2 Base64, 3 BinHex 4.0 or 4 XXE
// into `output`: appended to its end when `append` is not 0, otherwise creating or replacing
// it. 1, or 0 for a bad kind or an input that cannot be opened.
int EncodeFile(const std::string& input, const std::string& output, int kind, int append);

} // namespace codec
