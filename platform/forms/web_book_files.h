#pragma once
// The one way the page view reads a file: only a regular file whose real path lies inside the
// book's folder, up to a size, opened so that nothing can make the read wait. A device, FIFO,
// socket or folder is refused from its status alone and never opened.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

namespace forms::web {

// A single page, picture or style sheet larger than this is not read.
inline constexpr std::uint64_t kMaxResourceBytes = 64ull * 1024 * 1024;
// A page larger than this is not shown.
inline constexpr std::uint64_t kMaxPageBytes = 2ull * 1024 * 1024;
// A page whose elements nest deeper than this is not shown: laying it out takes time and memory
// that grow faster than its depth.
inline constexpr std::size_t kMaxPageDepth = 256;
// A page whose text, weighed by the tables around it, passes this is not shown either: each table
// a text lies in doubles the time its layout takes. A page of the largest size fits inside one
// table.
inline constexpr std::uint64_t kMaxTableWork = 2 * kMaxPageBytes;
// Nor a page with a list of more items, or a table row of more cells, than these.
inline constexpr std::size_t kMaxListItems = 4096;
inline constexpr std::size_t kMaxRowCells = 1024;
// Nor a page whose lists together weigh more than one list of the most items (each list weighs the
// square of its length: its layout's time grows so), or with more table cells than 24 rows of
// the most cells: many lists or rows, each within its limit, would hold the page for minutes.
inline constexpr std::uint64_t kMaxListWork = std::uint64_t(kMaxListItems) * kMaxListItems;
inline constexpr std::size_t kMaxPageCells = 24 * kMaxRowCells;
// Nor a page with more pictures than this: each picture, found or not, costs the layout time that
// grows faster than their number.
inline constexpr std::size_t kMaxPagePictures = 1024;

enum class Refusal {
    None,
    Outside,    // missing, or its real path (links followed) leaves the folder or the book's files
    NotRegular, // a device, FIFO, socket or folder
    TooLarge,   // past the size limit
    TooDeep, // a page past the depth limit, with too much in tables inside tables, or too long lists or rows
    TooManyPictures, // a page with more pictures than the limit
    Unreadable,      // could not be opened or read, or changed while it was
};

struct BookFile {
    Refusal refusal = Refusal::None;
    std::string realPath; // set when the file lies inside the folder
    std::string bytes;    // the whole file, when read
};

// Where a page may read from: a real folder and, when the book lists its own files, only those
// (by real path); any other file of the folder is outside the book.
struct Book {
    Book(std::string realRoot = {}) : root(std::move(realRoot)) {} // NOLINT: a folder is a book
    std::string root;
    bool listed = false;
    std::set<std::string> files;
};

// The real path of a folder, "" when there is none.
std::string realFolder(const std::string& hostPath);

// What readBookFile would refuse, told from names and status alone: nothing is opened. The
// bytes stay empty.
[[nodiscard]] BookFile checkBookFile(const std::string& hostPath, const Book& book,
                                     std::uint64_t maxBytes = kMaxResourceBytes);

// Opens the file readBookFile would read, for reading in steps: the descriptor, or -1 with
// `checked` saying why not. The descriptor is the caller's to close.
[[nodiscard]] int openBookFile(const std::string& hostPath, const Book& book, BookFile& checked,
                               std::uint64_t maxBytes = kMaxResourceBytes);

// Reads the file at hostPath when its real path lies inside the book's folder (a real folder
// path), among its files when it lists them, and it is a regular file of at most maxBytes.
[[nodiscard]] BookFile readBookFile(const std::string& hostPath, const Book& book,
                                    std::uint64_t maxBytes = kMaxResourceBytes);

} // namespace forms::web
