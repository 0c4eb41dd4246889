#pragma once
// Handing an extracted HTX book to the book reader: its files and pages, its place from the
// book's "index.r29", the first page shown.
#include "decoder/archive_window/book_reader.h"

#include <functional>
#include <string>
#include <vector>

namespace decoder {

struct BookHandOver {
    std::vector<std::string> rows;                          // the archive window's full list
    std::string workDir;                                    // where the book was extracted
    std::function<bool(const std::string& path)> extracted; // whether this run extracted the copy there
    int screenWidth = 0, screenHeight = 0;                  // twips
};

// Gives the reader every file of the book that this run extracted into workDir (the reader
// deletes them when it closes, so nothing else reaches it), places it as the book says or as it
// was loaded, fitted to the screen, lists the pages (names ending in "htm" or "tml"), shows
// "Page 1 of n" and the first page, and shows it.
void handOverBook(const BookHandOver& book, BookReader& reader);

} // namespace decoder
