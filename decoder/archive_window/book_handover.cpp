/*
 * Passes an extracted book's files to the reader, places its window, picks out the pages and shows
 * it. The files must be added first, because the pages are chosen from reader.files(). With no
 * pages nothing is navigated, but the reader still opens.
 */
#include "decoder/archive_window/book_handover.h"

#include "decoder/archive_window/entry_copies.h"
#include "decoder/archive_window/visible_rows.h"

#include "platform/system/ascii_case.h"

namespace decoder {

namespace {

// Three letters cover both endings: "INDEX.HTM" gives "htm" and "index.html" gives "tml".
bool isPage(const std::string& path) {
    const std::string tail = sys::lowerAscii(path.size() > 3 ? path.substr(path.size() - 3) : path);
    return tail == "htm" || tail == "tml";
}

} // namespace

void handOverBook(const BookHandOver& book, BookReader& reader) {
    for (const std::string& row : book.rows) {
        const std::optional<std::string> copy = extractedCopyPath(book.workDir, entryNameOfRow(row));
        if (copy && book.extracted(*copy)) reader.addFile(*copy);
    }
    const std::string geometryPath =
        book.workDir + (book.workDir.ends_with('\\') ? "" : "\\") + kReaderGeometryName;
    // Only the book's own geometry file: one the folder held before is not the book's.
    const std::optional<ReaderGeometry> kept =
        book.extracted(geometryPath) ? readReaderGeometry(geometryPath) : std::nullopt;
    // Without a usable stored geometry the reader keeps its own, still fitted to the screen.
    const ReaderGeometry stored = kept.value_or(reader.geometry());
    reader.geometry(fitToScreen(stored, book.screenWidth, book.screenHeight));

    for (const std::string& file : reader.files())
        if (isPage(file)) reader.addPage(file);
    const std::vector<std::string> pages = reader.pages();
    reader.pageLabel("Page 1 of " + std::to_string(pages.size()));
    if (!pages.empty()) {
        reader.currentPage(pages.front());
        reader.navigate(pages.front());
    }
    reader.show();
}

} // namespace decoder
