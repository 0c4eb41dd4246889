#pragma once
// index.r29, the HTX book's reader geometry: four lines, each a number followed by CR LF, the
// book reader's width, height, top and left in twips. The create wizard and the picture-book
// wizard write it beside a book's first file and zip it with the book.
#include <string>

namespace decoder {

inline constexpr const char* kReaderSizeFileName = "index.r29";

// Writes index.r29 (books::readerGeometryText) into a folder (a Windows path; "C:\" for a root), replacing an older one
// whole. The file's Windows path, or "" when it could not be written.
[[nodiscard]] std::string writeReaderSizeFile(const std::string& folder, int width, int height, int top,
                                              int left);

} // namespace decoder
