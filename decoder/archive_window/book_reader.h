#pragma once
// The HTX book reader as the archive window hands a book to it. The reader's own window
// implements this; the hand-over fills its lists and labels, places it and shows it.
#include "decoder/archive_window/reader_geometry.h"

#include <string>
#include <vector>

namespace decoder {

class BookReader {
public:
    virtual ~BookReader() = default;

    virtual void addFile(const std::string& path) = 0;  // `List1`, kept sorted: the book's files
    virtual std::vector<std::string> files() const = 0; // `List1` in its order
    virtual void addPage(const std::string& path) = 0;  // `List2`, kept sorted: the pages
    virtual std::vector<std::string> pages() const = 0; // `List2` in its order
    virtual ReaderGeometry geometry() const = 0;        // width, height, top, left
    virtual void geometry(const ReaderGeometry& g) = 0;
    virtual void currentPage(const std::string& path) = 0; // `Label1`
    virtual void pageLabel(const std::string& text) = 0;   // `Label2`
    virtual void navigate(const std::string& path) = 0;    // the page view goes to a page
    virtual void show() = 0;                               // modeless
};

} // namespace decoder
