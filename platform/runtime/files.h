#pragma once
// The file statements with file numbers: Open, Close, Line Input, Input #, Print #, Get, Put,
// EOF, LOF, Seek and FreeFile. Paths are Windows paths on the virtual drives. Every statement
// reports failure by its result and fills the Err record (err.h); none throws.
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

enum class OpenMode {
    Input,  // read text from the start; the file must exist
    Output, // write text from the start; creates the file or empties it
    Append, // write text at the end; creates the file (so opening and closing "touches" it)
    Binary, // read and write bytes anywhere; creates the file; a read-only file opens for reading
};

// Position argument of Get and Put meaning "where the last Get or Put ended".
constexpr std::int64_t kCurrentPosition = 0;

// FreeFile: the lowest file number (1..255) not in use; 0 with Err 67 when all are taken.
int freeFile();

// Open path For mode As #fileNumber (1..511). Fails with 52 for a bad number, 55 when the number
// is open already, 53/76 for a missing file or folder (Input), 75 for a folder, a read-only file
// opened for writing, a link that leads nowhere (no file is made at its far end), or an access
// the host refuses, 68 for an unmapped drive.
[[nodiscard]] bool openFile(const std::string& path, OpenMode mode, int fileNumber);

// Close #fileNumber. False with 52 when it is not open, 61/57 when pending writes failed (the
// number is free again in any case).
bool closeFile(int fileNumber);

// Close with no number: closes every open file.
void closeAllFiles();

// Line Input #: the next line without its line end (a CR or CR LF pair; a lone LF stays in the
// line). At the end of the file: false with 62, `line` unchanged.
bool lineInput(int fileNumber, std::string& line);

// Input #: the next item (see readTextItem: comma or line end ends it, blanks trimmed, quotes
// dropped). At the end of the file: false with 62, `item` unchanged.
bool inputItem(int fileNumber, std::string& item);

// Print #: writes the text and, unless `lineEnd` is false (Print #n, text;), CR LF.
bool print(int fileNumber, std::string_view text = {}, bool lineEnd = true);

// Get # of a Binary file at a 1-based position (or kCurrentPosition). Each reads its whole
// size and is true only then: a Get that meets the end reads what there is (getBytes shortens
// its buffer to it, the others leave their value unchanged), is false without an error, and
// makes EOF true. 54 on a file not opened Binary, 63 for a position below 1.
bool getByte(int fileNumber, std::int64_t position, std::uint8_t& value);
// 4 bytes, little-endian, signed.
bool getLong(int fileNumber, std::int64_t position, std::int32_t& value);
// buffer.size() bytes, e.g. a 500-byte block.
bool getBytes(int fileNumber, std::int64_t position, std::string& buffer);

// Put # of a Binary file at a 1-based position (or kCurrentPosition); writing past the end
// grows the file. 75 when the file could only be opened for reading.
[[nodiscard]] bool putByte(int fileNumber, std::int64_t position, std::uint8_t value);
[[nodiscard]] bool putLong(int fileNumber, std::int64_t position, std::int32_t value);
[[nodiscard]] bool putBytes(int fileNumber, std::int64_t position, std::string_view bytes);

// EOF: true when nothing is left to read (Input and Binary files; a Binary file also after a
// Get that came short). Files open for writing are always at their end. False with 52 for a
// number that is not open.
bool eof(int fileNumber);

// LOF: the open file's length in bytes, pending writes included; 0 with 52 for a bad number.
std::int64_t lof(int fileNumber);

// Seek(n): the 1-based position of the next byte read or written; 0 with 52 for a bad number.
std::int64_t seek(int fileNumber);

// Seek #n, position: moves to a 1-based position (63 below 1).
bool seek(int fileNumber, std::int64_t position);

} // namespace rt
