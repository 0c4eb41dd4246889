#pragma once
// Split pieces: a large file broken into numbered pieces of about a chosen size, each starting
// with two header lines and a filler byte, the last one ending with the source's last byte once
// more; and the binary merge, which joins such pieces (skipping each one's header and the
// surplus byte) or any other files byte by byte.
//
// A piece takes source bytes until at least T have gone into it, T being the size asked for less
// 58 and the length of the source's name. The source is read in 500-byte blocks while more than
// 500 bytes follow, the rest byte by byte, and the count is looked at after each read, so pieces
// end on 500-byte steps except near the source's end.
#include "common/part_merge/listed_file.h"
#include "common/part_merge/outcome.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace part_merge {

// The first bytes of every piece.
inline constexpr std::string_view kPieceMark = "<>Thi";

// "movie.avi" gives "movie.#01" .. "movie.#09", then "movie.#10" on.
std::string pieceName(const std::string& sourceName, std::int64_t number);
// The two header lines, each with CR LF.
std::string pieceHeader(const std::string& sourceName, std::int64_t number, std::int64_t announced);
// T for a piece size; not above 0 when the size is too small to hold a header and data.
std::int64_t pieceThreshold(std::int64_t pieceSize, std::size_t nameLength);
// The smallest n with n times the size at least the length (the count that is asked for; the
// headers announce the number of pieces written).
std::int64_t announcedCount(std::int64_t length, std::int64_t pieceSize);

struct PiecePlan {
    std::int64_t begin = 0, end = 0; // source bytes [begin, end), counted from 0
    std::int64_t fillerAt = -1;      // the source byte the filler repeats; -1 for a 0 byte
};
// The pieces of a source of `length` bytes; the last one also carries the surplus byte.
std::vector<PiecePlan> planPieces(std::int64_t length, std::int64_t threshold);

struct SplitResult {
    Outcome outcome;
    std::vector<std::string> pieceNames;
};
// Splits the source into pieces beside it. `pieceHostPath` gives a piece name's host path. All
// pieces are written beside their names and renamed in only when every one is whole.
SplitResult splitIntoPieces(const ListedFile& source, std::int64_t pieceSize,
                            const std::function<std::string(const std::string&)>& pieceHostPath);

// What a piece's second header line tells: "<>MOVIE.AVI<> Part 3 of 12".
struct PieceLabel {
    std::string sourceName;
    std::int64_t part = 0;
    std::int64_t count = 0;
};
// The label of a second header line; nothing when the line is not one.
std::optional<PieceLabel> parsePieceLabel(std::string_view line);

enum class JoinMode { Pieces, Plain };
struct JoinPlan {
    Outcome outcome;
    JoinMode mode = JoinMode::Plain;
    std::string outputName;        // a plain name, in the shown folder
    std::vector<ListedFile> files; // in the order they are joined
    std::int64_t length = 0;       // the bytes the output will hold
};
// The mode, the order and the output name: pieces when the first file begins with the piece mark
// (the name then comes from its second header line, in upper case), else the first name less its
// last four characters ("data.zip.001" gives "data.zip"). Pieces go in their part order whatever
// the list's order, and must all be pieces of the same file, parts 1 to n each once (n being the
// count the pieces announce, or the highest part listed when that is more); plain files go in
// list order. Fewer than two files are refused.
JoinPlan planJoin(const std::vector<ListedFile>& files);
// Joins the files in the order given into `outputHostPath`, which must not be one of them. Pieces
// must end in their surplus byte and give exactly the bytes they hold; nothing is kept otherwise.
[[nodiscard]] Outcome joinFiles(const std::vector<ListedFile>& files, JoinMode mode,
                                const std::string& outputHostPath, const std::string& outputName);

} // namespace part_merge
